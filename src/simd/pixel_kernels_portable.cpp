/*
 * Computes the three kernels in plain loops, one value at a time, so counts need not be whole
 * blocks here. The other sets of kernels are held to these results, and callers reach them through
 * the table at the end.
 */
#include <algorithm>
#include <array>
#include <span>

#include "common/rounding.h"
#include "simd/pixel_kernels.h"

namespace iris {
namespace {

void placeOnRays(Rays rays, int distance, int16_t pitch, int32_t* offsets) {
    for (int i = 0; i < rays.count; ++i)
        offsets[i] = scaleStep(rays.dy[i], distance) * pitch + scaleStep(rays.dx[i], distance);
}

void sumRuns(const uint8_t* origin, const int32_t* offsets, int count, uint16_t* sums) {
    // A byte pointer may alias anything, `sums` included, so the totals are kept apart until the
    // end.
    std::array<uint16_t, runLength> totals{};
    for (const int32_t offset : std::span(offsets, count)) {
        const uint8_t* run = origin + offset;
        for (int i = 0; i < runLength; ++i) totals[i] = static_cast<uint16_t>(totals[i] + run[i]);
    }
    std::copy(totals.begin(), totals.end(), sums);
}

void filterPairs(const int16_t* origin, const TapPair* taps, int count, int length, int32_t* sums) {
    // Each tap adds to the sums, so they must start at zero.
    std::fill_n(sums, length, 0);
    for (const TapPair tap : std::span(taps, count)) {
        const int16_t* pairs = origin + tap.offset;
        for (int i = 0; i < length; ++i) sums[i] += pairs[2 * i] * tap.weights[0] + pairs[2 * i + 1] * tap.weights[1];
    }
}

}  // namespace

const PixelKernels portablePixelKernels{placeOnRays, sumRuns, filterPairs};

}  // namespace iris
