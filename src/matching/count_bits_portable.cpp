#include <array>
#include <bit>
#include <cstring>

#include "matching/count_bits.h"

namespace iris {
namespace {

constexpr auto popcountTable = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned value = 0; value < table.size(); ++value) table[value] = static_cast<uint8_t>(std::popcount(value));
    return table;
}();

int countOnes(uint32_t word) {
    return popcountTable[word & 255] + popcountTable[word >> 8 & 255] + popcountTable[word >> 16 & 255] +
           popcountTable[word >> 24];
}

uint32_t load(const uint8_t* bytes) {
    uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

BitCounts compare(const uint8_t* code, const uint8_t* probe) {
    int valid = 0;
    int differing = 0;
    for (int i = 0; i < maskBytes; i += sizeof(uint32_t)) {
        const uint32_t shared = load(code + i) & load(probe + i);
        valid += countOnes(shared);
        differing += countOnes(shared & (load(code + maskBytes + i) ^ load(probe + maskBytes + i)));
    }
    return {static_cast<int16_t>(valid), static_cast<int16_t>(valid - 2 * differing)};
}

}  // namespace

bool countBitsPortable(const ProbeVariants& probe, const uint8_t* code, int leastLead, CodeCounts& counts) {
    return countTurnByTurn<compare>(probe, code, leastLead, counts);
}

}  // namespace iris
