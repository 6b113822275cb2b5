#include "segmentation/pupil_contour.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "segmentation/contour_edges.h"
#include "segmentation/contour_repair.h"
#include "segmentation/pupil_circle.h"
#include "segmentation/ring_samples.h"

namespace iris {
namespace {

constexpr int iterations = 6;
constexpr Range irisSideBand{3, outwardReach};  ///< pixels from the fitted circle
constexpr int windowReach = 3;                  ///< radii on either side that a walk averages
constexpr int windowSize = 2 * windowReach + 1;
constexpr int minWalkRadius = 16;
constexpr int16_t minTrackedRadius = 16;
constexpr int16_t maxTrackedRadius = 128;
constexpr Range trackingBand{-1, 8};  ///< pixels from the contour of the iteration before

/// As sums of a window.
struct WalkLevels {
    int dark;     ///< between pupil and iris
    int glaring;  ///< two sevenths above the iris
};

/// The rounded distance of each point from a centre. Single precision is exact here: distances stay below 300, where
/// the root of a whole number misses a half by ten units in the last place or more.
Contour distancesFrom(Point centre, const Outline& outline) {
    Contour distances;
    for (int k = 0; k < directionCount; ++k) {
        const auto x = static_cast<float>(outline.x[k] - centre.x);
        const auto y = static_cast<float>(outline.y[k] - centre.y);
        distances[k] = static_cast<int16_t>(std::sqrt(x * x + y * y) + 0.5F);  // NOLINT(bugprone-incorrect-roundings)
    }
    return distances;
}

/// Each ray has its own start, within a pixel of the circle. All but the ends of the band are whole arcs.
GreyDistribution levelsOfIrisSide(const Canvas& canvas, Circle circle, const Contour& starts) {
    const Range shared = Range{irisSideBand.first + 1, irisSideBand.last - 1} + circle.radius;
    Histogram histogram;
    for (int radius = shared.first; radius <= shared.last; ++radius)
        countArc(canvas, dirTable135, {circle.centre, radius}, belowUpperLid, histogram);
    for (int k = belowUpperLid.first; k <= belowUpperLid.last; ++k) {
        const Range band = irisSideBand + starts[k];
        const auto count = [&](int radius) { histogram.add(canvas[circle.centre + dirTable135.offset(k, radius)]); };
        for (int radius = band.first; radius < shared.first; ++radius) count(radius);
        for (int radius = band.last; radius > shared.last; --radius) count(radius);
    }
    return histogram.levels();
}

WalkLevels measureWalkLevels(const Canvas& canvas, const PupilEstimate& estimate, Circle circle,
                             const Contour& starts) {
    const int irisSide =
        levelsOfIrisSide(canvas, circle, starts).between(estimate.pupilThreshold, estimate.brightGreyLimit).median();
    const int pupilSide = levelsOfPupil(canvas, circle).below(estimate.irisGreyLevel).lowerQuartile();
    return {windowSize * ((pupilSide + irisSide) / 2 + 1), (windowSize + 2) * irisSide};
}

/// Slides a window inward from the start until the ray turns dark or glaring, and outward until it turns bright.
/// A walk that never stops counts as one that stops at once.
Range walkRay(const Canvas& canvas, Point centre, int direction, int start, WalkLevels levels) {
    const auto greyAt = [&](int radius) { return canvas[centre + dirTable135.offset(direction, radius)]; };
    int startSum = 0;
    for (int radius = start - windowReach; radius <= start + windowReach; ++radius) startSum += greyAt(radius);

    const auto walk = [&](int step, int maxSteps, auto stops) {
        for (int steps = 0, radius = start, sum = startSum; steps <= maxSteps; ++steps, radius += step) {
            if (stops(sum)) return radius;
            sum += greyAt(radius + step * (windowReach + 1)) - greyAt(radius - step * windowReach);
        }
        return start;
    };
    const int inner =
        walk(-1, start - minWalkRadius, [&](int sum) { return sum < levels.dark || sum > levels.glaring; });
    const int outer = walk(+1, outwardReach, [&](int sum) { return sum > levels.dark; });
    return {inner - windowReach, outer + windowReach};
}

SearchLimits findFirstLimits(const Canvas& canvas, const PupilEstimate& estimate, Circle circle) {
    const Contour starts = distancesFrom({}, Outline::about({}, dirTable135, [&](int) { return circle.radius; }));
    const WalkLevels levels = measureWalkLevels(canvas, estimate, circle, starts);
    SearchLimits limits;
    for (int k = 0; k < directionCount; ++k) {
        const Range radii = walkRay(canvas, circle.centre, k, starts[k], levels);
        limits.inner[k] = static_cast<int16_t>(radii.first);
        limits.outer[k] = static_cast<int16_t>(radii.last);
    }
    return limits;
}

SearchLimits limitsAbout(const Contour& radii) {
    SearchLimits limits;
    for (int k = 0; k < directionCount; ++k) {
        const int16_t radius = std::min(std::max(radii[k], minTrackedRadius), maxTrackedRadius);
        limits.inner[k] = static_cast<int16_t>(radius + trackingBand.first);
        limits.outer[k] = static_cast<int16_t>(radius + trackingBand.last);
    }
    return limits;
}

int meanOf(const Ring<int16_t>& ring) { return roundedMean(ring.sum(0, directionCount), directionCount); }

}  // namespace

ResultCode fitPupilContour(const Canvas& canvas, const PupilEstimate& estimate, const ReflectionSpots& reflectionSpots,
                           PupilBoundary& pupil) {
    PupilEllipse fitted;
    const ResultCode result = searchPupilCircle(canvas, estimate, {.maxStretch = 0, .minRadius = 16}, fitted);
    if (result != IRIS_OK) return result;

    Circle circle = fitted.circle;
    Contour& pupilContour = pupil.pupilContour;
    const ReflectionMap reflections(reflectionSpots.entries(), circle);
    SearchLimits limits = findFirstLimits(canvas, estimate, circle);
    ContourEdgeFinder finder(canvas, circle);
    for (int iteration = 0; iteration < iterations; ++iteration) {
        pupilContour = finder.findEdges(circle.centre, limits);
        repairPupilContour(circle, reflections, pupilContour);
        const Outline outline = outlineOf(pupilContour, circle.centre);
        circle = {{meanOf(outline.x), meanOf(outline.y)}, meanOf(pupilContour)};
        limits = limitsAbout(distancesFrom(circle.centre, outline));
    }
    pupil.circle = circle;
    return IRIS_OK;
}

}  // namespace iris
