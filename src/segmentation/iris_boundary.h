#pragma once

#include "common/iris_strip.h"
#include "segmentation/canvas.h"
#include "segmentation/pupil_boundary.h"
#include "segmentation/pupil_location.h"

namespace iris {

inline constexpr int minIrisRadius = 80;
inline constexpr int maxIrisRadius = 160;

struct IrisLimits {
    int maxCentreOffset;
    float minIrisContrast;
};

struct IrisBoundary {
    Circle circle;
    float radiusRatio = 0;  ///< of pupil to iris
    int centreOffset = 0;   ///< from the highlight to the iris centre, in percent of the radius
    GreyLevels greys;
};

/// Finds the circle where the iris meets its brighter surround and measures the grey levels about it.
/// `radiusRatio` and `centreOffset` are stored as soon as they are known, so a rejected image reports them; as its iris
/// centre it reports that of the pupil.
ResultCode locateIrisBoundary(const Canvas& canvas, const PupilEstimate& estimate, const PupilBoundary& pupil,
                              const IrisLimits& limits, IrisBoundary& iris);

}  // namespace iris
