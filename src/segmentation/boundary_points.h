#pragma once

#include "segmentation/canvas.h"
#include "segmentation/pupil_boundary.h"

namespace iris {

/// The two ends of each line along which the iris is unwrapped, by angle step.
struct BoundaryPoints {
    Outline pupilBoundary;
    Outline irisBoundary;
};

// The outline just outside the pupil, by direction of `dirTable135`, for each of the two methods.
// The contour is first mended where it meets a painted lid, and smoothed.
Outline traceContour(const Canvas& canvas, const PupilBoundary& pupil);
Outline traceEllipse(const PupilBoundary& pupil);

BoundaryPoints buildBoundaryPoints(const Outline& pupilOutline, Circle iris);

/// Shows the host what was found: the outlines, the pupil's centre as a cross and the iris's as a dot.
void annotateEyeCrop(const BoundaryPoints& points, Point pupilCentre, Point irisCentre, EyeCrop& eyeCrop);

}  // namespace iris
