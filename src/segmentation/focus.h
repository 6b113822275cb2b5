#pragma once

#include "segmentation/canvas.h"

namespace iris {

/// The first gate: refuses a canvas whose focus score is below `minFocus`.
ResultCode measureImageFocus(const Canvas& canvas, int minFocus);

/// The focus score, 0..100, of the 320 x 320 pixels about a point in `pupilCentreRange`.
int measureEyeFocus(const Canvas& canvas, Point centre);

}  // namespace iris
