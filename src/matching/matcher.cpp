#include "matching/matcher.h"

#include <array>
#include <bit>
#include <cmath>

#include "common/iris_code.h"

namespace iris {
namespace {

constexpr int maxTurn = 5;  ///< cells either way
constexpr int minValidBits = 412;
constexpr float typicalValidBits = 918;
constexpr double adjustmentPerDecade = 0.01;
constexpr int maskBytes = 2 * cellCount;

constexpr auto popcountTable = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned value = 0; value < table.size(); ++value) table[value] = static_cast<uint8_t>(std::popcount(value));
    return table;
}();

using ProbeVariants = std::array<std::array<uint8_t, IRIS_CODE_SIZE>, 2 * maxTurn + 1>;

ProbeVariants turnProbe(const uint8_t* probe) {
    ProbeVariants variants;
    for (int turn = -maxTurn; turn <= maxTurn; ++turn)
        for (int i = 0; i < IRIS_CODE_SIZE; ++i)
            variants[turn + maxTurn][i] = probe[i / cellCount * cellCount + (i + turn + cellCount) % cellCount];
    return variants;
}

/// The share of differing bits, moved away from one half the more bits it rests on.
float normalisedDistance(int valid, int differing) {
    const double raw = static_cast<float>(differing) / static_cast<float>(valid);
    const double weight = static_cast<float>(valid) / typicalValidBits;
    return static_cast<float>(0.5 - std::sqrt(weight) * (0.5 - raw));
}

}  // namespace

float adjustThreshold(float base, int codeCount) {
    // Runtimes disagree on the last bit of log10f; the double logarithm rounds to the same float everywhere.
    const double decades = static_cast<float>(std::log10(static_cast<double>(codeCount)));
    return static_cast<float>(base - adjustmentPerDecade * decades);
}

std::optional<Match> matchIrisCodes(const uint8_t* gallery, const uint8_t* probe, int codeCount, float matchThreshold) {
    const ProbeVariants probeVariants = turnProbe(probe);
    std::optional<Match> best;
    for (int index = 0; index < codeCount; ++index) {
        const uint8_t* code = gallery + std::ptrdiff_t{index} * IRIS_CODE_SIZE;
        for (const auto& variant : probeVariants) {
            int valid = 0;
            int differing = 0;
            for (int i = 0; i < maskBytes; ++i) {
                const int shared = code[i] & variant[i];
                valid += popcountTable[shared];
                differing += popcountTable[shared & (code[i + maskBytes] ^ variant[i + maskBytes])];
            }
            if (valid < minValidBits) continue;
            const float distance = normalisedDistance(valid, differing);
            if (distance < (best ? best->distance : matchThreshold)) best = Match{index, distance};
        }
    }
    return best;
}

}  // namespace iris
