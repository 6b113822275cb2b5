#pragma once

#include <array>
#include <cstring>

#include "common/image.h"

namespace iris {

/// Swaps rows and columns, in tiles of 16 x 16.
template <int Width, int Height>
void transpose(const Image<Width, Height>& image, Image<Height, Width>& turned) {
    constexpr int side = 16;
    static_assert(Width % side == 0 && Height % side == 0);
    using Tile = std::array<uint8_t, side * side>;
    // Interleaving the halves of a tile rotates the eight bits of each index by one; four times swaps row and column.
    const auto riffle = [](const Tile& tile) {
        Tile mixed;
        for (size_t i = 0; i < tile.size() / 2; ++i) {
            mixed[2 * i] = tile[i];
            mixed[2 * i + 1] = tile[tile.size() / 2 + i];
        }
        return mixed;
    };
    for (int y = 0; y < Height; y += side)
        for (int x = 0; x < Width; x += side) {
            Tile tile;
            for (int i = 0; i < side; ++i) std::memcpy(&tile[i * side], &image[{x, y + i}], side);
            const Tile result = riffle(riffle(riffle(riffle(tile))));
            for (int i = 0; i < side; ++i) std::memcpy(&turned[{y, x + i}], &result[i * side], side);
        }
}

}  // namespace iris
