#include "matching/matcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>

#include "common/iris_code.h"

namespace iris {
namespace {

constexpr int minValidBits = 412;
constexpr float typicalValidBits = 918;
constexpr double adjustmentPerDecade = 0.01;
constexpr int prefetchDistance = 6;  ///< codes
constexpr int cacheLineSize = 64;

void turnProbe(const uint8_t* probe, ProbeVariants& variants) {
    for (int row = 0; row < IRIS_CODE_SIZE; row += cellCount) {
        std::array<uint8_t, 2 * cellCount> twice;
        std::memcpy(&twice[0], probe + row, cellCount);
        std::memcpy(&twice[cellCount], probe + row, cellCount);
        for (int turn = -maxTurn; turn <= maxTurn; ++turn)
            std::memcpy(&variants.turned[turn + maxTurn][row], &twice[(turn + cellCount) % cellCount], cellCount);
    }
}

/// The share of differing bits, moved further from one half the more bits it rests on.
float normalisedDistance(BitCounts bits) {
    const int differing = (bits.valid - bits.lead) / 2;
    const double raw = static_cast<float>(differing) / static_cast<float>(bits.valid);
    const double weight = static_cast<float>(bits.valid) / typicalValidBits;
    return static_cast<float>(0.5 - std::sqrt(weight) * (0.5 - raw));
}

/// No pair with a smaller lead is nearer than `distance`: a distance is 0.5 - lead / (2 * sqrt(918 * valid)), valid is
/// at least 412, and one bit more than covers the rounding.
int leastLeadBelow(float distance) {
    return static_cast<int>((0.5 - distance) * 2 * std::sqrt(double{typicalValidBits} * minValidBits)) - 1;
}

/// The processor does not look far enough ahead by itself to keep a large gallery flowing.
void prefetch(const uint8_t* code) {
    for (int line = 0; line < IRIS_CODE_SIZE; line += cacheLineSize) __builtin_prefetch(code + line);
}

}  // namespace

float adjustThreshold(float base, int codeCount) {
    // Runtimes disagree on the last bit of log10f; the double logarithm rounds to the same float everywhere.
    const double decades = static_cast<float>(std::log10(static_cast<double>(codeCount)));
    return static_cast<float>(base - adjustmentPerDecade * decades);
}

std::optional<Match> matchIrisCodes(const uint8_t* gallery, const uint8_t* probe, int codeCount, float matchThreshold,
                                    CountBits* countBits) {
    ProbeVariants probeVariants;
    turnProbe(probe, probeVariants);

    const auto codeAt = [&](int index) { return gallery + std::ptrdiff_t{index} * IRIS_CODE_SIZE; };
    Match best{-1, matchThreshold};
    int leastLead = leastLeadBelow(best.distance);
    for (int index = 0; index < codeCount; ++index) {
        if (index + prefetchDistance < codeCount) prefetch(codeAt(index + prefetchDistance));
        CodeCounts counts;
        if (!countBits(probeVariants, codeAt(index), leastLead, counts)) continue;
        for (const BitCounts bits : std::span(counts.turns, turnCount)) {
            if (bits.lead < leastLead || bits.valid < minValidBits) continue;
            if (const float distance = normalisedDistance(bits); distance < best.distance) best = {index, distance};
        }
        leastLead = leastLeadBelow(best.distance);
    }
    return best.index >= 0 ? std::optional(best) : std::nullopt;
}

}  // namespace iris
