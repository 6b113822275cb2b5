#include "segmentation/contour_repair.h"

#include <algorithm>
#include <cstdlib>

#include "common/rounding.h"
#include "segmentation/directions.h"

namespace iris {
namespace {

constexpr int loneReach = 8;    ///< directions
constexpr int meanWindow = 32;  ///< directions
constexpr int smoothingPasses = 3;
constexpr int maxStep = 2;  ///< pixels between neighbouring radii

// The neighbourhoods of a radius, in directions, and what each may hold.
constexpr int smallWindow = 17;
constexpr int largeWindow = 33;
constexpr int maxRoughness = 68;  ///< pixels of steps in the small one
constexpr int maxRoughInSmall = 4;
constexpr int maxRoughInLarge = 8;

/// 1 or 0 for each direction.
using Flags = Ring<int16_t>;

/// A radius of 0 marks a hole. Direction 511 is never tested, and enrolled codes depend on that.
void removeReflections(Point centre, const ReflectionMap& reflections, Contour& contour) {
    const Outline outline = outlineOf(contour, centre);
    for (int k = 1; k < directionCount - 1; k += 2)
        if (reflections.isNearReflection(outline[k])) contour[k - 1] = contour[k] = contour[k + 1] = 0;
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

/// The radii that jump from a neighbour, or lie where the steps to both neighbours add up to much.
Flags findRoughRadii(const Contour& contour) {
    const Contour before = contour.turned(-1);
    const Contour after = contour.turned(+1);
    Ring<int16_t> steps;
    Flags rough;
    for (int k = 0; k < directionCount; ++k) {
        const auto stepTo = [&](int16_t other) {
            return static_cast<int16_t>(std::max(contour[k], other) - std::min(contour[k], other));
        };
        steps[k] = static_cast<int16_t>(stepTo(before[k]) + stepTo(after[k]));
        rough[k] = std::max(stepTo(before[k]), stepTo(after[k])) > maxStep;
    }
    const Ring<int16_t> roughness = windowSums<smallWindow>(steps, -smallWindow / 2);
    for (int k = 0; k < directionCount; ++k) rough[k] = static_cast<int16_t>(rough[k] | (roughness[k] > maxRoughness));
    return rough;
}

/// The radii that are not rough and have few rough ones about them.
Flags findGoodRadii(const Flags& rough) {
    const Ring<int16_t> roughInSmall = windowSums<smallWindow>(rough, -smallWindow / 2);
    const Ring<int16_t> roughInLarge = windowSums<largeWindow>(rough, -largeWindow / 2);
    Flags good;
    for (int k = 0; k < directionCount; ++k) {
        const int16_t here = rough[k], inSmall = roughInSmall[k], inLarge = roughInLarge[k];
        good[k] = here == 0 && inSmall <= maxRoughInSmall && inLarge <= maxRoughInLarge;
    }
    return good;
}

/// The first direction, from straight down, with the most good radii just before it.
int findSmoothestStretch(const Flags& good) {
    const Ring<int16_t> goodBefore = windowSums<meanWindow>(good, -meanWindow);
    const int16_t most = goodBefore.greatest();
    int start = straightDown135;
    while (goodBefore[start] != most) ++start;
    return start;
}

/// Walks both ways from the smoothest stretch and gives each bad radius the mean of those just passed.
/// The direction opposite the start is reached by neither walk.
void smoothBadRadii(const Flags& good, Contour& contour) {
    const int start = findSmoothestStretch(good);
    // Turned so that the start lies in the middle, no window wraps.
    constexpr int middle = directionCount / 2;
    const Flags isGood = good.turned(start - middle);
    Contour radii = contour.turned(start - middle);
    const auto meanFrom = [&](int first) {
        const int16_t* window = &radii.values[first];
        int16_t sum = 0;
        for (int i = 0; i < meanWindow; ++i) sum = static_cast<int16_t>(sum + window[i]);
        return static_cast<int16_t>(roundedMean(sum, meanWindow));
    };
    for (int walked = 0; walked < middle; ++walked) {
        if (const int k = middle + walked; isGood.values[k] == 0) radii.values[k] = meanFrom(k - meanWindow);
        if (const int k = middle - walked; isGood.values[k] == 0) radii.values[k] = meanFrom(k + 1);
    }
    contour = radii.turned(middle - start);
}

}  // namespace

ReflectionMap::ReflectionMap(std::span<const Point> spots, Circle fitted)
    : corner(fitted.centre - Point{mapReach, mapReach}) {
    for (const Point spot : spots) {
        if (!around(0, fitted.radius + outwardReach).contains(spot - fitted.centre)) continue;
        for (int y = -spotReach; y <= spotReach; ++y)
            std::fill_n(&stamped[spot - corner + Point{-spotReach, y}], 2 * spotReach + 1, 1);
    }
}

void repairPupilContour(Circle reference, const ReflectionMap& reflections, Contour& pupilContour) {
    removeReflections(reference.centre, reflections, pupilContour);
    if (pupilContour.least() == 0) {  // Neither step changes a contour without holes.
        removeLoneRadii(pupilContour);
        fillHoles(reference.radius, pupilContour);
    }
    for (int pass = 0; pass < smoothingPasses; ++pass) {
        const Flags rough = findRoughRadii(pupilContour);
        if (rough.greatest() == 0) return;  // All radii are good, so no pass would change one.
        smoothBadRadii(findGoodRadii(rough), pupilContour);
    }
}

}  // namespace iris
