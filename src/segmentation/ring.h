#pragma once

#include <array>

namespace iris {

inline constexpr int directionCount = 512;

/// One value for each direction. Any index is allowed: it wraps round the full turn.
template <class Value>
struct Ring {
    std::array<Value, directionCount> values;

    constexpr Value& operator[](int direction) { return values[direction & (directionCount - 1)]; }
    constexpr const Value& operator[](int direction) const { return values[direction & (directionCount - 1)]; }

    constexpr int sum(int first, int last) const {
        int total = 0;
        for (int k = first; k <= last; ++k) total += (*this)[k];
        return total;
    }
};

}  // namespace iris
