/*
 * Copies the host's eye image into the middle of the padded canvas, shifts its search rectangle
 * into the same coordinates and gathers grey levels from parts of the canvas. Pixels and rectangle
 * both move by imageOrigin, so they stay aligned.
 */
#include "segmentation/canvas.h"

#include <algorithm>
#include <cstddef>

namespace iris {
namespace {

constexpr uint8_t paddingGrey = 128;

/// A host's rectangle may hold any values, so the sum wraps round.
int wrappingSum(int32_t value, int offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(offset));
}

/// Drops whole steps from the start, so that the grid does not shift.
Range clipGridLine(Range line, int step, Range limits) {
    while (line.first < limits.first) line.first += step;
    // With step 3 and a limit of 0, a line from -5 now starts at 1, not at 0.
    return line.clippedTo(limits);
}

}  // namespace

void padEyeImage(const uint8_t* image, Canvas& canvas) {
    uint8_t* written = canvas.pixels.data();
    for (int y = 0; y < IRIS_IMAGE_HEIGHT; ++y, image += IRIS_IMAGE_WIDTH) {
        uint8_t* rowStart = &canvas[imageOrigin + Point{0, y}];
        // One run covers the right margin of the row before and the left margin of this one; the
        // first also covers all rows above the image.
        std::fill(written, rowStart, paddingGrey);
        written = std::copy_n(image, IRIS_IMAGE_WIDTH, rowStart);
    }
    std::fill(written, canvas.pixels.data() + canvas.pixels.size(), paddingGrey);
}

SearchWindow toSearchWindow(const SearchRect* rect) {
    if (rect == nullptr) return {.x0 = 0, .x1 = Canvas::columns.last, .y0 = 0, .y1 = Canvas::rows.last};
    return {.x0 = wrappingSum(rect->left, imageOrigin.x),
            .x1 = wrappingSum(rect->right, imageOrigin.x),
            .y0 = wrappingSum(rect->top, imageOrigin.y),
            .y1 = wrappingSum(rect->bottom, imageOrigin.y)};
}

GreyDistribution levelsOfGrid(const Canvas& canvas, Range columns, Range rows, int step) {
    columns = clipGridLine(columns, step, Canvas::columns);
    rows = clipGridLine(rows, step, Canvas::rows);
    // Rounded up, so that 10 columns at step 4 give three samples, at offsets 0, 4 and 8.
    const int count = (columns.size() + step - 1) / step;
    Histogram histogram;
    // Without a column on the canvas no row is addressed, as columns.first may then lie outside
    // it.
    for (int y = rows.first; count > 0 && y <= rows.last; y += step) {
        const uint8_t* row = &canvas[{columns.first, y}];
        histogram.addEach(count, [=](std::ptrdiff_t i) { return row[i * step]; });
    }
    return histogram.levels();
}

GreyDistribution levelsOfPupil(const Canvas& canvas, Circle pupil) {
    const auto [x, y] = pupil.centre;
    // Rounded down: a radius of 30 gives 22, and so a square of 44 by 44 pixels.
    const int reach = 3 * pupil.radius / 4;
    return levelsOfGrid(canvas, {x - reach, x + reach - 1}, {y - reach, y + reach - 1}, 1);
}

}  // namespace iris
