// What segmentation hands to encoding.
#pragma once

#include "common/image.h"

namespace iris {

inline constexpr int angleSteps = 512;
inline constexpr int stripMargin = 64;
inline constexpr int radialSteps = 128;

/// The unwrapped iris. Row r lies r/128 of the way from the pupil to the iris boundary, and column 64 + n holds angle
/// step n. Each margin repeats the far end of the row, so that no filter has to wrap. No filter or mask cell reaches
/// beyond row 117, so the strip ends there.
using IrisStrip = Image<stripMargin + angleSteps + stripMargin, 118>;

struct GreyLevels {
    int darkGreyLevel = 0;   ///< of the pupil
    int irisMedianGrey = 0;  ///< median of the iris ring
    int irisGreyQ3 = 0;      ///< its upper quartile
    int irisBrightGrey = 0;  ///< of the white and the skin about the iris

    /// Halfway from the bright parts of the iris to its surround.
    constexpr int irisCeiling() const { return (irisBrightGrey + irisGreyQ3) / 2; }
};

}  // namespace iris
