#pragma once

#include "segmentation/canvas.h"
#include "segmentation/pupil_boundary.h"
#include "segmentation/pupil_location.h"
#include "segmentation/reflections.h"

namespace iris {

/// Fits the pupil with a radius for each direction. `pupil` is written only on success.
/// The radii are measured from the centre of the last iteration but one; `pupil.circle` holds the means of the last.
ResultCode fitPupilContour(const Canvas& canvas, const PupilEstimate& estimate, const ReflectionSpots& reflectionSpots,
                           PupilBoundary& pupil);

}  // namespace iris
