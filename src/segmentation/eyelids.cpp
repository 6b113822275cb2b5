#include "segmentation/eyelids.h"

#include <algorithm>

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

    int rowAt(int column) const { return height + (curvature * (column - apex) * (column - apex) >> 12); }
};

struct Lid {
    Range curvatures;
    int skinOffset;  ///< rows from the curve to where the bright lid is expected
    int lineShift;   ///< rows from the best curve down to the edge of the marks
};
constexpr Lid upperLid{{1, 13}, -8, 8};
constexpr Lid lowerLid{{-13, -1}, 8, 4};

/// Flattens what is darker than the iris or much brighter, so that only the step from iris to lid scores.
/// The bounds may cross; the upper one then wins.
void clampToIrisGreys(const GreyLevels& greys, EyeCrop& crop) {
    for (uint8_t& pixel : crop.pixels)
        pixel = static_cast<uint8_t>(std::min(std::max<int>(pixel, greys.irisMedianGrey), greys.irisCeiling()));
}

int curveScore(const EyeCrop& crop, int radius, const Lid& lid, const LidCurve& curve) {
    int score = 0;
    for (int column = -radius; column <= radius; column += columnStep) {
        const Point margin = cropCentre + Point{column, curve.rowAt(column)};
        const Point skin = margin + Point{0, lid.skinOffset};
        if (EyeCrop::contains(margin) && EyeCrop::contains(skin)) score += crop[skin] - crop[margin];
    }
    return score;
}

/// The last among the best curves, moved down to the lid line. If all score below 0, a flat line stands in.
LidCurve findLid(const EyeCrop& crop, int radius, const Lid& lid, Range heights) {
    LidCurve best;
    int bestScore = 0;
    for (int curvature = lid.curvatures.first; curvature <= lid.curvatures.last; curvature += curvatureStep)
        for (int apex = apexes.first; apex <= apexes.last; apex += apexStep)
            for (int height = heights.first; height <= heights.last; height += heightStep)
                if (const int score = curveScore(crop, radius, lid, {curvature, apex, height}); score >= bestScore) {
                    bestScore = score;
                    best = {curvature, apex, height};
                }
    best.height += lid.lineShift;
    return best;
}

/// Each lid is painted from its side of the iris square to its curve, even where that lies beyond the other side.
void markLids(Canvas& canvas, Circle iris, const LidCurve& upper, const LidCurve& lower) {
    const auto paint = [&](int column, Range rows) {
        for (int row = rows.first; row <= rows.last; ++row)
            if (const Point point = iris.centre + Point{column, row}; Canvas::contains(point)) canvas[point] = white;
    };
    for (int column = -iris.radius; column < iris.radius; ++column) {
        paint(column, {-iris.radius, upper.rowAt(column)});
        paint(column, {lower.rowAt(column), iris.radius});
    }
}

}  // namespace

ResultCode locateEyelids(Canvas& canvas, Circle iris, const GreyLevels& greys, int minLidOpening, EyeCrop& eyeCrop) {
    cropEyeImage(canvas, iris.centre, 0, eyeCrop);
    clampToIrisGreys(greys, eyeCrop);
    const int reach = iris.radius + heightOvershoot;
    const LidCurve upper = findLid(eyeCrop, iris.radius, upperLid, {-reach, -1});
    const LidCurve lower = findLid(eyeCrop, iris.radius, lowerLid, {0, reach - 1});
    if ((lower.height - upper.height) * 100 < minLidOpening * iris.radius) return IRIS_LIDS_TOO_CLOSE;

    cropEyeImage(canvas, iris.centre, white, eyeCrop);
    markLids(canvas, iris, upper, lower);
    return IRIS_OK;
}

}  // namespace iris
