#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "support/drawn_eye.h"

/// Fuzzed data that runs out gives the least value allowed.
class Choices : public FuzzedDataProvider {
public:
    using FuzzedDataProvider::FuzzedDataProvider;

    int between(int low, int high) { return ConsumeIntegralInRange(low, high); }
    /// 0 once the data has run out.
    int upToEitherWay(int reach) { return (between(0, 2 * reach) + reach) % (2 * reach + 1) - reach; }
    /// Exactly `size` bytes on the heap, where the sanitizer guards both ends.
    iris::test::Bytes bytes(size_t size) {
        iris::test::Bytes result(size);
        if (size > 0) ConsumeData(result.data(), size);
        return result;
    }
};

inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}
