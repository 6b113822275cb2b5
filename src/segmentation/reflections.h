#pragma once

#include <array>
#include <span>

#include "segmentation/canvas.h"

namespace iris {

/// The canvas pixels that were filled in, for the contour to avoid.
class ReflectionSpots {
public:
    static constexpr int capacity = 8100;

    std::span<const Point> entries() const { return std::span(points).first(count); }
    void clear() { count = 0; }
    /// A full list drops the entry.
    void add(Point spot) {
        if (count < capacity) points[count++] = spot;
    }

private:
    std::array<Point, capacity> points;
    int count = 0;
};

/// The darkest patch near the highlight: a first guess at the pupil.
struct DarkBlock {
    Point centre;
    int mean;
};

/// Paints over the small bright spots within 160 pixels of the block, and lists them.
void fillReflections(Canvas& canvas, const DarkBlock& block, int irisLevel, ReflectionSpots& reflectionSpots);

}  // namespace iris
