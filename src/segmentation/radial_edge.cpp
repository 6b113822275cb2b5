#include "segmentation/radial_edge.h"

#include <cstdlib>

#include "common/image.h"
#include "common/peak.h"
#include "common/rounding.h"
#include "simd/dispatch.h"

namespace iris {
namespace {

constexpr int tapCount = std::tuple_size_v<SmoothingKernel>;

/// For each radius and centre, the sum there and the one `gap` radii further out. A rise may not fit in 16 bits, but
/// both sums do once they are lowered by `sumBias`, which their difference cancels.
using SumPairs = Image<2 * RingSums::maxCentres, RingSums::maxRadii, int16_t>;
constexpr int sumBias = 32768;

/// The ends of the series are mirrored. In a very short one a mirrored index can still lie outside; it counts 0.
std::array<TapPair, tapCount> smoothingTaps(int index, int riseCount, const SmoothingKernel& kernel) {
    std::array<TapPair, tapCount> taps{};
    for (int tap = 0; tap < tapCount; ++tap) {
        const int reached = index - tapCount / 2 + tap;
        const int mirrored = std::abs(reached < riseCount ? reached : 2 * riseCount - 2 - reached);
        if (mirrored < riseCount)
            taps[tap] = {SumPairs::indexOf({0, mirrored}), {static_cast<int16_t>(-kernel[tap]), kernel[tap]}};
    }
    return taps;
}

}  // namespace

void RingSums::addRing(const uint8_t* origin, Point centreStride, std::span<const int32_t> offsets) {
    const auto sumRuns = pixelKernels().sumRuns;
    std::array<uint16_t, maxCentres>& ring = sums[radiusCount++];
    ring.fill(0);  // The filter reads whole blocks, beyond the last centre.
    for (int row = 0; row < centreGrid.y; ++row) {
        std::array<uint16_t, runLength> run;
        sumRuns(origin + row * centreStride.y, offsets.data(), static_cast<int>(offsets.size()), run.data());
        for (int column = 0; column < centreGrid.x; ++column)
            ring[row * centreGrid.x + column] = run[column * centreStride.x];
    }
}

std::optional<RadialEdge> RingSums::findEdge(int gap, const SmoothingKernel& kernel, int minScore) const {
    const int riseCount = radiusCount - gap;
    const int centres = centreGrid.x * centreGrid.y;
    const int lanes = roundUp(centres, filterBlock);
    SumPairs pairs;
    for (int index = 0; index < riseCount; ++index) {
        int16_t* row = pairs.row(index);
        for (int lane = 0; lane < lanes; ++lane) {
            row[2 * lane] = static_cast<int16_t>(sums[index][lane] - sumBias);
            row[2 * lane + 1] = static_cast<int16_t>(sums[index + gap][lane] - sumBias);
        }
    }

    std::optional<RadialEdge> best;
    for (int index = 0; index < riseCount; ++index) {
        std::array<int32_t, maxCentres> scores;
        pixelKernels().filterPairs(pairs.row(0), smoothingTaps(index, riseCount, kernel).data(), tapCount, lanes,
                                   scores.data());
        const std::optional<Peak> peak = findLastPeak(scores, centres, best ? best->score : minScore);
        if (peak && (!best || peak->score > best->score || peak->index >= best->centre))
            best = {peak->score, peak->index, index};
    }
    return best;
}

}  // namespace iris
