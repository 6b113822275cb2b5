/*
 * Reads canvas greys along circles and returns them by direction, sums them or counts them. A
 * circle that lies wholly on the canvas goes through `ArcPixels`, which has the kernels place the
 * pixels in blocks and then reads them without bounds tests. For other circles `sampleCircle` and
 * `countArc` test pixel by pixel, whereas `sumOfBand` has no such path and relies on its caller.
 */
#include "segmentation/ring_samples.h"

namespace iris {
namespace {

// One range, `Canvas::columns`, is tested for both axes, which needs a square canvas.
static_assert(Canvas::width == Canvas::height);

/// The pixels, by direction, on an arc of a circle that lies wholly on the canvas.
class ArcPixels {
public:
    ArcPixels(const Canvas& canvas, const DirectionTable& table, Circle circle, Range arc)
        : centre(&canvas[circle.centre]) {
        // The kernels take whole blocks of 16, so the arc 20..40 is widened to 16..47. Entries
        // outside these blocks stay unset.
        const Range blocks{arc.first / rayBlock * rayBlock, arc.last | (rayBlock - 1)};
        pixelKernels().placeOnRays(table.rays(blocks), circle.radius, Canvas::width, &offsets[blocks.first]);
    }

    // Nothing wraps here: `direction` must lie within the arc.
    uint8_t operator[](int direction) const { return centre[offsets.values[direction]]; }

private:
    const uint8_t* centre;
    Ring<int32_t> offsets;
};

}  // namespace

Ring<uint8_t> sampleCircle(const Canvas& canvas, const DirectionTable& table, Circle circle) {
    Ring<uint8_t> greys;
    if (Canvas::columns.contains(circle)) {
        const ArcPixels pixels(canvas, table, circle, fullTurn);
#pragma GCC unroll 8
        for (int k = 0; k < directionCount; ++k) greys[k] = pixels[k];
    } else {
        for (int k = 0; k < directionCount; ++k)
            greys[k] = canvas.valueOr(circle.centre + table.offset(k, circle.radius), 0);
    }
    return greys;
}

int sumOfBand(const Canvas& canvas, const DirectionTable& table, Point centre, Range radii, Range arc) {
    int sum = 0;
    for (int radius = radii.first; radius <= radii.last; ++radius) {
        const ArcPixels pixels(canvas, table, {centre, radius}, arc);
        for (int k = arc.first; k <= arc.last; ++k) sum += pixels[k];
    }
    return sum;
}

void countArc(const Canvas& canvas, const DirectionTable& table, Circle circle, Range arc, Histogram<>& histogram) {
    if (Canvas::columns.contains(circle)) {
        const ArcPixels pixels(canvas, table, circle, arc);
        histogram.addEach(arc.size(), [&](int i) { return pixels[arc.first + i]; });
        return;
    }
    for (int k = arc.first; k <= arc.last; ++k)
        if (const Point point = circle.centre + table.offset(k, circle.radius); Canvas::contains(point))
            histogram.add(canvas[point]);
}

}  // namespace iris
