/*
 * Turns the ring between two outlines into a rectangular strip, with a column for each angle and a
 * row for each step outwards. The lines from pupil to iris become Q15 steps in a `DirectionTable`,
 * so that the ray kernels can follow them. If both outlines lie on the canvas the pixels are read
 * by index, otherwise with a bounds test for each. The margins come last, as they copy finished
 * rows.
 */
#include "segmentation/unwrap.h"

#include <array>
#include <cstring>

namespace iris {
namespace {

/// Counted in quarter rows, the Q15 steps of a line of up to 511 pixels are exact and fit in 16 bits.
constexpr int stepsPerRow = 4;

DirectionTable stepsOfLines(const Outline& from, const Outline& to) {
    DirectionTable steps;
    for (int n = 0; n < angleSteps; ++n) {
        // At distance `row * stepsPerRow` this scaling gives `row / radialSteps` of the way to the
        // iris, so row 0 is the pupil point itself.
        const Point step = (to[n] - from[n]) * (32768 / (radialSteps * stepsPerRow));
        steps.dx[n] = static_cast<int16_t>(step.x);
        steps.dy[n] = static_cast<int16_t>(step.y);
    }
    return steps;
}

bool liesOnCanvas(const Outline& outline) {
    // Two corners of the bounding box suffice, since every point lies between them.
    return Canvas::contains({outline.x.least(), outline.y.least()}) &&
           Canvas::contains({outline.x.greatest(), outline.y.greatest()});
}

void sampleLinesOnCanvas(const Canvas& canvas, const Outline& starts, const DirectionTable& steps, IrisStrip& strip) {
    std::array<int32_t, angleSteps> startIndices, indices;
    for (int n = 0; n < angleSteps; ++n) startIndices[n] = Canvas::indexOf(starts[n]);
    for (int row = 0; row < IrisStrip::height; ++row) {
        pixelKernels().placeOnRays(steps.rays(fullTurn), row * stepsPerRow, Canvas::width, indices.data());
        // Each row is placed afresh from the start points, so rounding does not build up.
        for (int n = 0; n < angleSteps; ++n) indices[n] += startIndices[n];
        uint8_t* samples = &strip[{stripMargin, row}];
#pragma GCC unroll 8
        for (int n = 0; n < angleSteps; ++n) samples[n] = canvas.pixels[indices[n]];
    }
}

void sampleLinesAnywhere(const Canvas& canvas, const Outline& starts, const DirectionTable& steps, IrisStrip& strip) {
    for (int row = 0; row < IrisStrip::height; ++row)
        for (int n = 0; n < angleSteps; ++n)
            strip[{stripMargin + n, row}] = canvas.valueOr(starts[n] + steps.offset(n, row * stepsPerRow), white);
}

void fillMargins(IrisStrip& strip) {
    for (int row = 0; row < IrisStrip::height; ++row) {
        uint8_t* samples = &strip[{stripMargin, row}];
        // The angles close a full turn, so the left margin repeats the end of the row and the
        // right margin its start.
        std::memcpy(samples - stripMargin, samples + angleSteps - stripMargin, stripMargin);
        std::memcpy(samples + angleSteps, samples, stripMargin);
    }
}

}  // namespace

void unwrapIrisStrip(const Canvas& canvas, const BoundaryPoints& points, IrisStrip& irisStrip) {
    const DirectionTable steps = stepsOfLines(points.pupilBoundary, points.irisBoundary);
    // A line whose ends lie on the canvas does so all along.
    if (liesOnCanvas(points.pupilBoundary) && liesOnCanvas(points.irisBoundary))
        sampleLinesOnCanvas(canvas, points.pupilBoundary, steps, irisStrip);
    else
        sampleLinesAnywhere(canvas, points.pupilBoundary, steps, irisStrip);
    fillMargins(irisStrip);
}

}  // namespace iris
