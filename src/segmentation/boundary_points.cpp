#include "segmentation/boundary_points.h"

#include <array>

#include "common/rounding.h"
#include "segmentation/directions.h"

namespace iris {
namespace {

constexpr int pupilClearance = 3;  ///< pixels from the pupil to the first strip row
constexpr int irisClearance = 1;
constexpr int probeDistance = 12;
constexpr int repairWindow = 16;
constexpr int smoothingWindow = 32;
constexpr int radiusSmoothingPasses = 3;
constexpr int crossReach = 4;

/// From a little below the horizontal on either side, where no lid reaches, to straight down and straight up.
struct Sweep {
    int first;
    int step;
    int count;
};
constexpr std::array<Sweep, 4> sweeps{{{97, +1, 96}, {96, -1, 160}, {289, +1, 160}, {288, -1, 96}}};

/// A radius with white just outside it takes the mean of the radii that the sweep has just passed.
void repairOcclusions(const Canvas& canvas, Point centre, Contour& contour) {
    for (const Sweep& sweep : sweeps)
        for (int i = 0, k = sweep.first; i < sweep.count; ++i, k += sweep.step) {
            if (canvas.valueOr(centre + dirTable135.offset(k, contour[k] + probeDistance), 0) != white) continue;
            const int first = sweep.step > 0 ? k - repairWindow : k + 1;
            contour[k] = static_cast<int16_t>(roundedMean(contour.sum(first, repairWindow), repairWindow));
        }
}

/// The window reaches one direction further back than ahead. Enrolled codes depend on it.
/// 32 radii or coordinates, all below 800, fit in 16 bits.
Ring<int16_t> smoothed(const Ring<int16_t>& ring) {
    Ring<int16_t> means = windowSums<smoothingWindow>(ring, -smoothingWindow / 2);
    for (int16_t& mean : means.values) mean = static_cast<int16_t>(roundedMean(mean, smoothingWindow));
    return means;
}

}  // namespace

Outline traceContour(const Canvas& canvas, const PupilBoundary& pupil) {
    Contour radii = pupil.pupilContour;
    repairOcclusions(canvas, pupil.circle.centre, radii);
    for (int pass = 0; pass < radiusSmoothingPasses; ++pass) radii = smoothed(radii);
    const Outline outline = outlineOf(radii, pupil.circle.centre, pupilClearance);
    return {smoothed(outline.x), smoothed(outline.y)};
}

Outline traceEllipse(const PupilBoundary& pupil) {
    const int radius = pupil.circle.radius + pupilClearance;
    const int verticalSixteenths = (16 + pupil.pupilStretch) * radius;
    Outline outline = Outline::about(pupil.circle.centre, dirTable135, [&](int) { return radius; });
    for (int k = 0; k < directionCount; ++k)
        outline.y[k] =
            static_cast<int16_t>(pupil.circle.centre.y + ((dirTable135.dy[k] * verticalSixteenths + (1 << 18)) >> 19));
    return outline;
}

BoundaryPoints buildBoundaryPoints(const Outline& pupilOutline, Circle iris) {
    return {.pupilBoundary = {pupilOutline.x.turned(straightDown135), pupilOutline.y.turned(straightDown135)},
            .irisBoundary = Outline::about(iris.centre, trigTable, [&](int) { return iris.radius + irisClearance; })};
}

void annotateEyeCrop(const BoundaryPoints& points, Point pupilCentre, Point irisCentre, EyeCrop& eyeCrop) {
    const auto mark = [&](Point onCanvas) {
        if (const Point point = onCanvas - irisCentre + cropCentre; EyeCrop::contains(point)) eyeCrop[point] = white;
    };
    for (int n = 0; n < directionCount; ++n) {
        mark(points.pupilBoundary[n]);
        mark(points.irisBoundary[n]);
    }
    for (int along = -crossReach; along <= crossReach; ++along) {
        mark(pupilCentre + Point{along, 0});
        mark(pupilCentre + Point{0, along});
    }
    mark(irisCentre);
}

}  // namespace iris
