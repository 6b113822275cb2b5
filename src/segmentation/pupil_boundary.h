#pragma once

#include <cstdint>

#include "common/geometry.h"
#include "segmentation/directions.h"

namespace iris {

/// A radius for each direction of `dirTable135`.
using Contour = Ring<int16_t>;

inline constexpr int maxPupilCircleRadius = 86;

/// The contour's points about a centre, `clearance` pixels further out.
inline Outline outlineOf(const Contour& contour, Point centre, int clearance = 0) {
    return Outline::about(centre, dirTable135, [&](int k) { return contour[k] + clearance; });
}

/// What either pupil method finds.
struct PupilBoundary {
    Circle circle;
    int pupilStretch = 0;    ///< circle method: the vertical radius is longer by so many sixteenths
    Contour pupilContour{};  ///< contour method
};

}  // namespace iris
