#include "segmentation/contour_repair.h"

#include <algorithm>
#include <cstdlib>

#include "common/rounding.h"
#include "segmentation/directions.h"

namespace iris {
namespace {

constexpr int reflectionReach = 4;  ///< pixels
constexpr int loneReach = 8;        ///< directions
constexpr int meanWindow = 32;      ///< directions
constexpr int smoothingPasses = 3;
constexpr int maxStep = 2;  ///< pixels between neighbouring radii
constexpr int maxRoughness = 68;

using Flags = Ring<int16_t>;

/// A radius of 0 marks a hole. Direction 511 is never tested, and enrolled codes depend on that.
void removeReflections(Point centre, std::span<const Point> reflections, Contour& contour) {
    for (int k = 1; k < directionCount - 1; k += 2) {
        const Point point = centre + dirTable135.offset(k, contour[k]);
        const auto isNear = [&](Point spot) { return around(0, reflectionReach).contains(spot - point); };
        if (std::any_of(reflections.begin(), reflections.end(), isNear))
            contour[k - 1] = contour[k] = contour[k + 1] = 0;
    }
}

void removeLoneRadii(Contour& contour) {
    for (int k = 0; k < directionCount; ++k)
        if (contour[k - loneReach] == 0 && contour[k + loneReach] == 0) contour[k] = 0;
}

/// All holes get one radius: the mean of the radii on both sides of each.
void fillHoles(int referenceRadius, Contour& contour) {
    int sum = 0;
    int count = 1;  // Starting at one pulls the fill slightly inward. Enrolled codes depend on it.
    for (int k = 0; k < directionCount; ++k)
        for (const int side : {+1, -1}) {
            if (contour[k] != 0 || contour[k + side] == 0) continue;
            for (int i = 1; i <= meanWindow; ++i)
                sum += contour[k + side * i] != 0 ? contour[k + side * i] : referenceRadius;
            count += meanWindow;
        }
    std::replace(contour.values.begin(), contour.values.end(), int16_t{0},
                 static_cast<int16_t>(roundedMean(sum, count)));
}

/// 1 where a radius is smooth with its neighbours and few of the radii about it are not.
Flags findGoodRadii(const Contour& contour) {
    Flags steps;
    for (int k = 0; k < directionCount; ++k) steps[k] = static_cast<int16_t>(std::abs(contour[k + 1] - contour[k]));
    Flags rough;
    for (int k = 0; k < directionCount; ++k)
        rough[k] = steps[k] > maxStep || steps[k - 1] > maxStep ||
                   steps.sum(k - 9, k + 7) + steps.sum(k - 8, k + 8) > maxRoughness;
    Flags good;
    for (int k = 0; k < directionCount; ++k)
        good[k] = rough[k] == 0 && rough.sum(k - 8, k + 8) <= 4 && rough.sum(k - 16, k + 16) <= 8;
    return good;
}

/// The first direction, from straight down, with the most good radii just before it.
int findSmoothestStretch(const Flags& good) {
    int start = straightDown135;
    for (int k = straightDown135; k < straightDown135 + directionCount; ++k)
        if (good.sum(k - meanWindow, k - 1) > good.sum(start - meanWindow, start - 1)) start = k;
    return start;
}

/// Walks both ways from the smoothest stretch and gives each bad radius the mean of those just passed.
/// The direction opposite the start is reached by neither walk.
void smoothBadRadii(Contour& contour) {
    const Flags good = findGoodRadii(contour);
    const int start = findSmoothestStretch(good);
    const auto meanFrom = [&](int first) {
        return static_cast<int16_t>(roundedMean(contour.sum(first, first + meanWindow - 1), meanWindow));
    };
    for (int walked = 0; walked < directionCount / 2; ++walked) {
        if (const int k = start + walked; good[k] == 0) contour[k] = meanFrom(k - meanWindow);
        if (const int k = start - walked; good[k] == 0) contour[k] = meanFrom(k + 1);
    }
}

}  // namespace

void repairPupilContour(Circle reference, std::span<const Point> reflections, Contour& pupilContour) {
    removeReflections(reference.centre, reflections, pupilContour);
    removeLoneRadii(pupilContour);
    fillHoles(reference.radius, pupilContour);
    for (int pass = 0; pass < smoothingPasses; ++pass) smoothBadRadii(pupilContour);
}

}  // namespace iris
