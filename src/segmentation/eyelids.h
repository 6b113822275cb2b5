#pragma once

#include "common/iris_strip.h"
#include "segmentation/canvas.h"

namespace iris {

/// Fits a parabola to each lid and refuses an opening below `minLidOpening` percent of the iris radius.
/// On success it cuts the crop that the host will get and then paints the lids white on the canvas.
ResultCode locateEyelids(Canvas& canvas, Circle iris, const GreyLevels& greys, int minLidOpening, EyeCrop& eyeCrop);

}  // namespace iris
