/*
 * Counts bits by looking up each byte in a table, so it needs no special instructions; the shared
 * templates supply the loops.
 */
#include <array>
#include <bit>

#include "matching/count_bits.h"

namespace iris {
namespace {

constexpr auto popcountTable = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned value = 0; value < table.size(); ++value) table[value] = static_cast<uint8_t>(std::popcount(value));
    return table;
}();

int countOnes(uint32_t word) {
    // For the word 0x00010103 the bytes give 2 + 1 + 1 + 0 = 4.
    return popcountTable[word & 255] + popcountTable[word >> 8 & 255] + popcountTable[word >> 16 & 255] +
           popcountTable[word >> 24];
}

}  // namespace

bool countBitsPortable(const ProbeVariants& probe, const uint8_t* code, int leastLead, CodeCounts& counts) {
    return countTurnByTurn<compareWords<uint32_t, countOnes>>(probe, code, leastLead, counts);
}

}  // namespace iris
