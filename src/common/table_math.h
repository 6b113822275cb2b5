// Functions for building constant tables at compile time, so that no table depends on a platform's maths library.
// They are good to about 1e-13, and no table entry lies near enough to a half for that to matter.
#pragma once

#include <numbers>

namespace iris::table_math {

inline constexpr int seriesTerms = 24;

/// The sine of `step` parts of a turn that has `stepsPerTurn` of them.
constexpr double sine(int step, int stepsPerTurn) {
    const double angle = 2 * std::numbers::pi * (step % stepsPerTurn) / stepsPerTurn;
    double term = angle;
    double sum = term;
    for (int n = 1; n < seriesTerms; ++n) sum += term *= -angle * angle / (2 * n * (2 * n + 1));
    return sum;
}

/// `stepsPerTurn` is a multiple of four.
constexpr double cosine(int step, int stepsPerTurn) { return sine(step + stepsPerTurn / 4, stepsPerTurn); }

/// One half to the power of a non-negative exponent.
constexpr double halfToThe(double exponent) {
    const int whole = static_cast<int>(exponent);
    double term = 1;
    double sum = term;
    for (int n = 1; n < seriesTerms; ++n) sum += term *= -(exponent - whole) * std::numbers::ln2 / n;
    return sum / (1 << whole);
}

constexpr int nearestInteger(double value) { return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5); }

}  // namespace iris::table_math
