#include "segmentation/contour_edges.h"

#include <array>
#include <tuple>

#include "segmentation/ring_samples.h"

namespace iris {
namespace {

constexpr int fanRays = 17;
constexpr int fanStride = 2;  ///< directions
constexpr int edgeGap = 3;    ///< radii

/// The best step so far in each direction. A radius of 0 stands for none.
struct BestSteps {
    Ring<int16_t> score{};
    Contour radius{};
};

Ring<int16_t> difference(const Ring<int16_t>& outer, const Ring<int16_t>& inner) {
    Ring<int16_t> rises;
    for (int k = 0; k < directionCount; ++k) rises[k] = static_cast<int16_t>(outer[k] - inner[k]);
    return rises;
}

/// Smooths the rises about one radius with the finest circle search kernel, mirrored at each direction's own limits.
/// That kernel is 50 * (1, 2, 1); without the factor the order of the scores is the same, and they fit in 16 bits.
void tryRadius(int16_t radius, const Ring<int16_t>& before, const Ring<int16_t>& rises, const Ring<int16_t>& after,
               const SearchLimits& limits, BestSteps& __restrict best) {
    for (int k = 0; k < directionCount; ++k) {
        const int16_t first = limits.inner[k];
        const auto last = static_cast<int16_t>(limits.outer[k] - edgeGap);
        const int16_t inward = before[k], outward = after[k];
        const auto score = static_cast<int16_t>((radius == first ? outward : inward) + 2 * rises[k] +
                                                (radius == last ? inward : outward));
        const bool better = (first <= radius) & (radius <= last) & (score >= best.score[k]);
        best.score[k] = better ? score : best.score[k];
        best.radius[k] = better ? radius : best.radius[k];
    }
}

}  // namespace

const Ring<int16_t>& ContourEdgeFinder::fanSumsAt(int radius) {
    if (!known[radius])
        fanSums[radius] = windowSums<fanRays, fanStride>(sampleCircle(canvas, dirTable135, {centre, radius}),
                                                         -fanRays / 2 * fanStride);
    known[radius] = true;
    return fanSums[radius];
}

Contour ContourEdgeFinder::findEdges(Point newCentre, const SearchLimits& limits) {
    if (newCentre != centre) known.reset();
    centre = newCentre;

    const int first = limits.inner.least();
    const int last = limits.outer.greatest() - edgeGap;
    const auto risesAt = [&](int radius) { return difference(fanSumsAt(radius + edgeGap), fanSumsAt(radius)); };
    // The rises beyond the first and the last radius are mirrored away, so any will do there.
    std::array<Ring<int16_t>, 3> rises{risesAt(first)};
    Ring<int16_t>*here = &rises[0], *after = &rises[1], *before = &rises[2];
    BestSteps best;
    for (int radius = first; radius <= last; ++radius) {
        if (radius < last) *after = risesAt(radius + 1);
        tryRadius(static_cast<int16_t>(radius), *before, *here, *after, limits, best);
        std::tie(before, here, after) = std::tuple(here, after, before);
    }

    for (int16_t& radius : best.radius.values) {
        if (radius == 0) radius = carriedRadius;
        carriedRadius = radius;
    }
    return best.radius;
}

}  // namespace iris
