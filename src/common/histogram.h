#pragma once

#include <algorithm>
#include <array>

#include "common/geometry.h"

namespace iris {

/// The samples of a histogram that lie in a range of levels.
template <int LevelCount>
class Levels {
public:
    /// Entry n is the number of samples below level n.
    using Cumulative = std::array<int, LevelCount + 1>;

    explicit Levels(const Cumulative& countBelow, Range range = {0, LevelCount - 1})
        : countBelow(countBelow), range(range) {}

    Levels above(int level) const { return Levels(countBelow, range.clippedTo({level + 1, range.last})); }
    Levels below(int level) const { return Levels(countBelow, range.clippedTo({range.first, level - 1})); }
    Levels atLeast(int level) const { return above(level - 1); }
    Levels atMost(int level) const { return below(level + 1); }
    /// Both bounds are excluded.
    Levels between(int low, int high) const { return above(low).below(high); }

    int lowerQuartile() const { return levelAtEighths(2); }
    int median() const { return levelAtEighths(4); }
    int upperQuartile() const { return levelAtEighths(6); }
    int sevenEighths() const { return levelAtEighths(7); }
    int highest() const { return levelAtEighths(8); }

private:
    /// The least level whose cumulative count reaches the share, rounded down. A share of nothing is reached at
    /// level 0, even where the range starts higher.
    int levelAtEighths(int eighths) const {
        if (range.size() <= 0) return 0;
        const int skipped = countBelow[range.first];
        const int share = (countBelow[range.last + 1] - skipped) * eighths / 8;
        if (share == 0) return 0;
        return static_cast<int>(std::lower_bound(countBelow.begin(), countBelow.end(), skipped + share) -
                                countBelow.begin()) -
               1;
    }

    Cumulative countBelow;
    Range range;
};

/// Neighbouring samples are often equal. `addEach` takes the banks in turn, so that none waits for the last one's
/// count.
template <int LevelCount = 256, int BankCount = 4>
class Histogram {
public:
    void add(int level) { ++banks[0][level]; }

    /// Counts `levelOf(0)` to `levelOf(count - 1)`.
    void addEach(int count, auto levelOf) {
        int i = 0;
        for (; i + BankCount <= count; i += BankCount)
            for (int bank = 0; bank < BankCount; ++bank) ++banks[bank][levelOf(i + bank)];
        for (; i < count; ++i) add(levelOf(i));
    }

    Levels<LevelCount> levels() const {
        typename Levels<LevelCount>::Cumulative countBelow;
        int total = countBelow[0] = 0;
        for (int level = 0; level < LevelCount; ++level) {
            for (const auto& bank : banks) total += bank[level];
            countBelow[level + 1] = total;
        }
        return Levels<LevelCount>(countBelow);
    }

private:
    std::array<std::array<int, LevelCount>, BankCount> banks{};
};

using GreyDistribution = Levels<256>;

}  // namespace iris
