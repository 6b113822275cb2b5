#include "segmentation/unwrap.h"

#include <algorithm>

namespace iris {
namespace {

/// The coordinate `row`/128 of the way from one end to the other, with halves rounded up.
int interpolate(int from, int to, int row) { return from + ((row * (to - from) + 64) >> 7); }

}  // namespace

void unwrapIrisStrip(const Canvas& canvas, const BoundaryPoints& points, IrisStrip& irisStrip) {
    for (int row = 0; row < IrisStrip::height; ++row) {
        uint8_t* samples = irisStrip.row(row) + stripMargin;
        for (int n = 0; n < angleSteps; ++n) {
            const Point from = points.pupilBoundary[n];
            const Point to = points.irisBoundary[n];
            samples[n] = canvas.valueOr({interpolate(from.x, to.x, row), interpolate(from.y, to.y, row)}, white);
        }
        std::copy_n(samples + angleSteps - stripMargin, stripMargin, samples - stripMargin);
        std::copy_n(samples, stripMargin, samples + angleSteps);
    }
}

}  // namespace iris
