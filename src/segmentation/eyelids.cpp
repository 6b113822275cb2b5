#include "segmentation/eyelids.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/peak.h"
#include "segmentation/iris_boundary.h"

namespace iris {
namespace {

constexpr int curvatureStep = 3;
constexpr Range apexes{-80, 76};
constexpr int apexStep = 12;
constexpr int heightStep = 3;
constexpr int heightOvershoot = 16;  ///< rows beyond the iris
constexpr int columnStep = 8;

/// A parabola, in offsets from the iris centre.
struct LidCurve {
    int curvature = 0;  ///< Q12 rows per squared column; positive bends down on both sides
    int apex = 0;
    int height = 0;

    constexpr int rowAt(int column) const { return height + (curvature * (column - apex) * (column - apex) >> 12); }
};

struct Lid {
    Range curvatures;
    int skinOffset;  ///< rows from the curve to where the bright lid is expected
    int lineShift;   ///< rows from the best curve down to the edge of the marks
};
constexpr Lid upperLid{{1, 13}, -8, 8};
constexpr Lid lowerLid{{-13, -1}, 8, 4};

/// The most rows by which any curve leaves its height.
constexpr int maxBend = -LidCurve{lowerLid.curvatures.first, apexes.first}.rowAt(maxIrisRadius);

/// The rows of the crop about the iris, as offsets from its centre. A sample counts only if both its rows lie in them.
constexpr Range cropRows = EyeCrop::rows + -cropCentre.y;

/// The sampled columns of the crop, each as a row of this image.
using Columns = Image<EyeCrop::height, 2 * maxIrisRadius / columnStep + 1>;

/// A score for each height of one curve. 41 steps of at most 255 fit in 16 bits.
constexpr int maxHeights = 64;
using Scores = std::array<int16_t, maxHeights>;
static_assert(maxHeights * heightStep >= maxIrisRadius + heightOvershoot);

/// The step from the margin to the skin for each row of one column. The rows are dealt into three runs, so that the
/// heights of one curve read neighbouring entries.
class ColumnSteps {
public:
    /// `firstRow` is the highest that any curve reaches.
    void read(const uint8_t* column, int skinOffset, int firstRow) {
        const Range counted = cropRows.clippedTo(cropRows + -skinOffset).clippedTo(Range{0, rowCount - 1} + firstRow);
        std::array<int16_t, rowCount> steps{};
        for (int row = counted.first; row <= counted.last; ++row)
            steps[row - firstRow] =
                static_cast<int16_t>(column[cropCentre.y + row + skinOffset] - column[cropCentre.y + row]);
        for (int i = 0; i < runSize; ++i)
            for (int run = 0; run < heightStep; ++run) runs[run][i] = steps[i * heightStep + run];
    }

    /// The steps of every third row, starting so many rows below `firstRow`.
    const int16_t* from(unsigned rows) const { return &runs[rows % heightStep][rows / heightStep]; }

private:
    static constexpr int runSize = 2 * maxHeights;
    static constexpr int rowCount = runSize * heightStep;
    static_assert(maxBend / heightStep + maxHeights <= runSize);

