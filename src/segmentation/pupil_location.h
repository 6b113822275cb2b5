#pragma once

#include "segmentation/canvas.h"
#include "segmentation/reflections.h"

namespace iris {

struct PupilLimits {
    int minFocus;
    int minIsotropy;
};

struct PupilEstimate {
    Point glintCandidate;
    int eyeFocus = 0;
    int highlightIsotropy = 0;
    Point pupilCandidate;         ///< within `pupilCentreRange`
    int pupilRadiusEstimate = 0;  ///< 16..72
    int pupilThreshold = 0;       ///< the brightest grey that counts as pupil
    int irisGreyLevel = 0;
    int brightGreyLimit = 0;  ///< greys from here up are not iris
};

/// Finds the pupil roughly, from the highlight in it, and fills in the reflections about it.
/// `eyeFocus` and `highlightIsotropy` are stored as soon as they are known, so a rejected image reports them.
ResultCode locatePupil(Canvas& canvas, const SearchWindow& searchWindow, const PupilLimits& limits,
                       ReflectionSpots& reflectionSpots, PupilEstimate& estimate);

}  // namespace iris
