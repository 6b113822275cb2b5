#pragma once

#include <cstdint>
#include <optional>

#include "matching/dispatch.h"

namespace iris {

inline constexpr float kind1Threshold = 0.333F;
inline constexpr float kind2Threshold = 0.283F;

struct Match {
    int index;
    float distance;
};

/// Lowers a threshold by 0.01 for each factor of ten in the size of the gallery.
float adjustThreshold(float base, int codeCount);

/// The first of the gallery's codes that lie nearest to the probe, if its distance is below the threshold.
/// The threshold is below 0.49.
std::optional<Match> matchIrisCodes(const uint8_t* gallery, const uint8_t* probe, int codeCount, float matchThreshold,
                                    CountBits* countBits = fastestCountBits());

}  // namespace iris
