#include "segmentation/ring_samples.h"

namespace iris {
namespace {

static_assert(Canvas::width == Canvas::height);

/// The pixels of an arc of a circle that lies wholly on the canvas. Working out all positions first lets that
/// vectorise.
class ArcPixels {
public:
    ArcPixels(const Canvas& canvas, const DirectionTable& table, Circle circle, Range arc)
        : centre(&canvas[circle.centre]) {
        const int16_t* dx = &table.dx[arc.first];
        const int16_t* dy = &table.dy[arc.first];
        for (int i = 0; i < arc.size(); ++i)
            offsets[i] = Canvas::indexOf({scaleStep(dx[i], circle.radius), scaleStep(dy[i], circle.radius)});
    }

    uint8_t operator[](int i) const { return centre[offsets[i]]; }

private:
    const uint8_t* centre;
    std::array<int32_t, directionCount> offsets;
};

}  // namespace

Ring<uint8_t> sampleCircle(const Canvas& canvas, const DirectionTable& table, Circle circle) {
    Ring<uint8_t> greys;
    if (Canvas::columns.contains(circle)) {
        const ArcPixels pixels(canvas, table, circle, fullTurn);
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
        for (int i = 0; i < arc.size(); ++i) sum += pixels[i];
    }
    return sum;
}

void countArc(const Canvas& canvas, const DirectionTable& table, Circle circle, Range arc, Histogram<>& histogram) {
    if (Canvas::columns.contains(circle)) {
        const ArcPixels pixels(canvas, table, circle, arc);
        histogram.addEach(arc.size(), [&](int i) { return pixels[i]; });
        return;
    }
    for (int k = arc.first; k <= arc.last; ++k)
        if (const Point point = circle.centre + table.offset(k, circle.radius); Canvas::contains(point))
            histogram.add(canvas[point]);
}

}  // namespace iris
