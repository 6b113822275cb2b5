#pragma once

#include <array>
#include <numeric>
#include <span>

#include "common/geometry.h"

namespace iris {

/// The counted samples of a histogram that lie in a range of levels. It borrows the histogram's counters.
class Levels {
public:
    Levels(std::span<const int> counts, Range range) : counts(counts), range(range) {}

    Levels above(int level) const { return {counts, range.clippedTo({level + 1, range.last})}; }
    Levels below(int level) const { return {counts, range.clippedTo({range.first, level - 1})}; }
    Levels atLeast(int level) const { return above(level - 1); }
    Levels atMost(int level) const { return below(level + 1); }
    /// Both bounds are excluded.
    Levels between(int low, int high) const { return above(low).below(high); }

    int lowerQuartile() const { return levelAtEighths(2); }
    int median() const { return levelAtEighths(4); }
    int upperQuartile() const { return levelAtEighths(6); }
    int sevenEighths() const { return levelAtEighths(7); }

private:
    /// The least level whose cumulative count reaches the share, rounded down. A share of nothing is reached at
    /// level 0, even where the range starts higher.
    int levelAtEighths(int eighths) const {
        if (range.size() <= 0) return 0;
        const std::span<const int> counted = counts.subspan(range.first, range.size());
        int missing = std::accumulate(counted.begin(), counted.end(), 0) * eighths / 8;
        if (missing == 0) return 0;
        int level = range.first;
        while ((missing -= counts[level]) > 0) ++level;
        return level;
    }

    std::span<const int> counts;
    Range range;
};

template <int LevelCount = 256>
class Histogram {
public:
    void add(int level) { ++counts[level]; }
    Levels levels() const { return {counts, {0, LevelCount - 1}}; }

private:
    std::array<int, LevelCount> counts{};
};

}  // namespace iris
