#pragma once

#include "segmentation/canvas.h"
#include "segmentation/pupil_boundary.h"
#include "segmentation/pupil_location.h"

namespace iris {

/// What the circle search may try.
struct PupilShapes {
    int maxStretch;  ///< sixteenths
    int minRadius;   ///< of the finer levels
};

struct PupilEllipse {
    Circle circle;
    int stretch = 0;
};

/// The search that both pupil methods start from, with its two gates. `found` is written only on success.
ResultCode searchPupilCircle(const Canvas& canvas, const PupilEstimate& estimate, PupilShapes shapes,
                             PupilEllipse& found);

/// Fits the pupil as a circle that may be stretched vertically. `pupil` is written only on success.
ResultCode fitPupilCircle(const Canvas& canvas, const PupilEstimate& estimate, PupilBoundary& pupil);

}  // namespace iris
