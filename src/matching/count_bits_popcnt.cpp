#include <cstring>

#include "matching/count_bits.h"

namespace iris {
namespace {

uint64_t load(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

BitCounts compare(const uint8_t* code, const uint8_t* probe) {
    int valid = 0;
    int differing = 0;
#pragma GCC unroll 4
    for (int i = 0; i < maskBytes; i += sizeof(uint64_t)) {
        const uint64_t shared = load(code + i) & load(probe + i);
        valid += __builtin_popcountll(shared);
        differing += __builtin_popcountll(shared & (load(code + maskBytes + i) ^ load(probe + maskBytes + i)));
    }
    return {static_cast<int16_t>(valid), static_cast<int16_t>(valid - 2 * differing)};
}

}  // namespace

bool countBitsPopcnt(const ProbeVariants& probe, const uint8_t* code, int leastLead, CodeCounts& counts) {
    return countTurnByTurn<compare>(probe, code, leastLead, counts);
}

}  // namespace iris
