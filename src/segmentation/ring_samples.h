// Reading the canvas along circles. An arc is a range of directions within 0..511.
#pragma once

#include "segmentation/canvas.h"
#include "segmentation/directions.h"

namespace iris {

/// The grey in each direction of a circle, which may lie anywhere: beyond the canvas it is 0.
Ring<uint8_t> sampleCircle(const Canvas& canvas, const DirectionTable& table, Circle circle);

/// The sum of the greys on an arc at each of several radii, all of which lie on the canvas.
int sumOfBand(const Canvas& canvas, const DirectionTable& table, Point centre, Range radii, Range arc);

/// Counts the greys on an arc, as far as it lies on the canvas.
void countArc(const Canvas& canvas, const DirectionTable& table, Circle circle, Range arc, Histogram<>& histogram);

}  // namespace iris
