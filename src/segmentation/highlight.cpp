#include "segmentation/highlight.h"

#include <algorithm>
#include <array>

#include "common/peak.h"
#include "common/rounding.h"

namespace iris {
namespace {

constexpr int spotStep = 4;
constexpr int surroundReach = 5;  ///< steps
constexpr int minSpotScore = 128;
constexpr int maxCandidates = pupilCentreRange.size() / spotStep;  ///< in a row or column

constexpr int isotropyReach = 28;

/// Pairs of perpendicular directions, as offsets to the border of a 5 x 5 square.
constexpr std::array<std::array<Point, 2>, 4> crosses{{
    {{{0, -2}, {-2, 0}}},
    {{{2, -2}, {-2, -2}}},
    {{{2, -1}, {-1, -2}}},
    {{{1, -2}, {-2, -1}}},
}};
using CrossEnergies = std::array<std::array<int, 2>, crosses.size()>;

/// Every fourth pixel of every fourth row: the candidates, and a margin that holds their surrounds.
using SpotGrid = Image<maxCandidates + 2 * surroundReach, maxCandidates + 2 * surroundReach, int16_t>;
using SpotScores = std::array<int16_t, maxCandidates>;

/// How many candidates lie from `first` up to but excluding `end`.
int countCandidates(int first, int end) { return first < end ? (end - first + spotStep - 1) / spotStep : 0; }

void readSpotGrid(const Canvas& canvas, Point firstCandidate, Point candidates, SpotGrid& grid) {
    const Point corner = firstCandidate - Point{surroundReach, surroundReach} * spotStep;
    for (int y = 0; y < candidates.y + 2 * surroundReach; ++y) {
        const uint8_t* pixels = &canvas[corner + Point{0, y * spotStep}];
        int16_t* samples = grid.row(y);
        for (int x = 0; x < candidates.x + 2 * surroundReach; ++x) samples[x] = pixels[x * spotStep];
    }
}

/// Fifty times each candidate less the sides of the square about it, the bottom side three times over.
/// That lies within -15,300..12,750, and so fits in 16 bits.
SpotScores scoreRow(const SpotGrid& grid, int row, int candidates) {
    constexpr int side = 2 * surroundReach;
    const int16_t* top = grid.row(row);
    std::array<int16_t, SpotGrid::width> topAndBottom, downward;
    for (int x = 0; x < candidates + side; ++x) {
        topAndBottom[x] = static_cast<int16_t>(top[x] + 3 * top[side * SpotGrid::width + x]);
        int sum = 0;
        for (int y = 0; y < side; ++y) sum += top[y * SpotGrid::width + x];
        downward[x] = static_cast<int16_t>(sum);
    }
    SpotScores scores;
    for (int x = 0; x < candidates; ++x) {
        int surround = downward[x] + downward[x + side];
        for (int i = 0; i < side; ++i) surround += topAndBottom[x + i];
        scores[x] = static_cast<int16_t>(50 * top[surroundReach * SpotGrid::width + surroundReach + x] - surround);
    }
    return scores;
}

void addEnergies(const Canvas& canvas, Point pixel, CrossEnergies& energies) {
    const auto squaredStep = [&](Point neighbour) {
        const int step = canvas[neighbour] - canvas[pixel];
        return step * step;
    };
    for (size_t cross = 0; cross < crosses.size(); ++cross)
        for (size_t arm = 0; arm < 2; ++arm)
            energies[cross][arm] += squaredStep(pixel + crosses[cross][arm]) + squaredStep(pixel - crosses[cross][arm]);
}

/// The score of the most lopsided cross. One without energy is passed over, unless it is the first.
int isotropyScore(const CrossEnergies& energies) {
    if (energies[0] == std::array{0, 0}) return undefinedIsotropy;
    float leastRatio = 1;
    for (const auto& arms : energies) {
        const auto [weaker, stronger] = std::minmax(arms[0], arms[1]);
        if (stronger > 0) leastRatio = std::min(leastRatio, static_cast<float>(weaker) / static_cast<float>(stronger));
    }
    return roundHalfUp(leastRatio * 100.0F);
}

}  // namespace

std::optional<Point> findBrightSpot(const Canvas& canvas, const SearchWindow& window) {
    const auto [low, high] = pupilCentreRange;
    const Point first{std::max(window.x0, low), std::max(window.y0, low)};
    const Point candidates{countCandidates(first.x, std::min(window.x1, high)),
                           countCandidates(first.y, std::min(window.y1, high))};
    if (candidates.x == 0 || candidates.y == 0) return std::nullopt;
    SpotGrid grid;
    readSpotGrid(canvas, first, candidates, grid);

    std::optional<Point> best;
    int bestScore = minSpotScore;
    for (int row = 0; row < candidates.y; ++row)
        if (const auto peak = findLastPeak(scoreRow(grid, row, candidates.x), candidates.x, bestScore)) {
            bestScore = peak->score;
            best = first + Point{peak->index, row} * spotStep;
        }
    return best;
}

int measureHighlightIsotropy(const Canvas& canvas, Point glint) {
    const Range columns = around(glint.x, isotropyReach);
    const Range rows = around(glint.y, isotropyReach);
    const GreyDistribution levels = levelsOfGrid(canvas, columns, rows, 1);
    const int threshold = (levels.median() + levels.highest()) / 2;

    CrossEnergies energies{};
    for (int y = rows.first; y <= rows.last; ++y)
        for (int x = columns.first; x <= columns.last; ++x)
            if (canvas[{x, y}] >= threshold) addEnergies(canvas, {x, y}, energies);
    return isotropyScore(energies);
}

}  // namespace iris
