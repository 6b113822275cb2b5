/*
 * Counts bits 64 at a time with the compiler's popcount builtin, leaving the loops to the shared
 * templates.
 */
#include "matching/count_bits.h"

namespace iris {
namespace {

int countOnes(uint64_t word) { return __builtin_popcountll(word); }

}  // namespace

bool countBitsPopcnt(const ProbeVariants& probe, const uint8_t* code, int leastLead, CodeCounts& counts) {
    return countTurnByTurn<compareWords<uint64_t, countOnes>>(probe, code, leastLead, counts);
}

}  // namespace iris
