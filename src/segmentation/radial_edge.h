#pragma once

#include <array>
#include <optional>
#include <span>

namespace iris {

using SmoothingKernel = std::array<int, 9>;

/// From the coarsest level of the pupil search to the finest.
inline constexpr std::array<SmoothingKernel, 3> circleSearchKernels{{
    {29, 50, 73, 93, 100, 93, 73, 50, 29},
    {6, 21, 50, 84, 100, 84, 50, 21, 6},
    {0, 0, 0, 50, 100, 50, 0, 0, 0},
}};
inline constexpr SmoothingKernel irisEdgeKernel = circleSearchKernels[0];

struct RadialEdge {
    int score;
    int index;  ///< of the inner one of the two sums
};

/// Where sums taken at growing radii rise most over `gap` radii, after smoothing; the last among equals.
/// Nothing if no score reaches `minScore`.
std::optional<RadialEdge> findRadialEdge(std::span<const int> sums, int gap, const SmoothingKernel& kernel,
                                         int minScore);

}  // namespace iris
