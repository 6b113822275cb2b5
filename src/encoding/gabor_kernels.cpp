/*
 * Builds both sets of Gabor filters at compile time. A wavelet is sampled into an even and an odd
 * integer kernel, and each kernel is then folded into a list of weight pairs placed on a
 * FoldedBand.
 */
#include "encoding/gabor_kernels.h"

#include "common/table_math.h"

namespace iris {
namespace {

using table_math::nearestInteger;

/// A wave under a Gaussian envelope. All lengths are in taps.
struct Wavelet {
    Point halfWidth;  ///< where the envelope has fallen to a half
    int period;

    // At x = halfWidth.x and y = 0 the exponent is 1 and the value 8192; at both half widths
    // together it is 4096.
    constexpr double envelope(int x, int y) const {
        const double across = static_cast<double>(x) / halfWidth.x;
        const double down = static_cast<double>(y) / halfWidth.y;
        return 16384 * table_math::halfToThe(across * across + down * down);
    }
    constexpr double even(int x, int y) const { return envelope(x, y) * table_math::cosine(x, period); }
    constexpr double odd(int x, int y) const { return envelope(x, y) * table_math::sine(x, period); }
};
constexpr Wavelet wavelet1{{8, 4}, 16};
constexpr Wavelet wavelet2{{6, 2}, 12};

constexpr void forEachTap(Point reach, auto visit) {
    for (int y = -reach.y; y <= reach.y; ++y)
        for (int x = -reach.x; x <= reach.x; ++x) visit(x, y);
}

// The sine gives the taps at x and -x opposite signs, so they cancel and no mean has to be taken
// out.
constexpr GaborKernel makeOddKernel(Wavelet wavelet, Point reach) {
    GaborKernel kernel{reach, {}};
    forEachTap(reach,
               [&](int x, int y) { kernel.tap(x, y) = static_cast<int16_t>(nearestInteger(wavelet.odd(x, y))); });
    return kernel;
}

/// The mean is taken out, and the centre tap absorbs what rounding leaves of it.
constexpr GaborKernel makeEvenKernel(Wavelet wavelet, Point reach) {
    double total = 0;
    forEachTap(reach, [&](int x, int y) { total += wavelet.even(x, y); });
    const double mean = total / ((2 * reach.x + 1) * (2 * reach.y + 1));

    GaborKernel kernel{reach, {}};
    int remainder = 0;
    forEachTap(reach, [&](int x, int y) {
        remainder += kernel.tap(x, y) = static_cast<int16_t>(nearestInteger(wavelet.even(x, y) - mean));
    });
    // The remainder was summed over all rows, although y and -y share storage. The centre tap lies
    // in row 0, which counts once, so this correction brings the sum to exactly zero; a tap in
    // another row would count twice.
    kernel.tap(0, 0) = static_cast<int16_t>(kernel.tap(0, 0) - remainder);
    return kernel;
}

constexpr FoldedKernel fold(const GaborKernel& kernel, int tapSpacing) {
    FoldedKernel folded;
    for (int y = 0; y <= kernel.reach.y; ++y) {
        std::array<int16_t, FoldedBand::width> weights{};
        for (int x = -kernel.reach.x; x <= kernel.reach.x; ++x)
            weights[foldedColumn(stripMargin + x * tapSpacing)] = kernel.tap(x, y);
        // A non-zero weight takes its right neighbour along, even a zero, and the scan then skips
        // both. Weights 0, 5, 7, 0, 3 give a pair (5, 7) at column 1 and another starting at
        // column 4.
        for (int x = 0; x < FoldedBand::width; x += weights[x] != 0 ? 2 : 1)
            if (weights[x] != 0)
                folded.taps[folded.count++] = {FoldedBand::indexOf({x, y}), {weights[x], weights[x + 1]}};
    }
    return folded;
}

// The row count comes from the even kernel alone, so the odd one must have the same vertical
// reach, or its taps would read rows that were not folded.
constexpr GaborFilters makeFilters(const GaborKernel& even, const GaborKernel& odd, int tapSpacing) {
    return {tapSpacing, even.reach.y + 1, fold(even, tapSpacing), fold(odd, tapSpacing)};
}

}  // namespace

// Even kernels reach 1.25 periods to each side and odd ones a single period, so the sampled wave
// ends at a zero crossing: 20 and 16 taps for a period of 16, 15 and 12 for one of 12.
constexpr GaborKernel evenKernel1 = makeEvenKernel(wavelet1, {20, 10});
constexpr GaborKernel oddKernel1 = makeOddKernel(wavelet1, {16, 10});
constexpr GaborKernel evenKernel2 = makeEvenKernel(wavelet2, {15, 6});
constexpr GaborKernel oddKernel2 = makeOddKernel(wavelet2, {12, 6});

constexpr GaborFilters gaborFilters1 = makeFilters(evenKernel1, oddKernel1, 1);
constexpr GaborFilters gaborFilters2 = makeFilters(evenKernel2, oddKernel2, 2);

}  // namespace iris
