#pragma once

#include <algorithm>
#include <optional>

namespace iris {

struct Peak {
    int score;
    int index;
};

/// The last of the greatest among the first `count` scores, which is at least one, if it reaches `minScore`.
/// Every search of the segmentation gives ties to the candidate visited last.
std::optional<Peak> findLastPeak(const auto& scores, int count, int minScore) {
    auto greatest = scores[0];
    for (int i = 0; i < count; ++i) greatest = std::max(greatest, scores[i]);
    if (greatest < minScore) return std::nullopt;
    int index = count - 1;
    while (scores[index] != greatest) --index;
    return Peak{greatest, index};
}

}  // namespace iris
