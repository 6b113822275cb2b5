/*
 * Computes the three kernels with 256-bit vectors, taking 16 rays, 16 byte sums or 32 filter sums
 * at a time. The loops have no tail for leftovers, so counts and lengths must be the multiples
 * that the header asks for. Loads and stores are unaligned, so no pointer needs vector alignment.
 * Callers reach the functions through the table at the end.
 */
#include <immintrin.h>

#include <cstring>

#include "simd/pixel_kernels.h"

namespace iris {
namespace {

/// A kernel that adds keeps so many sums under way, to hide the latency of adding.
constexpr int chains = 4;
constexpr int intsPerVector = 8;
static_assert(filterBlock == chains * intsPerVector);

__m256i load(const void* from) { return _mm256_loadu_si256(static_cast<const __m256i*>(from)); }
void store(void* to, __m256i values) { _mm256_storeu_si256(static_cast<__m256i*>(to), values); }

void placeOnRays(Rays rays, int distance, int16_t pitch, int32_t* offsets) {
    const __m256i distances = _mm256_set1_epi16(static_cast<int16_t>(distance));
    // Multiplied pairwise with (x, y), these give x * 1 + y * pitch in 32 bits: x 3 and y 2 at
    // pitch 512 give 1027.
    const __m256i strides = _mm256_set1_epi32(pitch << 16 | 1);
    // The middle quarters change places here, and change back in the unpacking, which works within halves.
    const auto scale = [&](const int16_t* steps) {
        // `mulhrs` rounds the Q15 product to the nearest integer: step 16384 at distance 101 is
        // 50.5 and becomes 51.
        return _mm256_mulhrs_epi16(_mm256_permute4x64_epi64(load(steps), 0b11'01'10'00), distances);
    };
    for (int i = 0; i < rays.count; i += rayBlock) {
        const __m256i x = scale(rays.dx + i);
        const __m256i y = scale(rays.dy + i);
        store(offsets + i, _mm256_madd_epi16(_mm256_unpacklo_epi16(x, y), strides));
        store(offsets + i + intsPerVector, _mm256_madd_epi16(_mm256_unpackhi_epi16(x, y), strides));
    }
}

void sumRuns(const uint8_t* origin, const int32_t* offsets, int count, uint16_t* sums) {
    __m256i totals[chains] = {};
    // Each turn reads four offsets, so a `count` that is no multiple of 4 would run past the list.
    for (int n = 0; n < count; n += chains)
        for (int chain = 0; chain < chains; ++chain) {
            const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origin + offsets[n + chain]));
            totals[chain] = _mm256_add_epi16(totals[chain], _mm256_cvtepu8_epi16(run));
        }
    store(sums, _mm256_add_epi16(_mm256_add_epi16(totals[0], totals[1]), _mm256_add_epi16(totals[2], totals[3])));
}

void filterPairs(const int16_t* origin, const TapPair* taps, int count, int length, int32_t* sums) {
    for (int first = 0; first < length; first += filterBlock) {
        __m256i totals[chains] = {};
        for (const TapPair* tap = taps; tap != taps + count; ++tap) {
            int32_t bothWeights = 0;
            // Joined in 32 bits, the two weights can be repeated across the vector, where `madd`
            // applies them to each pair of values.
            std::memcpy(&bothWeights, tap->weights, sizeof bothWeights);
            const __m256i weights = _mm256_set1_epi32(bothWeights);
            // Each sum uses up two values, hence twice `first`.
            const int16_t* pairs = origin + tap->offset + 2 * first;
            for (int chain = 0; chain < chains; ++chain)
                totals[chain] = _mm256_add_epi32(totals[chain],
                                                 _mm256_madd_epi16(load(pairs + 2 * chain * intsPerVector), weights));
        }
        for (int chain = 0; chain < chains; ++chain) store(sums + first + chain * intsPerVector, totals[chain]);
    }
}

}  // namespace

const PixelKernels avx2PixelKernels{placeOnRays, sumRuns, filterPairs};

}  // namespace iris
