// The three loops in which extraction spends most of its time. A file built for wider instructions includes this, so it
// holds no inline code that such a file could share with others.
#pragma once

#include <cstdint>

namespace iris {

inline constexpr int runLength = 16;

/// sums[i] is the sum of origin[offsets[n] + i] over all n, for each i below `runLength`.
/// `count` is a multiple of 4 and at most 256, so the sums fit.
using SumRuns = void(const uint8_t* origin, const int32_t* offsets, int count, uint16_t* sums);

/// The weights of two neighbouring values.
struct TapPair {
    int32_t offset;
    int16_t weights[2];
};

inline constexpr int filterBlock = 32;

/// sums[i] is the weighted sum of the pairs of values that start at origin[taps[n].offset + 2 * i], over all n, for
/// each i below `length`, which is a multiple of `filterBlock`.
using FilterPairs = void(const int16_t* origin, const TapPair* taps, int count, int length, int32_t* sums);

inline constexpr int rayBlock = 16;

/// Q15 steps along `count` rays, a multiple of `rayBlock`.
struct Rays {
    const int16_t* dx;
    const int16_t* dy;
    int count;
};

/// offsets[i] is where the pixel nearest to the point at `distance` along ray i lies in an image with this `pitch`.
using PlaceOnRays = void(Rays rays, int distance, int16_t pitch, int32_t* offsets);

struct PixelKernels {
    PlaceOnRays* placeOnRays;
    SumRuns* sumRuns;
    FilterPairs* filterPairs;
};

extern const PixelKernels portablePixelKernels;  ///< the definition
extern const PixelKernels avx2PixelKernels;

}  // namespace iris
