#include "segmentation/pupil_location.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/rounding.h"
#include "segmentation/focus.h"
#include "segmentation/highlight.h"

namespace iris {
namespace {

constexpr int squareStep = 4;    ///< between the squares tried, and between the samples of each
constexpr int squareReach = 32;  ///< of the search, from where it starts
constexpr int squarePositions = 2 * squareReach / squareStep + 1;
constexpr int blockRadius = 16;
constexpr int blockSamples = 64;
constexpr int maxPupilThreshold = 192;

/// Where a grey level is measured, in pixels from the pupil.
struct SampleGrid {
    Range columns;
    Range rows;
    int step;
};
constexpr SampleGrid brightLimitGrid{{-180, 176}, {-180, 176}, 4};
constexpr SampleGrid firstIrisGrid{{-110, 110}, {-80, 110}, 2};
constexpr SampleGrid finalIrisGrid{{-110, 108}, {-80, 108}, 2};

constexpr Range darkAreaReach{42, 85};
constexpr Range plausibleRadius{8, 72};
constexpr int minRadiusEstimate = 16;
constexpr int maxDiscArea = 799;
constexpr double shortPi = 3.1415926;  // Not the full value: the estimate is part of every enrolled code.

struct Square {
    Point centre;
    int sum;
};

/// Entry (x, y) is the sum of the samples above row y and left of column x of a grid.
using SummedGrid = Image<squarePositions + plausibleRadius.last / 2, squarePositions + plausibleRadius.last / 2, int>;

void sumGrid(const Canvas& canvas, Point corner, int side, SummedGrid& sums) {
    std::fill_n(sums.row(0), side + 1, 0);
    for (int y = 0; y < side; ++y) {
        int rowSum = sums[{0, y + 1}] = 0;
        for (int x = 0; x < side; ++x) {
            rowSum += canvas[corner + Point{x, y} * squareStep];
            sums[{x + 1, y + 1}] = sums[{x + 1, y}] + rowSum;
        }
    }
}

/// The darkest square of side 2 * radius near `start`, the last among equals. If none is dark enough, `start` stays.
Square findDarkestSquare(const Canvas& canvas, Point start, int radius) {
    const int side = (radius + 1) / 2;
    const Point first = start - Point{squareReach, squareReach};
    SummedGrid sums;
    sumGrid(canvas, first - Point{radius, radius}, squarePositions - 1 + side, sums);

    Square best{start, 64 * radius * radius};
    for (int y = 0; y < squarePositions; ++y)
        for (int x = 0; x < squarePositions; ++x) {
            const int sum = sums[{x + side, y + side}] - sums[{x, y + side}] - sums[{x + side, y}] + sums[{x, y}];
            if (sum <= best.sum) best = {first + Point{x, y} * squareStep, sum};
        }
    return best;
}

DarkBlock findDarkestBlock(const Canvas& canvas, Point glint) {
    const Square square = findDarkestSquare(canvas, glint, blockRadius);
    return {square.centre, square.sum / blockSamples};
}

int darkThreshold(const DarkBlock& block) { return block.mean + 6 + block.mean / 8; }

bool couldBePupil(const DarkBlock& block) {
    return darkThreshold(block) <= maxPupilThreshold && pupilCentreRange.contains(block.centre);
}

GreyDistribution levelsAbout(const Canvas& canvas, Point centre, const SampleGrid& grid) {
    return levelsOfGrid(canvas, grid.columns + centre.x, grid.rows + centre.y, grid.step);
}

/// The half side of the smallest square about the centre whose outline is all but free of dark pixels.
int findDarkAreaReach(const Canvas& canvas, Point centre, int threshold) {
    for (int reach = darkAreaReach.first; reach < darkAreaReach.last; reach += 2) {
        int dark = 0;
        for (int along = -reach; along < reach; along += 2)
            dark +=
                std::min({canvas[centre + Point{along, -reach}], canvas[centre + Point{along, reach}],
                          canvas[centre + Point{-reach, along}], canvas[centre + Point{reach, along}]}) <= threshold;
        if (dark < reach / 32) return reach;
    }
    return darkAreaReach.last;
}

/// A small dark area is taken for a disc, a larger one for a square.
int estimateRadius(const Canvas& canvas, Point centre, int threshold) {
    const int reach = findDarkAreaReach(canvas, centre, threshold);
    int area = 0;
    for (int y = centre.y - reach; y <= centre.y + reach; ++y) {
        const uint8_t* row = &canvas[{centre.x - reach, y}];
        uint8_t dark = 0;  // A row has at most 171 pixels.
        for (int x = 0; x <= 2 * reach; ++x)
            dark = static_cast<uint8_t>(dark + (row[x] <= static_cast<uint8_t>(threshold)));
        area += dark;
    }
    const int quarter = area / 4;
    return roundHalfUp(std::sqrt(area <= maxDiscArea ? area / shortPi : quarter));
}

/// Finds the highlight and judges the image about it.
ResultCode locateGlint(const Canvas& canvas, const SearchWindow& window, const PupilLimits& limits,
                       PupilEstimate& estimate) {
    const std::optional<Point> glint = findBrightSpot(canvas, window);
    if (!glint) return IRIS_NO_BRIGHT_SPOT;
    estimate.glintCandidate = *glint;
    estimate.eyeFocus = measureEyeFocus(canvas, *glint);
    if (estimate.eyeFocus < limits.minFocus) return IRIS_EYE_BLURRED;
    estimate.highlightIsotropy = measureHighlightIsotropy(canvas, *glint);
    if (estimate.highlightIsotropy < limits.minIsotropy) return IRIS_HIGHLIGHT_STREAKED;
    return IRIS_OK;
}

}  // namespace

ResultCode locatePupil(Canvas& canvas, const SearchWindow& searchWindow, const PupilLimits& limits,
                       ReflectionSpots& reflectionSpots, PupilEstimate& estimate) {
    if (const ResultCode result = locateGlint(canvas, searchWindow, limits, estimate); result != IRIS_OK) return result;

    const DarkBlock rough = findDarkestBlock(canvas, estimate.glintCandidate);
    if (!couldBePupil(rough)) return IRIS_NO_DARK_PUPIL;
    estimate.brightGreyLimit =
        levelsAbout(canvas, rough.centre, brightLimitGrid).above(darkThreshold(rough)).sevenEighths();
    const int irisLevel = levelsAbout(canvas, rough.centre, firstIrisGrid)
                              .between(darkThreshold(rough), estimate.brightGreyLimit)
                              .median();
    fillReflections(canvas, rough, irisLevel, reflectionSpots);

    const DarkBlock block = findDarkestBlock(canvas, estimate.glintCandidate);
    if (!couldBePupil(block)) return IRIS_NO_DARK_PUPIL_FILLED;
    estimate.pupilThreshold = darkThreshold(block);

    const int radius = estimateRadius(canvas, block.centre, estimate.pupilThreshold);
    if (!plausibleRadius.contains(radius)) return IRIS_PUPIL_SIZE;
    estimate.pupilRadiusEstimate = std::max(radius, minRadiusEstimate);

    estimate.pupilCandidate = findDarkestSquare(canvas, block.centre, estimate.pupilRadiusEstimate).centre;
    if (!pupilCentreRange.contains(estimate.pupilCandidate)) return IRIS_PUPIL_AT_EDGE;
    estimate.irisGreyLevel = levelsAbout(canvas, estimate.pupilCandidate, finalIrisGrid)
                                 .between(estimate.pupilThreshold, estimate.brightGreyLimit)
                                 .median();
    return IRIS_OK;
}

}  // namespace iris
