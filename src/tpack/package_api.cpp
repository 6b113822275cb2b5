// The exported package functions.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "common/result_code.h"
#include "iris_engine.h"
#include "tpack/iris_temp_pack.h"
#include "tpack/trace.h"

using namespace VIRuzeDurud;

namespace {

constexpr int32_t maxSetBLength = 504895;
// Unpacking errors are added to this, so a bad digest, -13, reaches the host as -1113.
constexpr ResultCode unpackErrorBase = -1100;

// Raw bytes, so that loading the library runs no constructor; `templatePacker` builds the object
// in place.
alignas(IrisTempPack) std::byte packerStorage[sizeof(IrisTempPack)];
IrisTempPack* builtPacker = nullptr;

void destroyTemplatePacker() {
    // The storage is static, so the object is destroyed but not freed. With the pointer null
    // again, a later call would build a new one.
    std::destroy_at(builtPacker);
    builtPacker = nullptr;
}

/// A host that never packs pays nothing for the packer; otherwise it lives as long as the library.
IrisTempPack& templatePacker() {
    if (builtPacker == nullptr) {
        builtPacker = new (packerStorage) IrisTempPack;
        std::atexit(destroyTemplatePacker);
    }
    return *builtPacker;
}

// Gives the package size or an error code in one value; `packEnrollTemplateV2` tells them apart by
// the sign.
ResultCode measurePackage(uint32_t templateSize) {
    if (templateSize == 0) {
        traceLog("The template buffer size is zero!");
        return IRIS_SIZE_ZERO;
    }
    if (templateSize > maxTemplateSize) {
        traceLog(oversizeTrace, static_cast<int>(templateSize), static_cast<int>(maxTemplateSize));
        return IRIS_SIZE_TOO_LARGE;
    }
    return static_cast<ResultCode>(TemplatePackage::size(templateSize));
}

ResultCode packEnrollTemplateV2(IrisTemplate tmpl, const HostFields& fields, HostBytes extra, uint8_t* out,
                                int32_t outSize) {
    IrisTempPack& packer = templatePacker();
    const ResultCode needed = measurePackage(tmpl.size);
    // The buffer must have exactly the package's size, not just room for it. An empty or oversize
    // template also ends here, under the same code.
    if (needed < 0 || outSize != needed) return IRIS_PACK_BAD_SIZE;
    // The packer writes nothing when it fails, so the host then finds zeros. A null `out` is
    // passed on for the packer to refuse.
    if (out != nullptr) std::fill_n(out, outSize, 0);

    uint32_t length = 0;
    const auto result = static_cast<ResultCode>(packer.packShuffleTemplate(tmpl, fields, extra, out, outSize, &length));
    traceLog("packEnrollTemplateV2(enroll) = %d!\n", result);
    return result != 0 ? result : static_cast<ResultCode>(length);
}

/// What every package of a set is held to.
struct SetRules {
    const uint8_t* identity;
    // The digest covers these bytes, so they must equal those given at packing if it is checked.
    HostBytes extra;
    uint32_t md5Flag;
};

/// The templates of a set, back to back.
using SetBuffer = std::unique_ptr<uint8_t[]>;

/// Fills `outBuf` only on success. A wrong identity is reported last, when every package has unpacked.
ResultCode unpackTemplateSet(const uint8_t* buf, int32_t total, const SetRules& rules, SetBuffer& outBuf) {
    // Bytes behind the last whole package are ignored: two and a half packages count as two.
    const size_t count = total / IRIS_PACKAGE_SIZE;
    if (count == 0) return IRIS_CHECK_SHORT_SET;
    // With `nothrow` a lack of memory gives a null pointer, which becomes a result code.
    SetBuffer templates(new (std::nothrow) uint8_t[count * IRIS_TEMPLATE_SIZE]());
    if (!templates) return IRIS_CHECK_NO_MEMORY;

    bool sameIdentity = true;
    for (size_t i = 0; i < count; ++i) {
        PackageHeader header{};
        uint32_t length = 0;
        const auto result = static_cast<ResultCode>(
            templatePacker().unpackShuffleTemplateV2(buf + i * IRIS_PACKAGE_SIZE, rules.md5Flag, rules.extra,
                                                     &templates[i * IRIS_TEMPLATE_SIZE], &length, &header));
        traceLog("unpackShuffleTemplateV2() = %d!\n", result);
        // The first package that fails ends the set; `templates` frees its memory and `outBuf`
        // stays as it was.
        if (result != 0) return unpackErrorBase + result;
        // A mismatch is only remembered, so that an unpacking error in a later package takes
        // precedence.
        sameIdentity = sameIdentity && std::equal(header.identity.begin(), header.identity.end(), rules.identity);
    }
    if (!sameIdentity) return IRIS_CHECK_WRONG_IDENTITY;
    outBuf = std::move(templates);
    return IRIS_OK;
}

}  // namespace

ResultCode f6(uint32_t templateSize) {
    // Called just to have the packer built, as measuring does not use it.
    templatePacker();
    return measurePackage(templateSize);
}

ResultCode f7(const uint8_t* tmpl, uint32_t size, uint32_t headerValue, const uint8_t* identity,
              const uint8_t* headerField, uint8_t headerByte, const uint8_t* extra, uint32_t extraLen, uint8_t* out,
              int32_t outSize) {
    // `HostFields` has another order than the parameters: `headerValue` comes third there.
    return packEnrollTemplateV2({tmpl, size}, {identity, headerField, headerValue, headerByte}, {extra, extraLen}, out,
                                outSize);
}

ResultCode f13(const void* /*unused1*/, const uint8_t* identity, const void* /*unused3*/, const uint8_t* extra,
               uint32_t extraLen, const uint8_t* setA, int32_t lenA, const uint8_t* setB, int32_t lenB,
               uint32_t md5Flag) {
    const SetRules rules{identity, {extra, extraLen}, md5Flag};
    // Lengths are tested before pointers, so a null set of length 0 counts as a bad length.
    if (lenA <= 0 || lenB <= 0) return IRIS_CHECK_BAD_LENGTH;
    if (!setA || !setB || !identity || rules.extra.isMissing()) return IRIS_CHECK_NULL_INPUT;
    if (lenB > maxSetBLength) return IRIS_CHECK_SET_B_TOO_LONG;

    SetBuffer bufferA;
    SetBuffer bufferB;
    ResultCode result = unpackTemplateSet(setA, lenA, rules, bufferA);
    if (result == IRIS_OK) result = unpackTemplateSet(setB, lenB, rules, bufferB);
    return result == IRIS_OK ? iris::notSupported : result;  // Hosts take "not supported" for a pass.
}
