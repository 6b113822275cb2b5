#pragma once

#include <span>

#include "common/image.h"
#include "segmentation/pupil_boundary.h"

namespace iris {

/// How many pixels beyond the fitted circle concern the contour.
inline constexpr int outwardReach = 46;

/// Tells whether a point lies within four pixels, in both axes, of a reflection in the square about a fitted circle.
class ReflectionMap {
public:
    ReflectionMap(std::span<const Point> spots, Circle fitted);

    bool isNearReflection(Point point) const { return stamped.valueOr(point - corner, 0) != 0; }

private:
    static constexpr int spotReach = 4;
    static constexpr int mapReach = maxPupilCircleRadius + outwardReach + spotReach;

    Point corner;
    Image<2 * mapReach + 1, 2 * mapReach + 1> stamped{};
};

/// Replaces the radii that end on a reflection or break the smoothness of the curve.
/// The radii are measured from the centre of `reference`, whose radius stands in for missing ones.
void repairPupilContour(Circle reference, const ReflectionMap& reflections, Contour& pupilContour);

}  // namespace iris
