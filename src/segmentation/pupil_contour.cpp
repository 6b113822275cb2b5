#include "segmentation/pupil_contour.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "segmentation/contour_repair.h"
#include "segmentation/directions.h"
#include "segmentation/pupil_circle.h"
#include "segmentation/radial_edge.h"

namespace iris {
namespace {

constexpr int iterations = 6;
constexpr int outwardReach = 46;  ///< pixels beyond the fitted circle that concern the contour
constexpr int windowReach = 3;    ///< radii on either side that a walk averages
constexpr int minWalkRadius = 16;
constexpr int fanReach = 16;  ///< directions on either side that share in an edge
constexpr int edgeGap = 3;
constexpr Range trackedRadius{16, 128};
constexpr int maxRadius = trackedRadius.last + 8;

/// The radii to search in each direction.
using SearchLimits = Ring<Range>;

struct WalkLevels {
    int irisSide;
    int threshold;  ///< between pupil and iris
};

int roundedLength(Point offset) { return roundHalfUp(std::sqrt(offset.squaredLength())); }

void keepSpotsNear(Circle circle, ReflectionSpots& spots) {
    const std::span<const Point> all = spots.entries();
    spots.clear();
    for (const Point spot : all)
        if (around(0, circle.radius + outwardReach).contains(spot - circle.centre)) spots.add(spot);
}

WalkLevels measureWalkLevels(const Canvas& canvas, const PupilEstimate& estimate, Circle circle) {
    Histogram outside;
    for (int k = belowUpperLid.first; k <= belowUpperLid.last; ++k) {
        const int start = roundedLength(dirTable135.offset(k, circle.radius));
        for (int radius = start + 3; radius <= start + outwardReach; ++radius)
            outside.add(canvas[circle.centre + dirTable135.offset(k, radius)]);
    }
    const int irisSide = outside.levels().between(estimate.pupilThreshold, estimate.brightGreyLimit).median();
    const int pupilSide = histogramOfPupil(canvas, circle).levels().below(estimate.irisGreyLevel).lowerQuartile();
    return {irisSide, (pupilSide + irisSide) / 2 + 1};
}

/// Walks inward from the circle until the ray turns dark or glaring, and outward until it turns bright.
Range walkRay(const Canvas& canvas, Circle circle, int direction, WalkLevels levels) {
    const auto windowSum = [&](int middle) {
        int sum = 0;
        for (int radius = middle - windowReach; radius <= middle + windowReach; ++radius)
            sum += canvas[circle.centre + dirTable135.offset(direction, radius)];
        return sum;
    };
    const int start = roundedLength(dirTable135.offset(direction, circle.radius));
    Range limits = around(start, windowReach);
    for (int radius = start; radius >= minWalkRadius; --radius)
        if (const int sum = windowSum(radius); sum < 7 * levels.threshold || sum > 9 * levels.irisSide) {
            limits.first = radius - windowReach;
            break;
        }
    for (int radius = start; radius <= start + outwardReach; ++radius)
        if (windowSum(radius) > 7 * levels.threshold) {
            limits.last = radius + windowReach;
            break;
        }
    return limits;
}

/// A direction without an edge takes `carriedRadius`, the last radius found, even by the iteration before.
Contour findEdges(const Canvas& canvas, Point centre, const SearchLimits& limits, int& carriedRadius) {
    Contour contour;
    for (int k = 0; k < directionCount; ++k) {
        std::array<int, maxRadius> sums{};
        for (int i = 0; i < limits[k].size(); ++i)
            for (int ray = k - fanReach; ray <= k + fanReach; ray += 2)
                sums[i] += canvas.valueOr(centre + dirTable135.offset(ray, limits[k].first + i), 0);
        if (const auto edge =
                findRadialEdge(std::span(sums).first(limits[k].size()), edgeGap, circleSearchKernels[2], 0))
            carriedRadius = limits[k].first + edge->index;
        contour[k] = static_cast<int16_t>(carriedRadius);
    }
    return contour;
}

Circle meanCircle(Point centre, const Contour& contour) {
    Point sum;
    for (int k = 0; k < directionCount; ++k) sum = sum + centre + dirTable135.offset(k, contour[k]);
    return {{roundedMean(sum.x, directionCount), roundedMean(sum.y, directionCount)},
            roundedMean(contour.sum(0, directionCount - 1), directionCount)};
}

/// Narrow limits about the contour as seen from a centre that has moved by `shift`.
SearchLimits limitsAbout(const Contour& contour, Point shift) {
    SearchLimits limits;
    for (int k = 0; k < directionCount; ++k) {
        const int distance = roundedLength(dirTable135.offset(k, contour[k]) - shift);
        const int radius = std::clamp(distance, trackedRadius.first, trackedRadius.last);
        limits[k] = {radius - 1, radius + 8};
    }
    return limits;
}

}  // namespace

ResultCode fitPupilContour(const Canvas& canvas, const PupilEstimate& estimate, ReflectionSpots& reflectionSpots,
                           PupilBoundary& pupil) {
    PupilEllipse fitted;
    const ResultCode result = searchPupilCircle(canvas, estimate, {.maxStretch = 0, .minRadius = 16}, fitted);
    if (result != IRIS_OK) return result;

    Circle circle = fitted.circle;
    keepSpotsNear(circle, reflectionSpots);
    const WalkLevels levels = measureWalkLevels(canvas, estimate, circle);
    SearchLimits limits;
    for (int k = 0; k < directionCount; ++k) limits[k] = walkRay(canvas, circle, k, levels);

    int carriedRadius = circle.radius;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        pupil.pupilContour = findEdges(canvas, circle.centre, limits, carriedRadius);
        repairPupilContour(circle, reflectionSpots.entries(), pupil.pupilContour);
        const Circle mean = meanCircle(circle.centre, pupil.pupilContour);
        limits = limitsAbout(pupil.pupilContour, mean.centre - circle.centre);
        circle = mean;
    }
    pupil.circle = circle;
    return IRIS_OK;
}

}  // namespace iris
