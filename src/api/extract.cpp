/*
 * Checks a host's extraction request and runs one extraction for it, on the process-wide settings
 * and working state. f4 validates the arguments, prepares the kind 4 block if asked, then picks a
 * single path. Kind 2 takes precedence and also supplies the kind 1 results from its own run; kind
 * 1 has a run of its own only when requested without kind 2. Kind 4 adds no run, and alone it ends
 * in the not-supported answer.
 */
#include <array>
#include <cstring>

#include "common/result_code.h"
#include "engine/extraction.h"
#include "engine/process_state.h"
#include "iris_engine.h"

using namespace iris;

namespace {

ResultCode checkArguments(uint32_t profile, const EyeImageInput* in, const EyeFeatureOutput* out) {
    if (in == nullptr || out == nullptr) return IRIS_EXTRACT_NULL_RECORD;
    if (profile >= profileCount) return IRIS_EXTRACT_BAD_PROFILE;
    const uint32_t kinds = in->kindFlags;
    if (!(kinds & (IRIS_KIND_1 | IRIS_KIND_2 | IRIS_KIND_4))) return IRIS_EXTRACT_NO_KIND;
    // Each requested kind needs its input image, output image and code buffer, even where kind 1
    // is served from the kind 2 run and `image1` is never read.
    if ((kinds & IRIS_KIND_1) && !(in->image1 && out->image1 && out->code1)) return IRIS_EXTRACT_NULL_KIND_1;
    if ((kinds & IRIS_KIND_2) && !(in->image2 && out->image2 && out->code2)) return IRIS_EXTRACT_NULL_KIND_2;
    if ((kinds & IRIS_KIND_4) && !(in->image4 && out->image4 && out->code4)) return IRIS_EXTRACT_NULL_KIND_4;
    return IRIS_OK;
}

ResultCode extractKind1(uint32_t profile, const EyeImageInput& in, EyeFeatureOutput& out) {
    const ResultCode result = extractFeatures(in.image1, in.rect1, processSettings, profile, processWorkingState,
                                              {.kind1Code = out.code1, .kind2Code = nullptr, .eyeImage = out.image1});
    // The block is filled from the state the run leaves behind, before the result is returned, so
    // the host gets it after a failure too.
    fillQualityBlock(processWorkingState, out.block1);
    return result;
}

/// Serves kind 1 from the same run if that is requested too.
ResultCode extractKind2(uint32_t profile, const EyeImageInput& in, EyeFeatureOutput& out) {
    // A local buffer, because `out.code1` may be null when only kind 2 is requested. It starts
    // zeroed, so a run that writes no code hands on zeros.
    std::array<uint8_t, IRIS_CODE_SIZE> code1{};
    const ResultCode result =
        extractFeatures(in.image2, in.rect2, processSettings, profile, processWorkingState,
                        {.kind1Code = code1.data(), .kind2Code = out.code2, .eyeImage = out.image2});
    fillQualityBlock(processWorkingState, out.block2);
    if (in.kindFlags & IRIS_KIND_1) {
        // Also after a failure, which thus zeroes code1 and copies what the host left in image2.
        std::memmove(out.image1, out.image2, IRIS_CROP_SIZE);
        std::memcpy(out.code1, code1.data(), code1.size());
        out.block1 = out.block2;
    }
    return result;
}

}  // namespace

ResultCode f4(uint32_t profile, const EyeImageInput* in, EyeFeatureOutput* out) {
    if (const ResultCode result = checkArguments(profile, in, out); result != IRIS_OK) return result;

    if (in->kindFlags & IRIS_KIND_4) {
        out->block4 = {};
        // The block is cleared first, so everything but these two coordinates stays zero. It is
        // written before any extraction runs and whatever that returns.
        out->block4.irisCentreX = -imageOrigin.x;
        out->block4.irisCentreY = -imageOrigin.y;
    }
    if (in->kindFlags & IRIS_KIND_2) return extractKind2(profile, *in, *out);
    if (in->kindFlags & IRIS_KIND_1) return extractKind1(profile, *in, *out);
    return notSupported;
}
