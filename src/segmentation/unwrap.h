#pragma once

#include "common/iris_strip.h"
#include "segmentation/boundary_points.h"

namespace iris {

/// Samples the nearest pixels along the line from each pupil point to its iris point. Beyond the canvas all is white.
void unwrapIrisStrip(const Canvas& canvas, const BoundaryPoints& points, IrisStrip& irisStrip);

}  // namespace iris
