#pragma once

#include <array>
#include <cstdint>

#include "common/geometry.h"

namespace iris {

/// Q14 taps that sum to zero. Every kernel is symmetric in y, so only the rows from the middle down are stored.
struct GaborKernel {
    static constexpr Point maxReach{20, 10};

    Point reach;  ///< taps from the centre; beyond it they are 0
    std::array<std::array<int16_t, 2 * maxReach.x + 1>, maxReach.y + 1> rows;

    constexpr int16_t& tap(int x, int y) { return rows[y < 0 ? -y : y][x + maxReach.x]; }
    constexpr int16_t tap(int x, int y) const { return rows[y < 0 ? -y : y][x + maxReach.x]; }
};

extern const GaborKernel evenKernel1;
extern const GaborKernel oddKernel1;
extern const GaborKernel evenKernel2;
extern const GaborKernel oddKernel2;

}  // namespace iris
