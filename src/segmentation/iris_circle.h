#pragma once

#include "segmentation/canvas.h"

namespace iris {

// The arcs on which the iris edge shows between the lids, as directions of `trigTable`.
inline constexpr Range rightArc{64, 159};
inline constexpr Range leftArc{352, 447};

/// The circle along which the image brightens most sharply outside the pupil. It has passed no check.
Circle findIrisCircle(const Canvas& canvas, Circle pupil);

}  // namespace iris
