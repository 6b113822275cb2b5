/*
 * Holds the default limits and converts a host's limits to the form that the stages compare.
 * Energy and score are linked by a curve that gives 50 at an energy of 16 and flattens towards
 * 100.
 */
#include "engine/settings.h"

#include <cmath>
#include <limits>

#include "common/rounding.h"

namespace iris {
namespace {

constexpr std::array<WorkingParams, profileCount> defaultParams{{
    {.minUsableArea = 60, .maxCentreOffset = 50, .minEnergyRaw = 20, .minFocus = 70, .minIsotropy = 60},
    {.minUsableArea = 36, .maxCentreOffset = 50, .minEnergyRaw = 16, .minFocus = 67, .minIsotropy = 50},
}};

constexpr double halfScoreEnergy = 16;
constexpr int leastFullScoreEnergy = 226;

/// The inverse of `energyScore`. The curve only approaches 100, so the scores from there on are cases of their own.
int32_t energyOfScore(uint32_t score) {
    // No energy reaches this limit, so a score above 100 refuses every image. For 100 itself, 226
    // is the least energy that rounds up: it gives 99.501, but 225 gives 99.497.
    if (score > 100) return std::numeric_limits<int32_t>::max();
    if (score == 100) return leastFullScoreEnergy;
    return roundHalfUp(static_cast<float>(std::sqrt(score / (100.0 - score)) * halfScoreEnergy));
}

}  // namespace

// The profileParamTable is left alone, so the host still reads back its earlier values.
void setDefaultParams(Settings& settings) {
    settings.pupilMethod = PupilMethod::contour;
    settings.workingParams = defaultParams;
}

WorkingParams toWorkingParams(const ProfileParams& params) {
    // A p3 of 70 allows an offset of 30.
    return {.minUsableArea = static_cast<int32_t>(params.p2),
            .maxCentreOffset = static_cast<int32_t>(100U - params.p3),
            .minEnergyRaw = energyOfScore(params.p1),
            .minFocus = static_cast<int32_t>(params.p4),
            .minIsotropy = static_cast<int32_t>(params.p5)};
}

int energyScore(int codeEnergy) {
    const double square = codeEnergy * codeEnergy;
    return roundHalfUp(static_cast<float>(square / (square + halfScoreEnergy * halfScoreEnergy)) * 100.0F);
}

}  // namespace iris
