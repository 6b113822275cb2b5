#include "segmentation/reflections.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>
#include <optional>

#include "common/rounding.h"

namespace iris {
namespace {

constexpr int regionReach = 160;
constexpr Range regionLimits{32, 688};

// A pixel is compared with the mean of 32 samples on the square about it.
constexpr int surroundReach = 24;
constexpr int surroundStep = 6;
constexpr int surroundSamples = 32;
constexpr int minSpotExcess = 74;  ///< grey levels, before the iris level adds its sixteenth

constexpr int roughMeanSlack = 3;  ///< grey levels
constexpr int chunkSize = 32;      ///< pixels that are passed over at once

constexpr size_t restartAbove = 8000;

using SpotFloors = std::array<uint8_t, Canvas::width>;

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

uint8_t average(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) / 2); }

/// The mean of eight values, too high by at most 1.5.
uint8_t roughMean(auto at) {
    return average(average(average(at(0), at(1)), average(at(2), at(3))),
                   average(average(at(4), at(5)), average(at(6), at(7))));
}

/// For each column of a row, a grey that every spot reaches. It comes from a rough mean of the surround, which is too
/// high by at most 2.5 and takes the two samples in the row itself as 0, so that filling the row cannot spoil it.
SpotFloors findSpotFloors(const Canvas& canvas, Range columns, int y, int minExcess) {
    constexpr int side = 2 * surroundReach;
    constexpr int ownRow = surroundReach / surroundStep;
    const int count = roundUp(columns.size(), 16);  // in whole vectors
    const uint8_t* top = &canvas[{columns.first - surroundReach, y - surroundReach}];
    std::array<uint8_t, Canvas::width> topAndBottom, downward;
    for (int x = 0; x < count + side; ++x) {
        topAndBottom[x] = average(top[x], top[side * Canvas::width + x]);
        downward[x] =
            roughMean([&](int i) { return i == ownRow ? uint8_t{0} : top[i * surroundStep * Canvas::width + x]; });
    }
    const auto margin = static_cast<uint8_t>(minExcess - roughMeanSlack);
    const auto headroom = static_cast<uint8_t>(white - margin);
    SpotFloors floors;
    for (int x = 0; x < count; ++x) {
        const uint8_t mean = average(roughMean([&](int i) { return topAndBottom[x + i * surroundStep]; }),
                                     average(downward[x], downward[x + side]));
        floors[columns.first + x] = static_cast<uint8_t>(std::min(mean, headroom) + margin);
    }
    return floors;
}

/// Testing the answers word by word is quicker than folding a vector of them.
bool reachesAnyFloor(const uint8_t* chunk, const uint8_t* floors) {
    std::array<uint8_t, chunkSize> reached;
    for (int x = 0; x < chunkSize; ++x) reached[x] = chunk[x] >= floors[x];
    const auto words = std::bit_cast<std::array<uint64_t, chunkSize / 8>>(reached);
    return std::accumulate(words.begin(), words.end(), uint64_t{0}, std::bit_or()) != 0;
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
void fillHalfRow(Canvas& canvas, Point start, const DarkBlock& block, int minExcess, const SpotFloors& floors,
                 ReflectionSpots& spots) {
    const int inward = start.x < block.centre.x ? 1 : -1;
    uint8_t* row = canvas.row(start.y);
    std::optional<Fill> first;
    Fill last{};
    for (int x = start.x; x != block.centre.x;) {
        const int end = x + inward * std::min(chunkSize, (block.centre.x - x) * inward);
        const int left = inward > 0 ? x : x - chunkSize + 1;
        if (!reachesAnyFloor(row + left, &floors[left])) x = end;
        for (; x != end; x += inward) {
            if (row[x] < floors[x] || surroundSamples * (row[x] - minExcess) < surroundSum(canvas, {x, start.y}))
                continue;
            spots.add({x, start.y});
            last = fillSpot(row, x, -inward, block.mean);
            if (!first) first = last;
        }
    }
    if (!first) return;
    addRamp(row, start.y, inward > 0 ? *first : last, -1, spots);
    addRamp(row, start.y, inward > 0 ? last : *first, +1, spots);
}

}  // namespace

void fillReflections(Canvas& canvas, const DarkBlock& block, int irisLevel, ReflectionSpots& reflectionSpots) {
    const Range columns = around(block.centre.x, regionReach).clippedTo(regionLimits);
    const Range rows = around(block.centre.y, regionReach).clippedTo(regionLimits);
    const int minExcess = minSpotExcess + irisLevel / 16;

    reflectionSpots.clear();
    for (int y = rows.last; y > rows.first; --y) {
        const SpotFloors floors = findSpotFloors(canvas, columns, y, minExcess);
        fillHalfRow(canvas, {columns.first, y}, block, minExcess, floors, reflectionSpots);
        fillHalfRow(canvas, {columns.last, y}, block, minExcess, floors, reflectionSpots);
        // A crowded list forgets the rows below. Enrolled codes depend on it.
        if (reflectionSpots.entries().size() > restartAbove) reflectionSpots.clear();
    }
}

}  // namespace iris
