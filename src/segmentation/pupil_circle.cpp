#include "segmentation/pupil_circle.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "segmentation/directions.h"
#include "segmentation/radial_edge.h"
#include "segmentation/ring_samples.h"

namespace iris {
namespace {

constexpr Range pupilRadiusRange{16, maxPupilCircleRadius};
constexpr int gridSide = 11;  ///< each level tries so many centres by so many

constexpr Range innerBand{-14, -8};  ///< pixels from the circle
constexpr Range outerBand{7, 13};
constexpr float maxPupilRingContrast = 0.9F;

/// The steps of every third direction, but for those about straight up, where the lid may hang.
struct RingDirections {
    static constexpr int maxCount = 144;
    int count = 0;
    std::array<int16_t, maxCount> dx{}, dy{};

    static constexpr RingDirections without(Range skipped) {
        RingDirections ring;
        for (int k = 0; k < directionCount; k += 3)
            if (!skipped.contains(k)) {
                ring.dx[ring.count] = dirTable135.dx[k];
                ring.dy[ring.count++] = dirTable135.dy[k];
            }
        return ring;
    }
};

struct SearchLevel {
    int stepShift;      ///< the centres lie 1 << stepShift pixels apart
    Range radiusReach;  ///< about the radius of the level before
    int gap;
    RingDirections directions;
    SmoothingKernel kernel;
};
constexpr std::array<SearchLevel, 3> searchLevels{{
    {2, {}, 7, RingDirections::without({384, 511}), circleSearchKernels[0]},
    {1, {-7, 14}, 3, RingDirections::without({384, 511}), circleSearchKernels[1]},
    {0, {-3, 6}, 3, RingDirections::without({408, 488}), circleSearchKernels[2]},
}};

struct Candidate {
    Point centre;
    int stretch;
    int radiusIndex;
};

/// The estimate only nudges the ends of the first level's range.
Range coarseRadii(int estimate) { return {estimate < 32 ? 20 : 24, estimate > 36 ? 80 : 72}; }

int clampLevelAbove(int irisGrey) { return irisGrey + 3 * irisGrey / 4 - 8; }

int stretched(int radius, int stretch) { return radius + ((stretch * radius + 8) >> 4); }

/// The pixels that one level reads, with everything much brighter than the iris cut down so that lids and white do not
/// attract the search. The columns of each row are dealt into as many runs as the centres are pixels apart, so that a
/// row of centres reads neighbouring bytes.
class SearchArea {
public:
    /// `reach` is that of the largest ring.
    SearchArea(const Canvas& canvas, Point firstCentre, Point reach, int stepShift, int clampLevel)
        : reach(reach), stepShift(stepShift) {
        const int span = (gridSide - 1) << stepShift;
        const int width = roundUp(2 * reach.x + span + 1, runLength);  // in whole vectors
        // A negative level wraps round to a bright grey that replaces every pixel. Enrolled codes depend on it.
        const auto ceiling = static_cast<uint8_t>(std::min<int>(clampLevel, white));
        const uint8_t floor = clampLevel < 0 ? ceiling : 0;
        const auto deal = stepShift == 2 ? dealRow<4> : stepShift == 1 ? dealRow<2> : dealRow<1>;
        std::array<uint8_t, Pixels::width> row{};
        for (int y = 0; y <= 2 * reach.y + span; ++y) {
            const uint8_t* source = &canvas[firstCentre - reach + Point{0, y}];
            for (int x = 0; x < width; ++x) row[x] = clampGrey(source[x], floor, ceiling);
            deal(row.data(), pixels.row(y));
        }
    }

    void addRing(const RingDirections& directions, int radius, int verticalRadius, RingSums& sums) const {
        std::array<int32_t, RingDirections::maxCount> offsets;
        for (int i = 0; i < directions.count; ++i)
            offsets[i] = indexOf(
                reach + Point{scaleStep(directions.dx[i], radius), scaleStep(directions.dy[i], verticalRadius)});
        sums.addRing(pixels.row(0), {1, Pixels::width << stepShift}, std::span(offsets).first(directions.count));
    }

private:
    /// Holds rings of 86 x 97 pixels, and of 80 x 90 at the coarsest level, with room to read past the last centre.
    using Pixels = Image<256, 222>;

    /// Where a pixel has been dealt to. The image has fewer than 65,536 bytes, and 16-bit indices vectorise better.
    uint16_t indexOf(Point point) const {
        const auto x = static_cast<uint16_t>(point.x);
        const int run = x & ((1 << stepShift) - 1);
        return static_cast<uint16_t>(point.y * Pixels::width + run * (Pixels::width >> stepShift) + (x >> stepShift));
    }

    template <int Runs>
    static void dealRow(const uint8_t* __restrict row, uint8_t* __restrict runs) {
        for (int i = 0; i < Pixels::width / Runs; ++i)
            for (int run = 0; run < Runs; ++run) runs[run * Pixels::width / Runs + i] = row[i * Runs + run];
    }

    Point reach;
    int stepShift;
    Pixels pixels;
};

/// Among equals the last centre wins, and there the greatest stretch.
std::optional<Candidate> searchLevel(const Canvas& canvas, int clampLevel, const SearchLevel& level, Point middle,
                                     Range radii, int maxStretch) {
    if (radii.size() <= level.gap) return std::nullopt;
    const int step = 1 << level.stepShift;
    const Point firstCentre = middle - Point{gridSide / 2, gridSide / 2} * step;
    const SearchArea area(canvas, firstCentre, {radii.last, stretched(radii.last, maxStretch)}, level.stepShift,
                          clampLevel);

    std::optional<Candidate> best;
    RadialEdge bestEdge{};
    for (int stretch = 0; stretch <= maxStretch; ++stretch) {
        RingSums sums({gridSide, gridSide});
        for (int radius = radii.first; radius <= radii.last; ++radius)
            area.addRing(level.directions, radius, stretched(radius, stretch), sums);
        const std::optional<RadialEdge> edge = sums.findEdge(level.gap, level.kernel, bestEdge.score);
        if (!edge || (edge->score == bestEdge.score && edge->centre < bestEdge.centre)) continue;
        bestEdge = *edge;
        best = {firstCentre + sums.placeOf(edge->centre) * step, stretch, edge->radiusIndex};
    }
    return best;
}

std::optional<PupilEllipse> searchCoarseToFine(const Canvas& canvas, const PupilEstimate& estimate,
                                               PupilShapes shapes) {
    const int clampLevel = clampLevelAbove(estimate.irisGreyLevel);
    Range radii = coarseRadii(estimate.pupilRadiusEstimate);
    std::optional<Candidate> best =
        searchLevel(canvas, clampLevel, searchLevels[0], estimate.pupilCandidate, radii, shapes.maxStretch);
    if (!best) return std::nullopt;

    for (const SearchLevel& level : std::span(searchLevels).subspan(1)) {
        radii = (level.radiusReach + (radii.first + best->radiusIndex))
                    .clippedTo({shapes.minRadius, pupilRadiusRange.last});
        // A level that finds nothing keeps the radius index, though it now counts from another radius.
        best = searchLevel(canvas, clampLevel, level, best->centre, radii, shapes.maxStretch).value_or(*best);
    }
    return PupilEllipse{{best->centre, radii.first + best->radiusIndex}, best->stretch};
}

bool isDarkerThanSurround(const Canvas& canvas, Circle circle) {
    const int inner = sumOfBand(canvas, dirTable135, circle.centre, innerBand + circle.radius, belowUpperLid);
    const int outer = sumOfBand(canvas, dirTable135, circle.centre, outerBand + circle.radius, belowUpperLid);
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
