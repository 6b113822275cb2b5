#include "segmentation/canvas.h"

#include <algorithm>

namespace iris {
namespace {

constexpr uint8_t paddingGrey = 128;

/// A host's rectangle may hold any values, so the sum wraps round.
int wrappingSum(int32_t value, int offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(offset));
}

}  // namespace

void padEyeImage(const uint8_t* image, Canvas& canvas) {
    canvas.pixels.fill(paddingGrey);
    for (int y = 0; y < IRIS_IMAGE_HEIGHT; ++y, image += IRIS_IMAGE_WIDTH)
        std::copy_n(image, IRIS_IMAGE_WIDTH, &canvas[imageOrigin + Point{0, y}]);
}

SearchWindow toSearchWindow(const SearchRect* rect) {
    if (rect == nullptr) return {.x0 = 0, .x1 = Canvas::columns.last, .y0 = 0, .y1 = Canvas::rows.last};
    return {.x0 = wrappingSum(rect->left, imageOrigin.x),
            .x1 = wrappingSum(rect->right, imageOrigin.x),
            .y0 = wrappingSum(rect->top, imageOrigin.y),
            .y1 = wrappingSum(rect->bottom, imageOrigin.y)};
}

void cropEyeImage(const Canvas& canvas, Point centre, uint8_t outside, EyeCrop& eyeCrop) {
    for (int y = 0; y < EyeCrop::height; ++y)
        for (int x = 0; x < EyeCrop::width; ++x)
            eyeCrop[{x, y}] = canvas.valueOr(centre - cropCentre + Point{x, y}, outside);
}

Histogram<> histogramOfGrid(const Canvas& canvas, Range columns, Range rows, int step) {
    Histogram histogram;
    for (int y = rows.first; y <= rows.last; y += step)
        for (int x = columns.first; x <= columns.last; x += step)
            if (Canvas::contains({x, y})) histogram.add(canvas[{x, y}]);
    return histogram;
}

Histogram<> histogramOfPupil(const Canvas& canvas, Circle pupil) {
    const auto [x, y] = pupil.centre;
    const int reach = 3 * pupil.radius / 4;
    return histogramOfGrid(canvas, {x - reach, x + reach - 1}, {y - reach, y + reach - 1}, 1);
}

}  // namespace iris
