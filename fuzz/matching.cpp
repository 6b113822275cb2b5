// Holds f5 against the definition of the distance, worked out byte by byte.
#include <algorithm>
#include <bit>
#include <cmath>

#include "fuzzing.h"
#include "iris_engine.h"

using iris::test::Bytes;

namespace {

// Bytes 0 to 255 of a code say which bits are valid, and bytes 256 to 511 hold the bits
// themselves. The result stays 1 if no turn shares at least 412 valid bits.
float distanceOf(const uint8_t* probe, const uint8_t* code) {
    float best = 1;
    for (int turn = -5; turn <= 5; ++turn) {
        int valid = 0, differing = 0;
        for (int i = 0; i < 256; ++i) {
            // Keeps the half that the byte is in and wraps within its 128 bytes: with a turn of 1,
            // byte 127 meets byte 0 and byte 255 meets byte 128.
            const int turned = (i & 128) + ((i + turn) & 127);
            const unsigned shared = code[i] & probe[turned];
            valid += std::popcount(shared);
            differing += std::popcount(shared & (code[i + 256] ^ probe[turned + 256]));
        }
        if (valid < 412) continue;
        // Few valid bits pull the distance towards 0.5: a raw 0.3 stays 0.3 with 918 valid bits
        // but becomes about 0.359 with 459. The casts fix where rounding happens, which matters
        // because the score is later compared exactly.
        const double raw = static_cast<float>(differing) / static_cast<float>(valid);
        best =
            std::min(best, static_cast<float>(0.5 - std::sqrt(double{static_cast<float>(valid) / 918}) * (0.5 - raw)));
    }
    return best;
}

/// Each code is the one before with a run of bytes changed, so that near ties are common.
Bytes growCodes(int count, Choices& choices) {
    Bytes codes(IRIS_CODE_SIZE, 0xff);
    for (int index = 0; index < count; ++index) {
        // A copy is needed, since a vector must not insert a range of its own elements.
        const Bytes before(codes.end() - IRIS_CODE_SIZE, codes.end());
        if (index > 0) codes.insert(codes.end(), before.begin(), before.end());
        uint8_t* code = &codes[codes.size() - IRIS_CODE_SIZE];
        const int first = choices.between(0, IRIS_CODE_SIZE - 1);
        const int end = choices.between(first, IRIS_CODE_SIZE);
        const Bytes pattern = choices.bytes(choices.between(1, 32));
        // An empty run changes nothing and leaves two equal codes, which tests that the lower
        // index wins.
        for (int i = first; i < end; ++i) code[i] ^= pattern[i % pattern.size()];
    }
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Choices choices(data, size);
    const auto mode = static_cast<uint8_t>(choices.between(1, 3));
    const int count = choices.between(1, 40);
    const int skew = choices.between(0, 63);
    // The first code is the probe and the other `count` are the gallery.
    const Bytes codes = growCodes(1 + count, choices);
    const Bytes probe(codes.begin(), codes.begin() + IRIS_CODE_SIZE);
    // Puts `skew` bytes in front of the gallery so that it starts at varying alignments.
    const Bytes skewed(codes.begin() + IRIS_CODE_SIZE - skew, codes.end());
    const uint8_t* gallery = &skewed[skew];

    ResultCode expected = IRIS_NO_MATCH;
    // Mode 3 holds both kinds, and kind 2 then sets the threshold.
    float nearest = mode == 1 ? 0.333F : 0.283F;
    // The strict comparison keeps the first of equal codes and leaves out one that lies exactly on
    // the threshold.
    for (int index = 0; index < count; ++index)
        if (const float distance = distanceOf(probe.data(), gallery + index * IRIS_CODE_SIZE); distance < nearest) {
            nearest = distance;
            expected = index;
        }

    float score = 0;
    require(f5(mode, probe.data(), gallery, count * IRIS_CODE_SIZE, &score) == expected, "the first nearest code wins");
    require(score == (expected == IRIS_NO_MATCH ? 1 : nearest), "the score is its distance");
    return 0;
}
