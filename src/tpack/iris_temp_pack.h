#pragma once

#include <cstdint>

#include "tpack/package_format.h"

namespace VIRuzeDurud {

/// Bytes as a host hands them over, not yet checked.
struct HostBytes {
    const uint8_t* data = nullptr;
    uint32_t size = 0;

    bool isMissing() const { return data == nullptr && size > 0; }
};

/// Codes back to back: one to seven, if it is to be packed.
using IrisTemplate = HostBytes;

/// What the host puts into a header.
struct HostFields {
    const uint8_t* identity;
    const uint8_t* headerField;
    uint32_t headerValue;
    uint8_t headerByte;
};

enum class PackResult : int32_t {
    ok = 0,
    nullInput = IRIS_PACK_NULL_INPUT,
    partialBlock = IRIS_PACK_PARTIAL_BLOCK,
    nullOutput = IRIS_PACK_NULL_OUTPUT,
    oversize = -6,
    smallOutput = -7,
    partialCode = IRIS_PACK_PARTIAL_CODE,
    shuffleFailed = -11,
    digestFailed = -12,
};

enum class UnpackResult : int32_t {
    ok = 0,
    nullHeader = -1,
    nullInput = -3,
    nullOutput = -7,
    badCodeCount = -9,
    badType = -10,
    badMode = -11,
    digestFailed = -12,
    badDigest = -13,
    badSlot = -14,
};

/// Packs templates and unpacks them. To this class a code is just eight blocks of bytes.
class IrisTempPack {
public:
    IrisTempPack();
    virtual ~IrisTempPack();

    /// Writes `out`, zeroed beyond the package, and `*outLen` only on success.
    PackResult packShuffleTemplate(IrisTemplate tmpl, const HostFields& fields, HostBytes extra, uint8_t* out,
                                   uint32_t outSize, uint32_t* outLen);

    /// Reads a package of four codes, and never more than its IRIS_PACKAGE_SIZE bytes. `header` is written as soon as
    /// it is found, `out` and `*outLen` once all but the digest has passed.
    UnpackResult unpackShuffleTemplateV2(const uint8_t* pkg, uint32_t md5Flag, HostBytes extra, uint8_t* out,
                                         uint32_t* outLen, PackageHeader* header);

private:
    /// Draws a new order for the first `n` entries, and one for the others. Returns 0, or -1 if there are too few.
    int32_t resetShuffleList(uint32_t n);
    PackResult writePackage(IrisTemplate tmpl, PackageHeader header, HostBytes extra, uint8_t* out, uint32_t outSize);

    BlockList shuffleList;  ///< of the package last packed or unpacked
};

}  // namespace VIRuzeDurud
