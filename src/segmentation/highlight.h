#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "segmentation/canvas.h"

namespace iris {

/// Hosts see this value as it is.
inline constexpr int undefinedIsotropy = std::numeric_limits<int32_t>::min();

/// The point of the window that stands out most from a dark surround: the lamp's reflection in the pupil.
std::optional<Point> findBrightSpot(const Canvas& canvas, const SearchWindow& window);

/// 100 for a round highlight, falling towards 0 for a streak.
int measureHighlightIsotropy(const Canvas& canvas, Point glint);

}  // namespace iris
