/*
 * Small value types for integer pixel geometry, usable at compile time. A range holds both of its
 * ends and applies to either axis, so testing a point or circle against it means testing a square.
 */
#pragma once

namespace iris {

/// A pixel position or an offset. Rows grow downward.
struct Point {
    int x = 0;
    int y = 0;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator*(int factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Point&) const = default;
    constexpr int squaredLength() const { return x * x + y * y; }
};

struct Circle {
    Point centre;
    int radius = 0;
};

/// The integers from `first` to `last`, both included.
struct Range {
    int first = 0;
    // The default range is empty: its size is 0 and it contains nothing.
    int last = -1;

    constexpr int size() const { return last - first + 1; }
    constexpr bool contains(int value) const { return first <= value && value <= last; }
    constexpr bool contains(Point point) const { return contains(point.x) && contains(point.y); }
    constexpr bool contains(Circle circle) const {
        // The whole circle must fit, so the range shrinks by the radius at both ends. In 0 to 99 a
        // radius of 10 allows centre coordinates from 10 to 89.
        return Range{first + circle.radius, last - circle.radius}.contains(circle.centre);
    }
    constexpr Range operator+(int shift) const { return {first + shift, last + shift}; }
    constexpr Range clippedTo(Range limits) const {
        return {first > limits.first ? first : limits.first, last < limits.last ? last : limits.last};
    }
};

constexpr Range around(int middle, int reach) { return {middle - reach, middle + reach}; }

}  // namespace iris
