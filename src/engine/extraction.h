#pragma once

#include <cstdint>

#include "engine/settings.h"
#include "engine/working_state.h"
#include "iris_engine.h"

namespace iris {

/// The caller's buffers, written only when every gate has passed.
struct Destinations {
    uint8_t* kind1Code;
    uint8_t* kind2Code;  ///< null if that code is not wanted
    uint8_t* eyeImage;
};

/// Runs the chain of stages on one image and returns IRIS_OK or the first gate that fails. `rect` may be null.
ResultCode extractFeatures(const uint8_t* image, const SearchRect* rect, const Settings& settings, uint32_t profile,
                           WorkingState& state, const Destinations& destinations);

/// The figures as the last extractions left them.
void fillQualityBlock(const WorkingState& state, QualityBlock& block);

}  // namespace iris
