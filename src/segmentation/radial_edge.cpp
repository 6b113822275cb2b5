#include "segmentation/radial_edge.h"

#include <cstdlib>

namespace iris {

std::optional<RadialEdge> findRadialEdge(std::span<const int> sums, int gap, const SmoothingKernel& kernel,
                                         int minScore) {
    const int count = static_cast<int>(sums.size()) - gap;
    // The ends are mirrored. In a very short series a mirrored index can still lie outside; it counts 0.
    const auto rise = [&](int index) {
        const int mirrored = std::abs(index < count ? index : 2 * count - 2 - index);
        return mirrored < count ? sums[mirrored + gap] - sums[mirrored] : 0;
    };
    std::optional<RadialEdge> best;
    for (int index = 0; index < count; ++index) {
        int score = 0;
        for (int tap = 0; tap < 9; ++tap) score += kernel[tap] * rise(index - 4 + tap);
        if (score >= (best ? best->score : minScore)) best = RadialEdge{score, index};
    }
    return best;
}

}  // namespace iris
