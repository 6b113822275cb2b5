// Version, start and stop, parameters, options and queries.
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string_view>

#include "common/result_code.h"
#include "engine/process_state.h"
#include "iris_engine.h"
#include "platform/engine_lock.h"

using namespace iris;

namespace {

constexpr char version[] = "1.0.0.41";
// The text and its terminating zero take 9 bytes, so a buffer that passes this minimum holds the
// whole copy.
constexpr int32_t minVersionBuffer = 10;
constexpr std::array<uint32_t, 3> algorithmVersion{310, 310, 0};
constexpr int imageSizeAnswers = 6;

EngineLock engineLock;

/// Kinds 1, 2 and 4 have the slots 0, 1 and 2.
ProfileParams& storedParams(uint32_t profile, int kind) { return processSettings.profileParamTable[profile][kind / 2]; }

// The match is exact, including case and spaces, and a null name matches nothing.
bool isNamed(const char* name, std::string_view keyword) { return name != nullptr && name == keyword; }

}  // namespace

ResultCode f0(char* buf, int32_t size) {
    if (buf == nullptr) return IRIS_VERSION_NULL_BUFFER;
    if (size < minVersionBuffer) return IRIS_VERSION_SMALL_BUFFER;
    std::memcpy(buf, version, sizeof version);
    return IRIS_OK;
}

ResultCode f1(const char* /*arg1*/, int32_t /*arg2*/, int32_t /*arg3*/) {
    if (processSettings.engineInitialised) return IRIS_ALREADY_STARTED;
    processSettings.profileParamTable = uniformParamTable(0);
    EngineLock::create();
    // The guard locks `engineLock`, so it can only be taken once `EngineLock::create` has run.
    const std::lock_guard guard(engineLock);
    setDefaultParams(processSettings);
    processSettings.engineInitialised = true;
    return IRIS_OK;
}

// A second call, or one before f1, does nothing. Clearing the flag lets f1 run again, which resets
// the parameter table and the defaults.
void f2() {
    if (!processSettings.engineInitialised) return;
    EngineLock::destroy();
    processSettings.engineInitialised = false;
}

ResultCode f3(int32_t profile, uint8_t kindFlags, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, uint32_t p5) {
    // The cast turns a negative profile into a huge number, -1 into 4294967295, so one comparison
    // rejects both ends.
    if (static_cast<uint32_t>(profile) >= profileCount) return IRIS_SET_BAD_PROFILE;
    if (kindFlags & IRIS_KIND_4) return IRIS_OK;  // Accepted and ignored, along with any other kind in the flags.
    if (!(kindFlags & (IRIS_KIND_1 | IRIS_KIND_2))) return IRIS_SET_BAD_KIND;

    const ProfileParams params{p1, p2, p3, p4, p5};
    // A profile has one set of working parameters for both kinds, so the latest call decides them
    // whichever kind it names.
    processSettings.workingParams[profile] = toWorkingParams(params);
    // With both flags set only the kind 2 slot is written, and the kind 1 slot keeps its earlier
    // values.
    storedParams(profile, kindFlags & IRIS_KIND_2 ? IRIS_KIND_2 : IRIS_KIND_1) = params;
    return IRIS_OK;
}

// Unlike the flags of f3, `kind` must be exactly one of the three values; 3 is refused. `out`
// needs room for a whole `ProfileParams`.
ResultCode f3_1(uint32_t profile, int32_t kind, uint32_t* out) {
    if (out == nullptr) return IRIS_GET_NULL_OUTPUT;
    if (kind != IRIS_KIND_1 && kind != IRIS_KIND_2 && kind != IRIS_KIND_4) return IRIS_GET_BAD_KIND;
    if (profile >= profileCount) return IRIS_GET_BAD_PROFILE;
    std::memcpy(out, &storedParams(profile, kind), sizeof(ProfileParams));
    return IRIS_OK;
}

ResultCode f8(const char* name, const uint32_t* values) {
    if (values == nullptr) return IRIS_NULL_VALUES;
    if (isNamed(name, "set adjust hd")) {
        // Only 1 switches the adjustment on; any other value switches it off. f5 reads the setting
        // at each match.
        processSettings.thresholdAdjust = values[0] == 1;
        return IRIS_OK;
    }
    // These two names are accepted without effect, but `values` must still not be null.
    return isNamed(name, "set beautypupil") || isNamed(name, "check hdeny") ? ResultCode{IRIS_OK} : IRIS_UNKNOWN_NAME;
}

ResultCode f9(const char* name, uint32_t* out) {
    if (out == nullptr) return IRIS_NULL_VALUES;
    if (isNamed(name, "get input image size")) {
        // `out` needs room for six values here, and for three in the version query below.
        std::fill_n(out, imageSizeAnswers, Canvas::width);  // The canvas's side, not the image's: hosts expect it.
        return IRIS_OK;
    }
    if (isNamed(name, "get alg version")) {
        std::copy(algorithmVersion.begin(), algorithmVersion.end(), out);
        return IRIS_OK;
    }
    return IRIS_UNKNOWN_NAME;
}

ResultCode f12() { return notSupported; }
