// The matcher's kernels. Files built for wider instructions include this, so it holds no inline code that they could
// share with other files.
#pragma once

#include <cstdint>
#include <cstring>

#include "iris_engine.h"

namespace iris {

inline constexpr int maxTurn = 5;  ///< cells either way
inline constexpr int turnCount = 2 * maxTurn + 1;

/// A code is so many bytes of mask, then as many of signs.
inline constexpr int maskBytes = IRIS_CODE_SIZE / 2;

struct alignas(64) ProbeVariants {
    uint8_t turned[turnCount][IRIS_CODE_SIZE];
};

struct BitCounts {
    int16_t valid;  ///< bits set in both masks
    int16_t lead;   ///< by how many those whose signs agree outnumber those whose signs differ
};

/// One code against each turn of the probe. The entries after the last turn only fill a vector.
struct alignas(64) CodeCounts {
    BitCounts turns[16];
};

/// Counts for a code of any alignment, and tells whether any turn has a lead of `leastLead` or more, which is positive.
using CountBits = bool(const ProbeVariants& probe, const uint8_t* code, int leastLead, CodeCounts& counts);

// The parts that kernels are made from are static, so each file has a copy with its own instructions.

/// Compares one pair, given a way to count the bits of a word.
template <class Word, int countOnes(Word)>
static BitCounts compareWords(const uint8_t* code, const uint8_t* probe) {
    const auto load = [](const uint8_t* bytes) {
        Word word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    };
    int valid = 0;
    int differing = 0;
#pragma GCC unroll 4
    for (int i = 0; i < maskBytes; i += sizeof(Word)) {
        const Word shared = load(code + i) & load(probe + i);
        valid += countOnes(shared);
        differing += countOnes(shared & (load(code + maskBytes + i) ^ load(probe + maskBytes + i)));
    }
    return {static_cast<int16_t>(valid), static_cast<int16_t>(valid - 2 * differing)};
}

/// A whole kernel, given the comparison of one pair.
template <BitCounts compare(const uint8_t* code, const uint8_t* probe)>
static bool countTurnByTurn(const ProbeVariants& probe, const uint8_t* code, int leastLead, CodeCounts& counts) {
    bool leads = false;
    for (int turn = 0; turn < turnCount; ++turn) {
        counts.turns[turn] = compare(code, probe.turned[turn]);
        leads |= counts.turns[turn].lead >= leastLead;
    }
    return leads;
}

CountBits countBitsPortable;  ///< the definition
CountBits countBitsPopcnt;
CountBits countBitsAvx2;
CountBits countBitsAvx512;

}  // namespace iris
