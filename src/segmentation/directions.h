// The two numberings of the 512 directions. Both run counter-clockwise as seen in the image.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/geometry.h"
#include "common/rounding.h"
#include "common/table_math.h"
#include "segmentation/ring.h"
#include "simd/dispatch.h"

namespace iris {

/// The column and row step of each direction in Q15, with +1 stored as 32767.
struct DirectionTable {
    Ring<int16_t> dx;
    Ring<int16_t> dy;

    /// Direction 0 lies `start` steps on from straight down.
    static constexpr DirectionTable startingAt(int start) {
        const auto toQ15 = [](double value) {
            return static_cast<int16_t>(std::min(table_math::nearestInteger(32768 * value), 32767));
        };
        DirectionTable table{};
        for (int k = 0; k < directionCount; ++k) {
            table.dx[k] = toQ15(table_math::sine(start + k, directionCount));
            table.dy[k] = toQ15(table_math::cosine(start + k, directionCount));
        }
        return table;
    }

    constexpr Point offset(int direction, int distance) const {
        return {scaleStep(dx[direction], distance), scaleStep(dy[direction], distance)};
    }

    /// The directions of an arc that starts and ends on whole blocks.
    Rays rays(Range arc) const { return {&dx[arc.first], &dy[arc.first], arc.size()}; }
};

/// A closed curve, with a point for each direction.
struct Outline {
    Ring<int16_t> x;
    Ring<int16_t> y;

    Point operator[](int direction) const { return {x[direction], y[direction]}; }

    /// Lays out the radius `radiusOf(k)` in each direction k.
    static Outline about(Point centre, const DirectionTable& table, auto radiusOf) {
        Outline outline;
        for (int k = 0; k < directionCount; ++k) {
            outline.x[k] = static_cast<int16_t>(centre.x + scaleStep(table.dx[k], radiusOf(k)));
            outline.y[k] = static_cast<int16_t>(centre.y + scaleStep(table.dy[k], radiusOf(k)));
        }
        return outline;
    }
};

/// For the iris and the strip: 0 is down, 128 right, 256 up, 384 left.
inline constexpr DirectionTable trigTable = DirectionTable::startingAt(0);

/// For the pupil: 0 is up and to the left, 64 left, 192 down, 320 right, 448 up.
inline constexpr int straightDown135 = 192;
inline constexpr DirectionTable dirTable135 = DirectionTable::startingAt(-straightDown135);

inline constexpr Range fullTurn{0, directionCount - 1};

/// The directions of `dirTable135` that leave out the top quarter, where the upper lid may hang.
inline constexpr Range belowUpperLid{0, 383};

}  // namespace iris
