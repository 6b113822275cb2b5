#include "segmentation/iris_circle.h"

#include <algorithm>
#include <cstdlib>

#include "segmentation/directions.h"
#include "segmentation/radial_edge.h"

namespace iris {
namespace {

constexpr Range edgeRadii{80, 159};
constexpr int edgeGap = 9;
constexpr double maxRadiusMismatch = 0.112;
constexpr Range refinedRadii{-10, 12};
constexpr int refinedGap = 7;

struct ArcEdge {
    int radius;
    int score;
};

struct EdgeRadii {
    int left;
    int right;
};

int arcSum(const EyeCrop& crop, Point centre, int radius, Range arc) {
    int sum = 0;
    for (int k = arc.first; k <= arc.last; ++k) sum += crop.valueOr(centre + trigTable.offset(k, radius), 0);
    return sum;
}

/// Tries the arc about seven points above and below the pupil centre.
ArcEdge searchIrisEdge(const EyeCrop& crop, int pupilRadius, Range arc) {
    const int firstRadius = std::max(333 * pupilRadius / 256, edgeRadii.first);
    ArcEdge best{firstRadius, 0};
    for (int shift = -7; shift <= 5; shift += 2) {
        std::array<int, edgeRadii.size()> sums{};
        size_t count = 0;
        for (int radius = firstRadius; radius <= edgeRadii.last; ++radius)
            sums[count++] = arcSum(crop, cropCentre + Point{0, shift}, radius, arc);
        if (const auto edge = findRadialEdge(std::span(sums).first(count), edgeGap, irisEdgeKernel, best.score))
            best = {firstRadius + edge->index, edge->score};
    }
    return best;
}

/// Where the two sides disagree, the stronger edge speaks for both.
EdgeRadii estimateIrisRadius(const EyeCrop& crop, int pupilRadius) {
    const ArcEdge left = searchIrisEdge(crop, pupilRadius, leftArc);
    const ArcEdge right = searchIrisEdge(crop, pupilRadius, rightArc);
    const double exactMismatch = std::abs(right.radius - left.radius) / static_cast<double>(left.radius + right.radius);
    // In single precision, a mismatch of exactly 0.112 lies above the limit.
    if (static_cast<float>(exactMismatch) <= maxRadiusMismatch) return {left.radius, right.radius};
    const int radius = right.score <= left.score ? left.radius : right.radius;
    return {radius, radius};
}

/// The best circle near the one that the two radii imply. Without any edge it lies in the crop's corner, where the
/// checks refuse it.
Circle refineCircle(const EyeCrop& crop, EdgeRadii radii) {
    const int radius = (radii.left + radii.right) / 2;
    const int column = cropCentre.x + radius - radii.left;
    Circle best{{0, 0}, radius};
    int bestScore = 0;
    for (int y = cropCentre.y - 1; y <= cropCentre.y + 1; ++y)
        for (int x = column - 3; x <= column + 3; ++x) {
            std::array<int, refinedRadii.size()> sums{};
            for (int i = 0; i < refinedRadii.size(); ++i)
                for (const Range arc : bothArcs) sums[i] += arcSum(crop, {x, y}, radius + refinedRadii.first + i, arc);
            if (const auto edge = findRadialEdge(sums, refinedGap, irisEdgeKernel, bestScore)) {
                bestScore = edge->score;
                best = {{x, y}, radius + refinedRadii.first + edge->index};
            }
        }
    return best;
}

}  // namespace

Circle findIrisCircle(const Canvas& canvas, Circle pupil) {
    EyeCrop crop;
    cropEyeImage(canvas, pupil.centre, 0, crop);
    const Circle inCrop = refineCircle(crop, estimateIrisRadius(crop, pupil.radius));
    return {pupil.centre - cropCentre + inCrop.centre, inCrop.radius};
}

}  // namespace iris
