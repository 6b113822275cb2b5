#pragma once

#include "common/iris_strip.h"
#include "segmentation/boundary_points.h"
#include "segmentation/canvas.h"
#include "segmentation/iris_boundary.h"
#include "segmentation/pupil_boundary.h"
#include "segmentation/pupil_location.h"
#include "segmentation/reflections.h"

namespace iris {

/// What the stages hand to each other, in the order in which they write it. Nothing is cleared between extractions, so
/// a refused image reports the figures of earlier ones for the stages that it did not reach. Hosts may rely on that.
struct WorkingState {
    Canvas canvasImage;
    PupilEstimate estimate;
    ReflectionSpots reflectionSpots;
    PupilBoundary pupil;
    IrisBoundary iris;
    EyeCrop eyeCrop;
    BoundaryPoints points;
    IrisStrip irisStrip;
    int usableArea;  ///< of code kind 1
    int codeEnergy;  ///< of code kind 1
};

}  // namespace iris
