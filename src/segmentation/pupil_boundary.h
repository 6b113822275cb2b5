#pragma once

#include <cstdint>

#include "common/geometry.h"
#include "segmentation/ring.h"

namespace iris {

/// A radius for each direction of `dirTable135`.
using Contour = Ring<int16_t>;

/// What either pupil method finds.
struct PupilBoundary {
    Circle circle;
    int pupilStretch = 0;    ///< circle method: the vertical radius is longer by so many sixteenths
    Contour pupilContour{};  ///< contour method
};

}  // namespace iris
