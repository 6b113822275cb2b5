#pragma once

#include <cstdint>

namespace iris::test {

/// Scrambles 32 bits.
constexpr uint32_t hash(uint32_t value) {
    value = (value ^ value >> 16) * 0x45d9f3bU;
    value = (value ^ value >> 16) * 0x45d9f3bU;
    return value ^ value >> 16;
}

/// The same draws on every platform, which the standard distributions do not promise.
class Random {
public:
    explicit Random(uint32_t seed) : state(hash(seed)) {}

    uint32_t bits() { return hash(state += 0x9e3779b9U); }
    int between(int low, int high) { return low + static_cast<int>(bits() % static_cast<uint32_t>(high - low + 1)); }
    bool percent(int chance) { return between(0, 99) < chance; }

private:
    uint32_t state;
};

}  // namespace iris::test
