// A package is a block list followed by slots of 64 bytes. Entry k of the list names the slot of block k; block 0 is
// the header and the others are the template. Hosts store packages for years: none of this may change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "iris_engine.h"
#include "tpack/md5.h"

namespace VIRuzeDurud {

inline constexpr uint32_t blockSize = 64;
inline constexpr uint32_t maxTemplateSize = 3968;

using BlockList = std::array<uint8_t, 64>;
using Field = std::array<uint8_t, IRIS_FIELD_SIZE>;

struct PackageHeader {
    Md5Digest digest;  ///< of the block list, the rest of the header, the template and the host's extra bytes
    Field identity;
    Field headerField;
    uint8_t fixedByte;
    uint8_t templateMode;
    uint8_t templateType;
    uint8_t templateNumber;              ///< of codes
    std::array<uint8_t, 4> packTime;     ///< little-endian
    std::array<uint8_t, 4> headerValue;  ///< little-endian
    uint8_t headerByte;
    std::array<uint8_t, 3> zero;
};
static_assert(sizeof(PackageHeader) == blockSize && offsetof(PackageHeader, headerByte) == 60);

/// The layout alone: a package is as long as its template makes it, and stays in the host's buffer.
struct TemplatePackage {
    static constexpr uint32_t blockCount(uint32_t templateSize) { return 1 + templateSize / blockSize; }
    static constexpr uint32_t slotOffset(uint8_t slot) { return uint32_t{sizeof(BlockList)} + slot * blockSize; }
    static constexpr uint32_t size(uint32_t templateSize) {
        return uint32_t{sizeof(BlockList)} + blockSize + templateSize;
    }
};
static_assert(TemplatePackage::size(IRIS_TEMPLATE_SIZE) == IRIS_PACKAGE_SIZE);

}  // namespace VIRuzeDurud
