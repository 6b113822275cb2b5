#include "segmentation/iris_boundary.h"

#include <cmath>

#include "segmentation/directions.h"
#include "segmentation/iris_circle.h"

namespace iris {
namespace {

constexpr Range irisArea{70, 650};
constexpr float minRadiusRatio = 0.11F;
constexpr float maxRadiusRatio = 0.74F;
constexpr int minRingWidth = 32;

bool enclosesPupil(Circle circle, Circle pupil) {
    const int ringWidth = circle.radius - pupil.radius;
    return ringWidth >= minRingWidth && around(0, ringWidth - 1).contains(pupil.centre - circle.centre);
}

int offsetPercent(Circle circle, Point glint) {
    return static_cast<int>(100 * std::sqrt((circle.centre - glint).squaredLength()) / circle.radius);
}

bool hasContrast(const Canvas& canvas, Circle circle, float minContrast) {
    const auto bandSum = [&](Range offsets) {
        int sum = 0;
        for (int radius = circle.radius + offsets.first; radius <= circle.radius + offsets.last; ++radius)
            for (const Range arc : bothArcs)
                for (int k = arc.first; k <= arc.last; ++k) sum += canvas[circle.centre + trigTable.offset(k, radius)];
        return sum;
    };
    const int inner = bandSum({-18, -10});
    const int outer = bandSum({9, 17});
    return inner == 0 || static_cast<float>(outer) / static_cast<float>(inner) >= minContrast;
}

/// Counts one sample for each direction and radius, as far as it lies on the canvas and in `rows`.
Histogram<> histogramOfRings(const Canvas& canvas, Point centre, Range radii, Range rows) {
    Histogram histogram;
    for (int radius = radii.first; radius <= radii.last; ++radius)
        for (int k = 0; k < directionCount; ++k)
            if (const Point point = centre + trigTable.offset(k, radius);
                Canvas::contains(point) && rows.contains(point.y))
                histogram.add(canvas[point]);
    return histogram;
}

/// Each region's level is taken twice: first to tell the regions apart roughly, then within the bounds so found.
GreyLevels measureGreyLevels(const Canvas& canvas, Circle circle, Circle pupil, int irisGreyLevel) {
    const int radius = circle.radius;
    const Range betweenLids{circle.centre.y - radius / 8 + 1, circle.centre.y + radius / 2 - 1};
    const Histogram inside = histogramOfPupil(canvas, pupil);
    const Histogram ring = histogramOfRings(canvas, pupil.centre, {pupil.radius + 3, radius - 8}, betweenLids);
    const Histogram surround = histogramOfRings(canvas, circle.centre, {radius + 9, 3 * radius / 2 + 8}, Canvas::rows);

    const int dark = inside.levels().atMost(irisGreyLevel).lowerQuartile();
    const int bright = surround.levels().atLeast(irisGreyLevel).sevenEighths();
    const int middle = ring.levels().between(dark, bright).median();
    const Levels texture = ring.levels().between((middle + 3 * dark) / 4, (middle + 3 * bright) / 4);
    const int upperQuartile = texture.upperQuartile();
    return {.darkGreyLevel = inside.levels().atMost(texture.lowerQuartile()).lowerQuartile(),
            .irisMedianGrey = texture.median(),
            .irisGreyQ3 = upperQuartile,
            .irisBrightGrey = surround.levels().atLeast(upperQuartile).sevenEighths()};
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
