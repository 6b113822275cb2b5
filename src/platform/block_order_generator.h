#pragma once

#include <cstdint>

namespace iris {

/// Draws the block order of a package, which is stored in clear and keeps nothing secret.
/// It is not the runtime's `rand`, because seeding that would disturb a host that shares the runtime.
class BlockOrderGenerator {
public:
    explicit BlockOrderGenerator(uint32_t seed) : state(seed) {}

    /// 0..32767
    uint32_t draw() {
        state = state * 1664525U + 1013904223U;
        return state >> 17;
    }

private:
    uint32_t state;
};

}  // namespace iris
