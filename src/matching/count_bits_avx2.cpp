#include <immintrin.h>

#include "matching/count_bits.h"

namespace iris {
namespace {

__m256i load(const uint8_t* bytes) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)); }

/// `weight` times the number of set bits in each byte, looked up nibble by nibble.
template <int weight>
__m256i countOnes(__m256i bits) {
    const __m256i table =
        _mm256_set_epi64x(0x0403030203020201, 0x0302020102010100, 0x0403030203020201, 0x0302020102010100) * weight;
    const __m256i nibble = _mm256_set1_epi8(15);
    return _mm256_shuffle_epi8(table, bits & nibble) + _mm256_shuffle_epi8(table, _mm256_srli_epi16(bits, 4) & nibble);
}

/// Adds three vectors bit by bit, so that two need counting rather than three.
struct BitSum {
    __m256i ones, twos;
};
BitSum addBits(__m256i a, __m256i b, __m256i c) { return {a ^ b ^ c, (a & b) | ((a ^ b) & c)}; }

/// The number of set bits in eight vectors, as four partial sums.
__m256i countAll(auto bitsAt) {
    static_assert(maskBytes == 8 * sizeof(__m256i));
    const BitSum first = addBits(bitsAt(0), bitsAt(32), bitsAt(64));
    const BitSum second = addBits(first.ones, bitsAt(96), bitsAt(128));
    const BitSum third = addBits(second.ones, bitsAt(160), bitsAt(192));
    const BitSum carries = addBits(first.twos, second.twos, third.twos);
    // No byte comes to more than 64, so none carries into the next.
    const __m256i bytes =
        countOnes<1>(bitsAt(224)) + countOnes<1>(third.ones) + countOnes<2>(carries.ones) + countOnes<4>(carries.twos);
    return _mm256_sad_epu8(bytes, _mm256_setzero_si256());
}

BitCounts compare(const uint8_t* code, const uint8_t* probe) {
    const auto shared = [&](int i) { return load(code + i) & load(probe + i); };
    const auto differing = [&](int i) {
        return shared(i) & (load(code + maskBytes + i) ^ load(probe + maskBytes + i));
    };
    const __m256i quarters = countAll(shared) | countAll(differing) << 16;
    const __m128i halves = _mm256_castsi256_si128(quarters) + _mm256_extracti128_si256(quarters, 1);
    const int both = _mm_cvtsi128_si32(halves + _mm_unpackhi_epi64(halves, halves));
    const int valid = both & 0xffff;
    return {static_cast<int16_t>(valid), static_cast<int16_t>(valid - 2 * (both >> 16))};
}

}  // namespace

[[gnu::flatten]] bool countBitsAvx2(const ProbeVariants& probe, const uint8_t* code, int leastLead,
                                    CodeCounts& counts) {
    return countTurnByTurn<compare>(probe, code, leastLead, counts);
}

}  // namespace iris
