#pragma once

#include <array>
#include <bitset>

#include "segmentation/canvas.h"
#include "segmentation/pupil_boundary.h"

namespace iris {

/// The radii to search in each direction: seven or more, within 12..136.
struct SearchLimits {
    Contour inner;
    Contour outer;
};

/// Finds the strongest step from dark to bright in each direction, over the iterations of one contour fit.
class ContourEdgeFinder {
public:
    ContourEdgeFinder(const Canvas& canvas, Circle start)
        : canvas(canvas), centre(start.centre), carriedRadius(static_cast<int16_t>(start.radius)) {}

    /// A direction without a step takes the last radius found, even if that was in the call before.
    Contour findEdges(Point newCentre, const SearchLimits& limits);

private:
    static constexpr int radiusCount = 137;

    /// For each direction, the sum of the greys at this radius on a fan of 17 rays about it.
    const Ring<int16_t>& fanSumsAt(int radius);

    const Canvas& canvas;
    Point centre;
    int16_t carriedRadius;
    // The centre soon stops moving, and from then on the sums are the same.
    std::bitset<radiusCount> known;
    std::array<Ring<int16_t>, radiusCount> fanSums;
};

}  // namespace iris
