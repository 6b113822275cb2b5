#include <immintrin.h>

#include "simd/pixel_kernels.h"

namespace iris {
namespace {

/// Each kernel keeps so many sums under way, to hide the latency of adding.
constexpr int chains = 4;
constexpr int sumsPerVector = filterBlock / chains;

void sumRuns(const uint8_t* origin, const int32_t* offsets, int count, uint16_t* sums) {
    __m256i totals[chains] = {};
    for (int n = 0; n < count; n += chains)
        for (int chain = 0; chain < chains; ++chain) {
            const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origin + offsets[n + chain]));
            totals[chain] = _mm256_add_epi16(totals[chain], _mm256_cvtepu8_epi16(run));
        }
    // No sum overflows into its neighbour, so lanes of any width can add them.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums), totals[0] + totals[1] + totals[2] + totals[3]);
}

void filterPairs(const int16_t* origin, const TapPair* taps, int count, int length, int32_t* sums) {
    for (int first = 0; first < length; first += filterBlock) {
        __m256i totals[chains] = {};
        for (const TapPair* tap = taps; tap != taps + count; ++tap) {
            const __m256i weights = _mm256_broadcastd_epi32(_mm_loadu_si32(tap->weights));
            const auto* pairs = reinterpret_cast<const __m256i*>(origin + tap->offset + 2 * first);
            for (int chain = 0; chain < chains; ++chain)
                totals[chain] =
                    _mm256_add_epi32(totals[chain], _mm256_madd_epi16(_mm256_loadu_si256(pairs + chain), weights));
        }
        for (int chain = 0; chain < chains; ++chain)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + first + chain * sumsPerVector), totals[chain]);
    }
}

}  // namespace

const PixelKernels avx2PixelKernels{sumRuns, filterPairs};

}  // namespace iris
