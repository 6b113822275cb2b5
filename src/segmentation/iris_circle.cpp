#include "segmentation/iris_circle.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "common/transpose.h"
#include "segmentation/directions.h"
#include "segmentation/radial_edge.h"

namespace iris {
namespace {

constexpr Range edgeRadii{80, 159};
constexpr int edgeGap = 9;
constexpr int firstEdgeShift = -7;  ///< rows from the pupil centre to the first centre of an arc
constexpr int edgeShiftStep = 2;
constexpr int edgeShifts = 7;
constexpr double maxRadiusMismatch = 0.112;

constexpr Point refinedReach{3, 1};
constexpr Range refinedRadii{-10, 12};
constexpr int refinedGap = 7;

/// All that the searches read, about the pupil centre, and a run's length more.
using Area = Image<384, 224>;
using TurnedArea = Image<Area::height, Area::width>;
constexpr Point areaCentre{192, 80};

struct ArcEdge {
    int radius;
    int score;
};

struct EdgeRadii {
    int left;
    int right;
};

/// The searches see only the crop about the pupil: beyond its columns, as beyond the canvas, all is 0.
void readArea(const Canvas& canvas, Point pupilCentre, Area& area) {
    constexpr int margin = areaCentre.x - cropCentre.x;
    cropEyeImage(canvas, pupilCentre - areaCentre, 0, area);
    for (int y = 0; y < Area::height; ++y) {
        std::fill_n(area.row(y), margin, 0);
        std::fill_n(area.row(y) + Area::width - margin, margin, 0);
    }
}

/// Tries the arc about seven points above and below the pupil centre, which the turned area holds side by side.
ArcEdge searchIrisEdge(const TurnedArea& turned, int pupilRadius, Range arc) {
    const int firstRadius = std::max(333 * pupilRadius / 256, edgeRadii.first);
    const Rays rays = trigTable.rays(arc);
    RingSums sums({edgeShifts, 1});
    for (int radius = firstRadius; radius <= edgeRadii.last; ++radius) {
        std::array<int32_t, rightArc.size()> offsets;
        pixelKernels().placeOnRays({rays.dy, rays.dx, rays.count}, radius, TurnedArea::width, offsets.data());
        sums.addRing(&turned[{areaCentre.y + firstEdgeShift, areaCentre.x}], {edgeShiftStep, 0}, offsets);
    }
    const RadialEdge edge = sums.findEdge(edgeGap, irisEdgeKernel, 0).value_or(RadialEdge{});
    return {firstRadius + edge.radiusIndex, edge.score};
}

/// Where the two sides disagree, the stronger edge speaks for both.
EdgeRadii estimateIrisRadius(const Area& area, int pupilRadius) {
    TurnedArea turned;
    transpose(area, turned);
    const ArcEdge left = searchIrisEdge(turned, pupilRadius, leftArc);
    const ArcEdge right = searchIrisEdge(turned, pupilRadius, rightArc);
    const double exactMismatch = std::abs(right.radius - left.radius) / static_cast<double>(left.radius + right.radius);
    // In single precision, a mismatch of exactly 0.112 lies above the limit.
    if (static_cast<float>(exactMismatch) <= maxRadiusMismatch) return {left.radius, right.radius};
    const int radius = right.score <= left.score ? left.radius : right.radius;
    return {radius, radius};
}

/// The best circle near the one that the two radii imply, with its centre as an offset from the pupil's. Without any
/// edge it lies in the crop's corner, where the checks refuse it.
Circle refineCircle(const Area& area, EdgeRadii radii) {
    constexpr Point grid = refinedReach * 2 + Point{1, 1};
    const int middleRadius = (radii.left + radii.right) / 2;
    const Range tried = refinedRadii + middleRadius;
    const Point firstCentre = Point{middleRadius - radii.left, 0} - refinedReach;
    RingSums sums(grid);
    for (int radius = tried.first; radius <= tried.last; ++radius) {
        std::array<int32_t, rightArc.size() + leftArc.size()> offsets;
        pixelKernels().placeOnRays(trigTable.rays(rightArc), radius, Area::width, &offsets[0]);
        pixelKernels().placeOnRays(trigTable.rays(leftArc), radius, Area::width, &offsets[rightArc.size()]);
        sums.addRing(&area[areaCentre + firstCentre], {1, Area::width}, offsets);
    }
    const std::optional<RadialEdge> edge = sums.findEdge(refinedGap, irisEdgeKernel, 0);
    if (!edge) return {Point{} - cropCentre, middleRadius};
    return {firstCentre + sums.placeOf(edge->centre), tried.first + edge->radiusIndex};
}

}  // namespace

Circle findIrisCircle(const Canvas& canvas, Circle pupil) {
    Area area;
    readArea(canvas, pupil.centre, area);
    const Circle found = refineCircle(area, estimateIrisRadius(area, pupil.radius));
    return {pupil.centre + found.centre, found.radius};
}

}  // namespace iris
