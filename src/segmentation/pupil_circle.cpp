#include "segmentation/pupil_circle.h"

#include <algorithm>
#include <optional>

#include "segmentation/directions.h"
#include "segmentation/radial_edge.h"

namespace iris {
namespace {

constexpr Range pupilRadiusRange{16, 86};
constexpr float maxPupilRingContrast = 0.9F;

constexpr int gridReach = 5;  ///< steps from the middle of a level's 11 x 11 centres
constexpr int directionStep = 3;

struct SearchLevel {
    int centreStep;
    Range radiusReach;  ///< about the radius of the level before
    int gap;
    Range skipped;  ///< the directions about straight up, where the lid may hang
    SmoothingKernel kernel;
};
constexpr std::array<SearchLevel, 3> searchLevels{{
    {4, {}, 7, {384, 511}, circleSearchKernels[0]},
    {2, {-7, 14}, 3, {384, 511}, circleSearchKernels[1]},
    {1, {-3, 6}, 3, {408, 488}, circleSearchKernels[2]},
}};

struct Candidate {
    Point centre;
    int stretch;
    int radiusIndex;
};

/// The canvas with everything much brighter than the iris cut down, so that lids and white do not attract the search.
struct ClampedCanvas {
    const Canvas& canvas;
    int level;

    // A negative level wraps round to a bright grey. Enrolled codes depend on it.
    uint8_t operator[](Point point) const { return static_cast<uint8_t>(std::min<int>(canvas[point], level)); }
};

int ringSum(const ClampedCanvas& image, Point centre, int radius, int stretch, Range skipped) {
    const int verticalRadius = radius + ((stretch * radius + 8) >> 4);
    int sum = 0;
    for (int k = 0; k < directionCount; k += directionStep)
        if (!skipped.contains(k))
            sum += image[centre +
                         Point{scaleStep(dirTable135.dx[k], radius), scaleStep(dirTable135.dy[k], verticalRadius)}];
    return sum;
}

std::optional<Candidate> searchLevel(const ClampedCanvas& image, const SearchLevel& level, Point middle, Range radii,
                                     int maxStretch) {
    std::optional<Candidate> best;
    int bestScore = 0;
    for (int row = -gridReach; row <= gridReach; ++row)
        for (int column = -gridReach; column <= gridReach; ++column)
            for (int stretch = 0; stretch <= maxStretch; ++stretch) {
                const Point centre = middle + Point{column, row} * level.centreStep;
                std::array<int, pupilRadiusRange.last> sums{};
                size_t count = 0;
                for (int radius = radii.first; radius <= radii.last; ++radius)
                    sums[count++] = ringSum(image, centre, radius, stretch, level.skipped);
                if (const auto edge =
                        findRadialEdge(std::span(sums).first(count), level.gap, level.kernel, bestScore)) {
                    bestScore = edge->score;
                    best = Candidate{centre, stretch, edge->index};
                }
            }
    return best;
}

std::optional<PupilEllipse> searchCoarseToFine(const Canvas& canvas, const PupilEstimate& estimate,
                                               PupilShapes shapes) {
    const ClampedCanvas image{canvas, estimate.irisGreyLevel - 8 + 3 * estimate.irisGreyLevel / 4};
    Range radii{estimate.pupilRadiusEstimate < 32 ? 20 : 24, estimate.pupilRadiusEstimate > 36 ? 80 : 72};
    std::optional<Candidate> best =
        searchLevel(image, searchLevels[0], estimate.pupilCandidate, radii, shapes.maxStretch);
    if (!best) return std::nullopt;

    for (const SearchLevel& level : std::span(searchLevels).subspan(1)) {
        const int radius = radii.first + best->radiusIndex;
        radii = Range{radius + level.radiusReach.first, radius + level.radiusReach.last}.clippedTo(
            {shapes.minRadius, pupilRadiusRange.last});
        // A level that finds nothing keeps the radius index, though it now counts from another radius.
        best = searchLevel(image, level, best->centre, radii, shapes.maxStretch).value_or(*best);
    }
    return PupilEllipse{{best->centre, radii.first + best->radiusIndex}, best->stretch};
}

bool isDarkerThanSurround(const Canvas& canvas, Circle circle) {
    const auto bandSum = [&](Range offsets) {
        int sum = 0;
        for (int radius = circle.radius + offsets.first; radius <= circle.radius + offsets.last; ++radius)
            for (int k = belowUpperLid.first; k <= belowUpperLid.last; ++k)
                sum += canvas[circle.centre + dirTable135.offset(k, radius)];
        return sum;
    };
    const int inner = bandSum({-14, -8});
    const int outer = bandSum({7, 13});
    if (outer == 0) return inner == 0;
    return static_cast<float>(inner) / static_cast<float>(outer) <= maxPupilRingContrast;
}

}  // namespace

ResultCode searchPupilCircle(const Canvas& canvas, const PupilEstimate& estimate, PupilShapes shapes,
                             PupilEllipse& found) {
    const std::optional<PupilEllipse> best = searchCoarseToFine(canvas, estimate, shapes);
    if (!best || !pupilCentreRange.contains(best->circle.centre) || !pupilRadiusRange.contains(best->circle.radius))
        return IRIS_NO_PUPIL_CIRCLE;
    if (!isDarkerThanSurround(canvas, best->circle)) return IRIS_PUPIL_CONTRAST;
    found = *best;
    return IRIS_OK;
}

ResultCode fitPupilCircle(const Canvas& canvas, const PupilEstimate& estimate, PupilBoundary& pupil) {
    PupilEllipse ellipse;
    const ResultCode result = searchPupilCircle(canvas, estimate, {.maxStretch = 2, .minRadius = 13}, ellipse);
    if (result != IRIS_OK) return result;
    pupil.circle = ellipse.circle;
    pupil.pupilStretch = ellipse.stretch;
    return IRIS_OK;
}

}  // namespace iris
