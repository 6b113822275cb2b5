#include "segmentation/reflections.h"

#include <optional>

namespace iris {
namespace {

constexpr int regionReach = 160;
constexpr Range regionLimits{32, 688};

// A pixel is compared with the mean of 32 samples on the square about it.
constexpr int surroundReach = 24;
constexpr int surroundStep = 6;
constexpr int surroundSamples = 32;
constexpr int minSpotExcess = 74;  ///< grey levels, before the iris level adds its sixteenth

constexpr size_t restartAbove = 8000;

struct Fill {
    int x;
    uint8_t grey;
};

int surroundSum(const Canvas& canvas, Point point) {
    int sum = 0;
    for (int along = -surroundReach; along < surroundReach; along += surroundStep)
        sum += canvas[point + Point{along, -surroundReach}] + canvas[point + Point{along, surroundReach}] +
               canvas[point + Point{-surroundReach, along}] + canvas[point + Point{surroundReach, along}];
    return sum;
}

/// Covers a spot and both its neighbours with a blend of the six pixels that lie outward of it and the pupil's grey.
Fill fillSpot(uint8_t* row, int x, int outward, int pupilGrey) {
    int sum = 2 * pupilGrey;
    for (int distance = 3; distance <= 8; ++distance) sum += row[x + outward * distance];
    const auto grey = static_cast<uint8_t>(sum / 8);
    row[x - 1] = row[x] = row[x + 1] = grey;
    return {x, grey};
}

/// Eases a fill into the four pixels on one side of it.
void addRamp(uint8_t* row, int y, Fill fill, int side, ReflectionSpots& spots) {
    const auto outer = static_cast<uint8_t>((row[fill.x + 4 * side] + fill.grey) / 2);
    const auto inner = static_cast<uint8_t>((outer + fill.grey) / 2);
    for (int distance = 1; distance <= 4; ++distance) {
        row[fill.x + distance * side] = distance <= 2 ? inner : outer;
        spots.add({fill.x + distance * side, y});
    }
}

/// Works from `start` towards the block's column. Each test sees the fills made before it.
void fillHalfRow(Canvas& canvas, Point start, const DarkBlock& block, int threshold, ReflectionSpots& spots) {
    const int inward = start.x < block.centre.x ? 1 : -1;
    uint8_t* row = canvas.row(start.y);
    std::optional<Fill> first;
    Fill last{};
    for (int x = start.x; x != block.centre.x; x += inward) {
        if (surroundSamples * row[x] - surroundSum(canvas, {x, start.y}) < threshold) continue;
        spots.add({x, start.y});
        last = fillSpot(row, x, -inward, block.mean);
        if (!first) first = last;
    }
    if (!first) return;
    addRamp(row, start.y, inward > 0 ? *first : last, -1, spots);
    addRamp(row, start.y, inward > 0 ? last : *first, +1, spots);
}

}  // namespace

void fillReflections(Canvas& canvas, const DarkBlock& block, int irisLevel, ReflectionSpots& reflectionSpots) {
    const Range columns = around(block.centre.x, regionReach).clippedTo(regionLimits);
    const Range rows = around(block.centre.y, regionReach).clippedTo(regionLimits);
    const int threshold = (irisLevel / 16 + minSpotExcess) * surroundSamples;

    reflectionSpots.clear();
    for (int y = rows.last; y > rows.first; --y) {
        fillHalfRow(canvas, {columns.first, y}, block, threshold, reflectionSpots);
        fillHalfRow(canvas, {columns.last, y}, block, threshold, reflectionSpots);
        // A crowded list forgets the rows below. Enrolled codes depend on it.
        if (reflectionSpots.entries().size() > restartAbove) reflectionSpots.clear();
    }
}

}  // namespace iris
