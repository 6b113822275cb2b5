#pragma once

#include <cstdint>
#include <cstring>

#include "common/histogram.h"
#include "common/image.h"
#include "iris_engine.h"

namespace iris {

/// The eye image in the middle of a grey field, wide enough that most stages need no bounds test.
using Canvas = Image<720, 720>;
inline constexpr Point imageOrigin{(Canvas::width - IRIS_IMAGE_WIDTH) / 2, (Canvas::height - IRIS_IMAGE_HEIGHT) / 2};

/// The columns and rows where a pupil may be centred. Everything within 163 pixels of them lies on the canvas.
inline constexpr Range pupilCentreRange{164, 556};

using EyeCrop = Image<IRIS_CROP_SIDE, IRIS_CROP_SIDE>;
inline constexpr Point cropCentre{EyeCrop::width / 2, EyeCrop::height / 2};

/// Where to look for the highlight, in canvas coordinates. x1 and y1 are excluded; any values are allowed.
struct SearchWindow {
    int x0, x1, y0, y1;
};

void padEyeImage(const uint8_t* image, Canvas& canvas);

/// A null rectangle stands for the whole canvas.
SearchWindow toSearchWindow(const SearchRect* rect);

/// Fills an image with the part of the canvas that starts at any `corner`. What lies beyond takes the level `outside`.
template <int Width, int Height>
void cropEyeImage(const Canvas& canvas, Point corner, uint8_t outside, Image<Width, Height>& region) {
    const Range columns = region.columns.clippedTo(Canvas::columns + -corner.x);
    const Range rows = region.rows.clippedTo(Canvas::rows + -corner.y);
    if (columns.size() < Width || rows.size() < Height) region.pixels.fill(outside);
    if (columns.size() <= 0) return;
    for (int y = rows.first; y <= rows.last; ++y)
        std::memmove(&region[{columns.first, y}], &canvas[corner + Point{columns.first, y}], columns.size());
}

/// The levels of every `step`th pixel of every `step`th row of a rectangle, as far as they lie on the canvas.
GreyDistribution levelsOfGrid(const Canvas& canvas, Range columns, Range rows, int step);

/// The levels of the square that reaches three quarters of the pupil's radius from its centre.
GreyDistribution levelsOfPupil(const Canvas& canvas, Circle pupil);

}  // namespace iris
