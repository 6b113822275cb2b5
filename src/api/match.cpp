/*
 * Compares a probe code with a gallery of codes stored back to back, and answers with the index of
 * the match or a no-match result. The score is the match's distance, or 1 without one.
 */
#include <optional>

#include "common/result_code.h"
#include "engine/process_state.h"
#include "iris_engine.h"
#include "matching/matcher.h"

using namespace iris;

ResultCode f5(uint8_t mode, const uint8_t* probe, const uint8_t* gallery, int32_t size, float* score) {
    if (probe == nullptr || gallery == nullptr || score == nullptr || size <= 0) return IRIS_MATCH_BAD_ARGUMENT;
    if (size % IRIS_CODE_SIZE != 0) return IRIS_MATCH_BAD_SIZE;

    *score = 1.0F;
    if (mode & IRIS_KIND_4) return notSupported;
    if (!(mode & (IRIS_KIND_1 | IRIS_KIND_2))) return IRIS_NO_MATCH;  // Hosts cannot tell this from a stranger.

    const int codeCount = size / IRIS_CODE_SIZE;
    // Kind 2 decides the threshold when both bits are set.
    const float base = mode & IRIS_KIND_2 ? kind2Threshold : kind1Threshold;
    // The adjustment depends on the gallery's size: two codes' worth of bytes gives a `codeCount`
    // of 2.
    const float matchThreshold = processSettings.thresholdAdjust ? adjustThreshold(base, codeCount) : base;
    const std::optional<Match> match = matchIrisCodes(gallery, probe, codeCount, matchThreshold);
    if (!match) return IRIS_NO_MATCH;
    *score = match->distance;
    return match->index;
}
