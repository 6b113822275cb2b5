#pragma once

#include <cstdint>

namespace iris {

/// Adds a half and truncates. Enrolled codes depend on this rule, which is not quite that of std::lround.
constexpr int roundHalfUp(double value) { return static_cast<int>(value + 0.5); }  // NOLINT(*-incorrect-roundings)

constexpr int roundedMean(int sum, int count) { return (sum + count / 2) / count; }

/// `value` is not negative.
constexpr int roundUp(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

/// A Q15 step times a distance below 8192, to the nearest pixel with halves rounded up.
/// This is (step * distance + 16384) >> 15, put as the upper half of a 16-bit product, which vectorises well.
constexpr int16_t scaleStep(int16_t step, int distance) {
    const auto halves = static_cast<int16_t>(step * static_cast<int16_t>(4 * distance) >> 16);
    return static_cast<int16_t>(static_cast<int16_t>(halves + 1) >> 1);
}

}  // namespace iris
