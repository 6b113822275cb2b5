#include "segmentation/focus.h"

#include <array>
#include <cstdint>

namespace iris {
namespace {

// The response at a grid point is the sum of the 8 x 8 pixels about it less four times that of the inner 4 x 4.
constexpr int gridStep = 4;

/// A square grid of points, and the mean energy at which it scores 50.
struct FocusGrid {
    int side;
    int halfScoreEnergy;
};
constexpr FocusGrid imageGrid{164, 16};
constexpr FocusGrid eyeGrid{80, 32};

/// Quarters of the image's grid, the likeliest to hold the eye first.
constexpr std::array<Range, 4> imageBands{{{41, 81}, {82, 122}, {123, 163}, {0, 40}}};

struct FocusSums {
    int64_t energy = 0;
    int64_t unsaturated = 1;
};

/// The sums of 2 x 2 pixels along four rows. The boxes of two grid rows share them, and so do neighbouring boxes.
struct BlockSums {
    std::array<int16_t, 2 * imageGrid.side + 2> upper, lower;

    void read(const Canvas& canvas, Point corner, int count) {
        const uint8_t* pixels = &canvas[corner];
        const auto blockAt = [&](int row, int i) {
            const uint8_t* p = pixels + row * Canvas::width + 2 * i;
            return static_cast<int16_t>(p[0] + p[1] + p[Canvas::width] + p[Canvas::width + 1]);
        };
        for (int i = 0; i < count; ++i) upper[i] = blockAt(0, i);
        for (int i = 0; i < count; ++i) lower[i] = blockAt(2, i);
    }
};

/// A response is at most 48 * 255 either way, which fits in 16 bits.
/// A row's energy is at most 164 * 585,225, which fits.
int energyBetween(const BlockSums& above, const BlockSums& below, int points) {
    std::array<int16_t, 2 * imageGrid.side + 2> edge, middle;
    for (int i = 0; i < 2 * points + 2; ++i) {
        const int inner = above.lower[i] + below.upper[i];
        edge[i] = static_cast<int16_t>(above.upper[i] + inner + below.lower[i]);
        middle[i] = static_cast<int16_t>(edge[i] - 4 * inner);
    }
    int energy = 0;
    for (int i = 0; i < points; ++i) {
        const auto response =
            static_cast<int16_t>(edge[2 * i] + middle[2 * i + 1] + middle[2 * i + 2] + edge[2 * i + 3]);
        energy += response * response >> 8;
    }
    return energy;
}

int countUnsaturated(const uint8_t* first, int points) {
    uint8_t count = 0;  // A row has fewer than 256 points.
    for (int i = 0; i < points; ++i) count = static_cast<uint8_t>(count + (first[i * gridStep] != white));
    return count;
}

void addGridRows(const Canvas& canvas, Point centre, FocusGrid grid, Range rows, FocusSums& sums) {
    const int blockCount = 2 * grid.side + 2;
    Point first = centre + Point{-grid.side / 2, rows.first - grid.side / 2} * gridStep;
    std::array<BlockSums, 2> blocks;
    blocks[1].read(canvas, first - Point{gridStep, gridStep}, blockCount);
    for (int i = 0; i < rows.size(); ++i, first.y += gridStep) {
        blocks[i % 2].read(canvas, first - Point{gridStep, 0}, blockCount);
        sums.energy += energyBetween(blocks[1 - i % 2], blocks[i % 2], grid.side);
        sums.unsaturated += countUnsaturated(&canvas[first], grid.side);
    }
}

int focusScore(FocusSums sums, FocusGrid grid) {
    const int64_t denominator = grid.halfScoreEnergy * sums.unsaturated + sums.energy;
    return static_cast<int>(static_cast<float>(sums.energy) * 100.0F / static_cast<float>(denominator));
}

}  // namespace

ResultCode measureImageFocus(const Canvas& canvas, int minFocus) {
    constexpr int mostUnsaturated = 1 + imageGrid.side * imageGrid.side;
    FocusSums sums;
    for (const Range rows : imageBands) {
        // The rest can only add energy, and a whole point to spare covers the rounding.
        if (focusScore({sums.energy, mostUnsaturated}, imageGrid) > minFocus) return IRIS_OK;
        addGridRows(canvas, {Canvas::width / 2, Canvas::height / 2}, imageGrid, rows, sums);
    }
    if (focusScore(sums, imageGrid) < minFocus) return IRIS_IMAGE_BLURRED;
    return IRIS_OK;
}

int measureEyeFocus(const Canvas& canvas, Point centre) {
    FocusSums sums;
    addGridRows(canvas, centre, eyeGrid, {0, eyeGrid.side - 1}, sums);
    return focusScore(sums, eyeGrid);
}

}  // namespace iris
