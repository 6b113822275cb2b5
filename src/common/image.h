#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/geometry.h"

namespace iris {

/// A row-major image whose size is part of its type. Like an array, it is not cleared unless it is given `{}`.
template <int Width, int Height, class Pixel = uint8_t>
struct Image {
    static constexpr int width = Width;
    static constexpr int height = Height;
    static constexpr Range columns{0, Width - 1};
    static constexpr Range rows{0, Height - 1};

    alignas(64) std::array<Pixel, std::size_t{Width} * Height> pixels;

    static constexpr bool contains(Point point) { return columns.contains(point.x) && rows.contains(point.y); }
    static constexpr int indexOf(Point point) { return point.y * Width + point.x; }

    Pixel* row(int y) { return &(*this)[{0, y}]; }
    const Pixel* row(int y) const { return &(*this)[{0, y}]; }
    Pixel& operator[](Point point) { return pixels[indexOf(point)]; }
    const Pixel& operator[](Point point) const { return pixels[indexOf(point)]; }
    Pixel valueOr(Point point, Pixel outside) const { return contains(point) ? (*this)[point] : outside; }
};

/// Saturated pixels. The same level marks eyelids, annotations and strip samples outside the canvas.
inline constexpr uint8_t white = 255;

/// Where the bounds cross, the upper one wins. Unlike std::clamp it works on values, and so vectorises.
constexpr uint8_t clampGrey(uint8_t grey, uint8_t floor, uint8_t ceiling) {
    const uint8_t raised = grey < floor ? floor : grey;
    return raised < ceiling ? raised : ceiling;
}

}  // namespace iris
