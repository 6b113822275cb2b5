#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "common/geometry.h"

namespace iris {

using SmoothingKernel = std::array<int16_t, 9>;

/// From the coarsest level of the pupil search to the finest.
inline constexpr std::array<SmoothingKernel, 3> circleSearchKernels{{
    {29, 50, 73, 93, 100, 93, 73, 50, 29},
    {6, 21, 50, 84, 100, 84, 50, 21, 6},
    {0, 0, 0, 50, 100, 50, 0, 0, 0},
}};
inline constexpr SmoothingKernel irisEdgeKernel = circleSearchKernels[0];

struct RadialEdge {
    int score;
    int centre;
    int radiusIndex;  ///< of the inner one of the two sums
};

/// The sums of the greys on rings of growing radius, about each of several centres at once.
class RingSums {
public:
    static constexpr int maxCentres = 128;
    static constexpr int maxRadii = 80;

    /// The centres form a grid and are numbered row by row.
    explicit RingSums(Point centreGrid) : centreGrid(centreGrid) {}
    Point placeOf(int centre) const { return {centre % centreGrid.x, centre / centreGrid.x}; }

    /// Adds the next radius. The ring about the first centre is the bytes at `offsets` from `origin`. That of the next
    /// centre in its row lies `centreStride.x` bytes on, and of the next row `centreStride.y`; a row of centres spans
    /// at most 16 bytes, and all 16 are read.
    void addRing(const uint8_t* origin, Point centreStride, std::span<const int32_t> offsets);

    /// Where the sums rise most over `gap` radii, after smoothing. Among equals it is the last centre, and there the
    /// greatest radius. Nothing if no score reaches `minScore`.
    std::optional<RadialEdge> findEdge(int gap, const SmoothingKernel& kernel, int minScore) const;

private:
    Point centreGrid;
    int radiusCount = 0;
    std::array<std::array<uint16_t, maxCentres>, maxRadii> sums;
};

}  // namespace iris
