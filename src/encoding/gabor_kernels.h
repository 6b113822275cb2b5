#pragma once

#include <array>
#include <cstdint>

#include "common/iris_strip.h"
#include "simd/pixel_kernels.h"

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

/// The strip about the middle row of a band, laid out for filtering all its cells at once. Row y holds the sum of the
/// two rows y taps above and below, which share their weights. The even columns come first and then the odd ones, so
/// that each cell lies one pair of values on from the last.
using FoldedBand = Image<IrisStrip::width, GaborKernel::maxReach.y + 1, int16_t>;

constexpr int foldedColumn(int stripColumn) { return stripColumn % 2 * FoldedBand::width / 2 + stripColumn / 2; }

/// A kernel as weights on a FoldedBand, for cell 0. Pairs of zeros are left out.
struct FoldedKernel {
    int count = 0;
    std::array<TapPair, (GaborKernel::maxReach.x + 1) * FoldedBand::height> taps{};
};

struct GaborFilters {
    int tapSpacing;  ///< strip rows and columns
    int rowCount;    ///< of the FoldedBand
    FoldedKernel even;
    FoldedKernel odd;
};

extern const GaborFilters gaborFilters1;
extern const GaborFilters gaborFilters2;

}  // namespace iris
