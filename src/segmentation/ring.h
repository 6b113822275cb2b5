#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "common/rounding.h"

namespace iris {

inline constexpr int directionCount = 512;

/// One value for each direction. Any index is allowed: it wraps round the full turn.
template <class Value>
struct Ring {
    alignas(16) std::array<Value, directionCount> values;

    constexpr Value& operator[](int direction) { return values[direction & (directionCount - 1)]; }
    constexpr const Value& operator[](int direction) const { return values[direction & (directionCount - 1)]; }

    /// Entry k of the result is entry k + `steps` of this ring.
    Ring turned(int steps) const {
        Ring result;
        std::rotate_copy(values.begin(), values.begin() + (steps & (directionCount - 1)), values.end(),
                         result.values.begin());
        return result;
    }

    Value least() const {
        return std::accumulate(values.begin(), values.end(), values[0],
                               [](Value a, Value b) { return std::min(a, b); });
    }
    Value greatest() const {
        return std::accumulate(values.begin(), values.end(), values[0],
                               [](Value a, Value b) { return std::max(a, b); });
    }

    int sum(int first, int count) const {
        int total = 0;
        for (int k = first; k < first + count; ++k) total += (*this)[k];
        return total;
    }
};

/// Entry k is the sum of `Count` entries, `Stride` apart, from entry k + `first` on. The sums must fit in 16 bits.
template <int Count, int Stride = 1, class Value>
Ring<int16_t> windowSums(const Ring<Value>& ring, int first) {
    // Laid out straight, the windows are sums of a few shared groups of four.
    constexpr int reach = roundUp(Count * Stride, 16);  // in whole vectors
    const Ring<Value> turned = ring.turned(first);
    std::array<int16_t, directionCount + reach + 3 * Stride> line;
    std::copy(turned.values.begin(), turned.values.end(), line.begin());
    std::copy_n(turned.values.begin(), line.size() - directionCount, line.begin() + directionCount);

    std::array<int16_t, directionCount + reach> fours;
    for (size_t k = 0; k < fours.size(); ++k)
        fours[k] = static_cast<int16_t>(line[k] + line[k + Stride] + line[k + 2 * Stride] + line[k + 3 * Stride]);

    Ring<int16_t> sums;
    for (int k = 0; k < directionCount; ++k) {
        int sum = 0;
        for (int i = 0; i + 4 <= Count; i += 4) sum += fours[k + i * Stride];
        for (int i = Count / 4 * 4; i < Count; ++i) sum += line[k + i * Stride];
        sums.values[k] = static_cast<int16_t>(sum);
    }
    return sums;
}

}  // namespace iris
