#pragma once

#include "iris_engine.h"
#include "support/drawn_eye.h"
#include "support/random.h"

namespace iris::test {

/// Codes back to back, with random signs and about `density` percent of the mask bits set.
inline Bytes randomCodes(Random& random, int count, int density = 62) {
    Bytes codes(static_cast<size_t>(count) * IRIS_CODE_SIZE);
    for (size_t i = 0; i < codes.size(); ++i) {
        const int chance = i % IRIS_CODE_SIZE < IRIS_CODE_SIZE / 2 ? density : 50;
        for (int bit = 0; bit < 8; ++bit) codes[i] = static_cast<uint8_t>(codes[i] << 1 | int{random.percent(chance)});
    }
    return codes;
}

}  // namespace iris::test