    std::array<std::array<int16_t, runSize>, heightStep> runs;
};

int columnCount(int radius) { return 2 * radius / columnStep + 1; }

/// Flattens what is darker than the iris or much brighter, so that only the step from iris to lid scores.
/// Beyond the canvas all is dark.
void readColumns(const Canvas& canvas, Circle iris, const GreyLevels& greys, Columns& columns) {
    const auto floor = static_cast<uint8_t>(greys.irisMedianGrey);
    const auto ceiling = static_cast<uint8_t>(greys.irisCeiling());
    const Range rows = (cropRows + iris.centre.y).clippedTo(Canvas::rows);
    const int count = columnCount(iris.radius);
    columns.pixels.fill(0);
    for (int y = rows.first; y <= rows.last; ++y) {
        const uint8_t* pixels = &canvas[{iris.centre.x - iris.radius, y}];
        uint8_t* entries = &columns[{y - iris.centre.y + cropCentre.y, 0}];
        for (int i = 0; i < count; ++i) entries[i * Columns::width] = pixels[i * columnStep];
    }
    for (uint8_t& grey : columns.pixels) grey = clampGrey(grey, floor, ceiling);
}

/// The scores of a curve at its own height, counted from the first row of `steps`, and at every third one below.
Scores scoreHeights(std::span<const ColumnSteps> steps, int radius, LidCurve curve) {
    Scores sums{};
    for (int i = 0; i < columnCount(radius); ++i) {
        const int16_t* run = steps[i].from(curve.rowAt(i * columnStep - radius));
        for (int j = 0; j < maxHeights; ++j) sums[j] = static_cast<int16_t>(sums[j] + run[j]);
    }
    return sums;
}

/// The last among the best curves, moved down to the lid line. If all score below 0, a flat line stands in.
LidCurve findLid(const Columns& columns, int radius, const Lid& lid, Range heights) {
    const int count = columnCount(radius);
    const int firstRow = heights.first - (lid.curvatures.first < 0 ? maxBend : 0);
    std::array<ColumnSteps, Columns::height> steps;
    for (int i = 0; i < count; ++i) steps[i].read(columns.row(i), lid.skinOffset, firstRow);

    LidCurve best;
    int bestScore = 0;
    for (int curvature = lid.curvatures.first; curvature <= lid.curvatures.last; curvature += curvatureStep)
        for (int apex = apexes.first; apex <= apexes.last; apex += apexStep) {
            const Scores scores = scoreHeights(steps, radius, {curvature, apex, heights.first - firstRow});
            if (const auto peak = findLastPeak(scores, (heights.size() + heightStep - 1) / heightStep, bestScore)) {
                bestScore = peak->score;
                best = {curvature, apex, heights.first + peak->index * heightStep};
            }
        }
    best.height += lid.lineShift;
    return best;
}

/// Paints each column of the iris square from one curve down to the other, both included, as far as the canvas goes.
void paintBetween(Canvas& canvas, Circle iris, const LidCurve& top, const LidCurve& bottom) {
    const int width = 2 * iris.radius;
    std::array<int16_t, 2 * maxIrisRadius> firstRows, lastRows;
    Range rows{Canvas::rows.last, Canvas::rows.first};
    for (int i = 0; i < width; ++i) {
        firstRows[i] = static_cast<int16_t>(iris.centre.y + top.rowAt(i - iris.radius));
        lastRows[i] = static_cast<int16_t>(iris.centre.y + bottom.rowAt(i - iris.radius));
        rows = {std::min<int>(rows.first, firstRows[i]), std::max<int>(rows.last, lastRows[i])};
    }
    rows = rows.clippedTo(Canvas::rows);
    for (int y = rows.first; y <= rows.last; ++y) {
        uint8_t* pixels = &canvas[{iris.centre.x - iris.radius, y}];
        for (int i = 0; i < width; ++i) {
            const int16_t row = static_cast<int16_t>(y), first = firstRows[i], last = lastRows[i];
            pixels[i] |= first <= row && row <= last ? white : uint8_t{0};
        }
    }
}

}  // namespace

ResultCode locateEyelids(Canvas& canvas, Circle iris, const GreyLevels& greys, int minLidOpening, EyeCrop& eyeCrop) {
    Columns columns;
    readColumns(canvas, iris, greys, columns);
    const int reach = iris.radius + heightOvershoot;
    const LidCurve upper = findLid(columns, iris.radius, upperLid, {-reach, -1});
    const LidCurve lower = findLid(columns, iris.radius, lowerLid, {0, reach - 1});
    if ((lower.height - upper.height) * 100 < minLidOpening * iris.radius) return IRIS_LIDS_TOO_CLOSE;

    cropEyeImage(canvas, iris.centre - cropCentre, white, eyeCrop);
    // A lid is painted up to its curve even where that lies beyond the far side of the square.
    paintBetween(canvas, iris, {.height = -iris.radius}, upper);
    paintBetween(canvas, iris, lower, {.height = iris.radius});
    return IRIS_OK;
}

}  // namespace iris
