#include "segmentation/focus.h"

#include <cstdint>

namespace iris {
namespace {

constexpr int gridStep = 4;

/// A square grid of points, and the mean energy at which it scores 50.
struct FocusGrid {
    int side;
    int halfScoreEnergy;
};
constexpr FocusGrid imageGrid{164, 16};
constexpr FocusGrid eyeGrid{80, 32};

int boxSum(const Canvas& canvas, Point centre, int reach) {
    int sum = 0;
    for (int y = -reach; y < reach; ++y)
        for (int x = -reach; x < reach; ++x) sum += canvas[centre + Point{x, y}];
    return sum;
}

int focusScore(const Canvas& canvas, Point centre, FocusGrid grid) {
    const Point first = centre - Point{grid.side / 2, grid.side / 2} * gridStep;
    int64_t energy = 0;
    int64_t unsaturated = 1;
    for (int i = 0; i < grid.side; ++i)
        for (int j = 0; j < grid.side; ++j) {
            const Point point = first + Point{j, i} * gridStep;
            const int response = boxSum(canvas, point, 4) - 4 * boxSum(canvas, point, 2);
            energy += response * response >> 8;
            unsaturated += canvas[point] < white;
        }
    const int64_t denominator = grid.halfScoreEnergy * unsaturated + energy;
    return static_cast<int>(static_cast<float>(energy) * 100.0F / static_cast<float>(denominator));
}

}  // namespace

ResultCode measureImageFocus(const Canvas& canvas, int minFocus) {
    if (focusScore(canvas, {Canvas::width / 2, Canvas::height / 2}, imageGrid) < minFocus) return IRIS_IMAGE_BLURRED;
    return IRIS_OK;
}

int measureEyeFocus(const Canvas& canvas, Point centre) { return focusScore(canvas, centre, eyeGrid); }

}  // namespace iris
