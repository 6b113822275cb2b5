#include "segmentation/unwrap.h"

#include <algorithm>

namespace iris {
namespace {

/// The point of each line `row`/128 of the way from the pupil to the iris, with halves rounded up.
Point pointAt(const BoundaryPoints& points, int n, int row) {
    const auto share = static_cast<int16_t>(row * (32768 / radialSteps));
    const auto interpolate = [&](int16_t from, int16_t to) {
        return static_cast<int16_t>(from + scaleStep(share, to - from));
    };
    return {interpolate(points.pupilBoundary.x[n], points.irisBoundary.x[n]),
            interpolate(points.pupilBoundary.y[n], points.irisBoundary.y[n])};
}

bool liesOnCanvas(const Outline& outline) {
    return Canvas::contains({outline.x.least(), outline.y.least()}) &&
           Canvas::contains({outline.x.greatest(), outline.y.greatest()});
}

/// Working out all positions first lets that vectorise.
void sampleRowOnCanvas(const Canvas& canvas, const BoundaryPoints& points, int row, uint8_t* samples) {
    std::array<int32_t, angleSteps> indices;
    for (int n = 0; n < angleSteps; ++n) indices[n] = Canvas::indexOf(pointAt(points, n, row));
    for (int n = 0; n < angleSteps; ++n) samples[n] = canvas.pixels[indices[n]];
}

}  // namespace

void unwrapIrisStrip(const Canvas& canvas, const BoundaryPoints& points, IrisStrip& irisStrip) {
    // A line whose ends lie on the canvas does so all along.
    const bool onCanvas = liesOnCanvas(points.pupilBoundary) && liesOnCanvas(points.irisBoundary);
    for (int row = 0; row < IrisStrip::height; ++row) {
        uint8_t* samples = irisStrip.row(row) + stripMargin;
        if (onCanvas)
            sampleRowOnCanvas(canvas, points, row, samples);
        else
            for (int n = 0; n < angleSteps; ++n) samples[n] = canvas.valueOr(pointAt(points, n, row), white);
        std::copy_n(samples + angleSteps - stripMargin, stripMargin, samples - stripMargin);
        std::copy_n(samples, stripMargin, samples + angleSteps);
    }
}

}  // namespace iris
