#pragma once

#include <span>

#include "segmentation/pupil_boundary.h"

namespace iris {

/// Replaces the radii that end on a reflection or break the smoothness of the curve.
/// The radii are measured from the centre of `reference`, whose radius stands in for missing ones.
void repairPupilContour(Circle reference, std::span<const Point> reflections, Contour& pupilContour);

}  // namespace iris
