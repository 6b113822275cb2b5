#include "segmentation/highlight.h"

#include <algorithm>
#include <array>

#include "common/rounding.h"

namespace iris {
namespace {

constexpr int spotStep = 4;
constexpr int surroundReach = 20;
constexpr int minSpotScore = 256;

constexpr int isotropyReach = 28;

/// Pairs of perpendicular directions, as offsets to the border of a 5 x 5 square.
constexpr std::array<std::array<Point, 2>, 4> crosses{{
    {{{0, -2}, {-2, 0}}},
    {{{2, -2}, {-2, -2}}},
    {{{2, -1}, {-1, -2}}},
    {{{1, -2}, {-2, -1}}},
}};
using CrossEnergies = std::array<std::array<int, 2>, crosses.size()>;

int spotScore(const Canvas& canvas, Point point) {
    int surround = 0;
    for (int along = -surroundReach; along < surroundReach; along += spotStep)
        surround += canvas[point + Point{along, -surroundReach}] + 3 * canvas[point + Point{along, surroundReach}] +
                    canvas[point + Point{-surroundReach, along}] + canvas[point + Point{surroundReach, along}];
    return 100 * canvas[point] - 2 * surround;
}

/// Halfway from the median of the window to its brightest pixel.
int brightThreshold(const Canvas& canvas, Range columns, Range rows) {
    uint8_t brightest = 0;
    for (int y = rows.first; y <= rows.last; ++y)
        for (int x = columns.first; x <= columns.last; ++x) brightest = std::max(brightest, canvas[{x, y}]);
    return (brightest + histogramOfGrid(canvas, columns, rows, 1).levels().median()) / 2;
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
    std::optional<Point> best;
    int bestScore = minSpotScore;
    for (int y = std::max(window.y0, low); y < std::min(window.y1, high); y += spotStep)
        for (int x = std::max(window.x0, low); x < std::min(window.x1, high); x += spotStep)
            if (const int score = spotScore(canvas, {x, y}); score >= bestScore) {
                bestScore = score;
                best = Point{x, y};
            }
    return best;
}

int measureHighlightIsotropy(const Canvas& canvas, Point glint) {
    const Range columns = around(glint.x, isotropyReach);
    const Range rows = around(glint.y, isotropyReach);
    const int threshold = brightThreshold(canvas, columns, rows);

    CrossEnergies energies{};
    for (int y = rows.first; y <= rows.last; ++y)
        for (int x = columns.first; x <= columns.last; ++x)
            if (canvas[{x, y}] >= threshold) addEnergies(canvas, {x, y}, energies);
    return isotropyScore(energies);
}

}  // namespace iris
