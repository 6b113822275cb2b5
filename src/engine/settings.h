#pragma once

#include <array>
#include <cstdint>

namespace iris {

inline constexpr uint32_t profileCount = 2;

/// The limits of a profile as a host gives them: the least values of the first five quality figures.
struct ProfileParams {
    uint32_t p1, p2, p3, p4, p5;
};

/// The same limits as the stages compare them. All five bounds are inclusive.
struct WorkingParams {
    int32_t minUsableArea = 0;
    int32_t maxCentreOffset = 0;
    int32_t minEnergyRaw = 0;
    int32_t minFocus = 0;
    int32_t minIsotropy = 0;
};

enum class PupilMethod : uint32_t { circle = 0, contour = 2 };

/// By profile, then by code kind: 1, 2, 4.
using ProfileParamTable = std::array<std::array<ProfileParams, 3>, profileCount>;

constexpr ProfileParamTable uniformParamTable(uint32_t value) {
    ProfileParamTable table{};
    for (auto& profile : table) profile.fill({value, value, value, value, value});
    return table;
}

/// What a host can set, with the values at load. Hosts that never start the engine rely on them.
struct Settings {
    bool engineInitialised = false;
    ProfileParamTable profileParamTable = uniformParamTable(10);  ///< only ever read back by the host
    std::array<WorkingParams, profileCount> workingParams{};
    PupilMethod pupilMethod = PupilMethod::circle;
    bool thresholdAdjust = false;
};

void setDefaultParams(Settings& settings);

WorkingParams toWorkingParams(const ProfileParams& params);

/// 0..100, the figure that p1 limits.
int energyScore(int codeEnergy);

}  // namespace iris
