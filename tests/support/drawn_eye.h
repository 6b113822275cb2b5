// Eyes that belong to nobody. They are drawn with integers alone, so they are the same on every platform.
#pragma once

#include <cstdint>
#include <vector>

#include "common/geometry.h"

namespace iris::test {

using Bytes = std::vector<uint8_t>;

struct Eye {
    uint32_t identity = 1;  ///< decides the texture of the iris
    Point centre{320, 240};
    int irisRadius = 110;
    int pupilRadius = 40;
    Point pupilShift{};       ///< from the iris centre
    int pupilTallness = 100;  ///< percent of its width
    int turn = 0;             ///< 512ths of a full turn
    int upperLid = 90;        ///< pixels above the centre
    int lowerLid = 105;       ///< pixels below it
    Point glintShift{8, 8};   ///< from the pupil centre
    Point glintRadii{5, 5};
    uint8_t glintGrey = 255;
    int lashes = 0;
    int sparkles = 0;  ///< small reflections strewn over the eye
    int pupilGrey = 22;
    int irisGrey = 100;
    int whiteGrey = 185;
    int skinGrey = 160;
    int texture = 40;   ///< grey levels either way
    int noise = 7;      ///< grey levels either way
    uint32_t seed = 0;  ///< of noise, lashes and sparkles
};

/// A 640 x 480 image.
Bytes draw(const Eye& eye);

/// One of any number of captures of an identity, each placed, turned, dilated and lit a little differently.
Eye capture(uint32_t identity, uint32_t number);

}  // namespace iris::test
