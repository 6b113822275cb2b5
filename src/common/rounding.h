#pragma once

namespace iris {

/// Adds a half and truncates. Enrolled codes depend on this rule, which is not quite that of std::lround.
constexpr int roundHalfUp(double value) { return static_cast<int>(value + 0.5); }  // NOLINT(*-incorrect-roundings)

constexpr int roundedMean(int sum, int count) { return (sum + count / 2) / count; }

}  // namespace iris
