#include <immintrin.h>

#include "matching/count_bits.h"

namespace iris {
namespace {

__m512i load(const uint8_t* bytes) { return _mm512_loadu_si512(bytes); }

/// Eight partial counts: the valid bits in the lowest quarter of each lane, the differing ones in the next.
__m512i compare(const uint8_t* code, const uint8_t* probe) {
    __m512i valid = _mm512_setzero_si512();
    __m512i differing = _mm512_setzero_si512();
    for (int i = 0; i < maskBytes; i += sizeof(__m512i)) {
        const __m512i shared = load(code + i) & load(probe + i);
        valid += _mm512_popcnt_epi64(shared);
        differing += _mm512_popcnt_epi64(shared & (load(code + maskBytes + i) ^ load(probe + maskBytes + i)));
    }
    return valid | differing << 16;
}

/// The sums of neighbouring lanes: first those of `a`, then those of `b`.
__m512i addNeighbours(__m512i a, __m512i b) {
    return _mm512_permutex2var_epi64(a, _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14), b) +
           _mm512_permutex2var_epi64(a, _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15), b);
}

/// Two turns share each lane, and three rounds of neighbour sums leave the total of pair n in lane n.
__m512i compareAllTurns(const uint8_t* code, const ProbeVariants& probe) {
    static_assert(turnCount == 11);
    const auto pair = [&](int turn) {
        return compare(code, probe.turned[turn]) | compare(code, probe.turned[turn + 1]) << 32;
    };
    const __m512i firstEight = addNeighbours(addNeighbours(pair(0), pair(2)), addNeighbours(pair(4), pair(6)));
    const __m512i lastThree =
        addNeighbours(addNeighbours(pair(8), compare(code, probe.turned[10])), _mm512_setzero_si512());
    return addNeighbours(firstEight, lastThree);
}

}  // namespace

[[gnu::flatten]] bool countBitsAvx512(const ProbeVariants& probe, const uint8_t* code, int leastLead,
                                      CodeCounts& counts) {
    const __m512i both = compareAllTurns(code, probe);
    const __m512i valid = both & _mm512_set1_epi32(0xffff);
    const __m512i differing = both ^ valid;
    // The lead is the upper half of each BitCounts, so it decides the comparison.
    const __m512i turns = _mm512_sub_epi32(valid | valid << 16, differing << 1);
    _mm512_storeu_si512(&counts, turns);
    return _mm512_cmpge_epi32_mask(turns, _mm512_set1_epi32(leastLead << 16)) != 0;
}

}  // namespace iris
