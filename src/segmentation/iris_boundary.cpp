#include "segmentation/iris_boundary.h"

#include <algorithm>
#include <cmath>

#include "segmentation/iris_circle.h"
#include "segmentation/ring_samples.h"

namespace iris {
namespace {

constexpr Range irisArea{70, 650};
constexpr float minRadiusRatio = 0.11F;
constexpr float maxRadiusRatio = 0.74F;
constexpr int minRingWidth = 32;
constexpr Range innerBand{-18, -10};  ///< pixels from the circle
constexpr Range outerBand{9, 17};

// The grey levels are measured so many pixels clear of the boundaries.
constexpr int pupilMargin = 3;
constexpr int irisMargin = 8;

bool enclosesPupil(Circle circle, Circle pupil) {
    const int ringWidth = circle.radius - pupil.radius;
    return ringWidth >= minRingWidth && around(0, ringWidth - 1).contains(pupil.centre - circle.centre);
}

int offsetPercent(Circle circle, Point glint) {
    return static_cast<int>(100 * std::sqrt((circle.centre - glint).squaredLength()) / circle.radius);
}

bool hasContrast(const Canvas& canvas, Circle circle, float minContrast) {
    const auto bandSum = [&](Range band) {
        return sumOfBand(canvas, trigTable, circle.centre, band + circle.radius, rightArc) +
               sumOfBand(canvas, trigTable, circle.centre, band + circle.radius, leftArc);
    };
    const int inner = bandSum(innerBand);
    const int outer = bandSum(outerBand);
    return inner == 0 || static_cast<float>(outer) / static_cast<float>(inner) >= minContrast;
}

/// The directions from straight down to straight up, on the right, in which a circle lies within `rows`.
/// The row never grows along them, so they are one run.
Range directionsWithin(Circle circle, Range rows) {
    const int16_t* down = trigTable.dy.values.data();
    const auto countBelow = [&](int row) {
        const auto isBelow = [&](int16_t step) { return circle.centre.y + scaleStep(step, circle.radius) > row; };
        return static_cast<int>(std::partition_point(down, down + directionCount / 2 + 1, isBelow) - down);
    };
    return {countBelow(rows.last), countBelow(rows.first - 1) - 1};
}

/// The ring about the pupil, as far as it lies in a band of rows that lids seldom reach.
GreyDistribution levelsOfRing(const Canvas& canvas, Circle circle, Circle pupil) {
    const Range rows = Range{1 - circle.radius / 8, circle.radius / 2 - 1} + circle.centre.y;
    Histogram histogram;
    for (int radius = pupil.radius + pupilMargin; radius <= circle.radius - irisMargin; ++radius) {
        const Range right = directionsWithin({pupil.centre, radius}, rows);
        // Directions k and 512 - k have the same row step; straight down and straight up count once.
        const Range left = Range{directionCount - right.last, directionCount - right.first}.clippedTo(
            {directionCount / 2 + 1, fullTurn.last});
        for (const Range arc : {right, left}) countArc(canvas, trigTable, {pupil.centre, radius}, arc, histogram);
    }
    return histogram.levels();
}

GreyDistribution levelsOfSurround(const Canvas& canvas, Circle circle) {
    Histogram histogram;
    for (int radius = circle.radius + irisMargin + 1; radius <= 3 * circle.radius / 2 + irisMargin; ++radius)
        countArc(canvas, trigTable, {circle.centre, radius}, fullTurn, histogram);
    return histogram.levels();
}

/// Each region's level is taken twice: first to tell the regions apart roughly, then within the bounds so found.
GreyLevels measureGreyLevels(const Canvas& canvas, Circle circle, Circle pupil, int irisGreyLevel) {
    const GreyDistribution inside = levelsOfPupil(canvas, pupil);
    const GreyDistribution ring = levelsOfRing(canvas, circle, pupil);
    const GreyDistribution surround = levelsOfSurround(canvas, circle);

    const int dark = inside.atMost(irisGreyLevel).lowerQuartile();
    const int bright = surround.atLeast(irisGreyLevel).sevenEighths();
    const int middle = ring.between(dark, bright).median();
    const GreyDistribution texture = ring.between((middle + 3 * dark) / 4, (middle + 3 * bright) / 4);
    const int upperQuartile = texture.upperQuartile();
    return {.darkGreyLevel = inside.atMost(texture.lowerQuartile()).lowerQuartile(),
            .irisMedianGrey = texture.median(),
            .irisGreyQ3 = upperQuartile,
            .irisBrightGrey = surround.atLeast(upperQuartile).sevenEighths()};
}

}  // namespace

ResultCode locateIrisBoundary(const Canvas& canvas, const PupilEstimate& estimate, const PupilBoundary& pupil,
                              const IrisLimits& limits, IrisBoundary& iris) {
    iris.circle.centre = pupil.circle.centre;
    const Circle circle = findIrisCircle(canvas, pupil.circle);
    if (!irisArea.contains(circle)) return IRIS_IRIS_AT_EDGE;
    if (circle.radius < minIrisRadius || circle.radius > maxIrisRadius) return IRIS_IRIS_SIZE;

    iris.radiusRatio = static_cast<float>(pupil.circle.radius) / static_cast<float>(circle.radius);
    if (iris.radiusRatio < minRadiusRatio || iris.radiusRatio > maxRadiusRatio) return IRIS_RADIUS_RATIO;
    if (!enclosesPupil(circle, pupil.circle)) return IRIS_RING_TOO_NARROW;

    iris.centreOffset = offsetPercent(circle, estimate.glintCandidate);
    if (iris.centreOffset > limits.maxCentreOffset) return IRIS_OFF_CENTRE;
    if (!hasContrast(canvas, circle, limits.minIrisContrast)) return IRIS_IRIS_CONTRAST;

    iris.greys = measureGreyLevels(canvas, circle, pupil.circle, estimate.irisGreyLevel);
    iris.circle = circle;
    return IRIS_OK;
}

}  // namespace iris
