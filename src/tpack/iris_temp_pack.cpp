/*
 * Packs a template into a package of shuffled blocks and unpacks it again. A package starts with
 * the shuffle list, followed by equal slots: entry 0 names the slot of the header, entry k that of
 * template block k - 1. Packing checks the arguments, fills a header, draws the list, computes the
 * digest and only then writes. Unpacking checks the list and header, gathers the blocks and
 * compares the digest last, since it covers the template in its plain order. Both work on the
 * member `shuffleList`, so an object can serve one call at a time.
 */
#include "tpack/iris_temp_pack.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <span>
#include <utility>

#include "platform/block_order_generator.h"
#include "platform/clock.h"
#include "tpack/little_endian.h"
#include "tpack/trace.h"

namespace VIRuzeDurud {
namespace {

// The reader accepts this mode and type and all lower ones.
constexpr uint8_t currentMode = 2;
constexpr uint8_t currentType = 1;
constexpr uint8_t fixedByteValue = 2;

// Blocks in the one size of package that can be unpacked, the header's included.
constexpr uint32_t readableBlocks = TemplatePackage::blockCount(IRIS_TEMPLATE_SIZE);

constexpr char digestTrace[] = "genHashMd5V2() fail:%d";

using Block = std::array<uint8_t, blockSize>;

template <class Result>
Result refuse(Result result, const char* format, auto... values) {
    // The casts make each value an int, as the `%d` in the formats expects.
    traceLog(format, static_cast<int>(values)...);
    return result;
}

void shuffle(std::span<uint8_t> entries, iris::BlockOrderGenerator& generator) {
    // Entry i changes places with one from i to the end. With 5 entries, i = 3 and a draw of 7, 7
    // % 2 = 1 picks entry 4. An empty span skips the loop, so there is no remainder by zero.
    for (size_t i = 0; i < entries.size(); ++i)
        std::swap(entries[i], entries[i + generator.draw() % (entries.size() - i)]);
}

int32_t genHashMd5V2(IrisTemplate tmpl, const BlockList& list, const PackageHeader& header, HostBytes extra,
                     Md5Digest& out) {
    const auto headerBytes = std::bit_cast<Block>(header);
    Md5Context context;
    md5Update(context, list.data(), sizeof list);
    // Leaves out the first 16 bytes, the place of the digest, which cannot cover itself. This lets
    // `writePackage` put the result into the very header it hashes.
    md5Update(context, &headerBytes[sizeof(Md5Digest)], blockSize - sizeof(Md5Digest));
    md5Update(context, tmpl.data, tmpl.size);
    md5Update(context, extra.data, extra.size);
    out = md5Final(context);
    return 0;
}

/// True if equal. It takes the same time wherever they differ.
bool hashMemCmp(const Md5Digest& a, const Md5Digest& b) {
    int difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
    return difference == 0;
}

// The first check that fails decides the code, so their order is part of the behaviour. A size of
// whole blocks but not of whole codes gets as far as the last check. The upper limit is tested
// before the package size is worked out from `size`.
PackResult checkPackArguments(IrisTemplate tmpl, const HostFields& fields, HostBytes extra, bool hasOutput,
                              uint32_t outSize) {
    using enum PackResult;
    const uint32_t size = tmpl.size;
    if (!tmpl.data || size == 0 || !fields.identity || !fields.headerField || extra.isMissing())
        return refuse(nullInput, "The template buffer is null or size is zero!");
    if (size % blockSize != 0)
        return refuse(partialBlock, "The template data an integral multiple of %d bytes(size:%d)!", blockSize, size);
    if (!hasOutput) return refuse(nullOutput, "The template package output buffer is null!");
    if (size > maxTemplateSize) return refuse(oversize, oversizeTrace, size, maxTemplateSize);
    if (const uint32_t needed = TemplatePackage::size(size); outSize < needed)
        return refuse(smallOutput, "The output package buffer is small(size:%d-min:%d)!", outSize, needed);
    if (size % IRIS_CODE_SIZE != 0)
        return refuse(partialCode, "The package header template number is invalid(%d)!", size / IRIS_CODE_SIZE);
    return ok;
}

PackageHeader makeHeader(uint32_t templateSize, const HostFields& fields) {
    // Zeroed first, since the whole header is stored and all but the digest is hashed.
    // `writePackage` fills in `digest` later.
    PackageHeader header{};
    std::copy_n(fields.identity, IRIS_FIELD_SIZE, header.identity.begin());
    std::copy_n(fields.headerField, IRIS_FIELD_SIZE, header.headerField.begin());
    header.fixedByte = fixedByteValue;
    header.templateMode = currentMode;
    header.templateType = currentType;
    header.templateNumber = static_cast<uint8_t>(templateSize / IRIS_CODE_SIZE);
    storeLittleEndian(iris::calendarSeconds(), header.packTime.data());
    storeLittleEndian(fields.headerValue, header.headerValue.data());
    header.headerByte = fields.headerByte;
    return header;
}

UnpackResult checkHeader(const PackageHeader& header) {
    using enum UnpackResult;
    // Packing takes other numbers of codes too, but only a template of exactly IRIS_TEMPLATE_SIZE
    // is read back.
    if (header.templateNumber * IRIS_CODE_SIZE != IRIS_TEMPLATE_SIZE)
        return refuse(badCodeCount, "The package header template number is invalid(Num:%d)!", header.templateNumber);
    if (header.templateType > currentType)
        return refuse(badType, "The package header template type is invalid(%d)!", header.templateType);
    if (header.templateMode > currentMode)
        return refuse(badMode, "The package header template mode is invalid(%d)!", header.templateMode);
    return ok;
}

UnpackResult checkDigest(IrisTemplate tmpl, const BlockList& list, const PackageHeader& header, HostBytes extra) {
    using enum UnpackResult;
    Md5Digest digest;
    // The template must already be back in order, as it was when packing hashed it.
    if (const int32_t r = genHashMd5V2(tmpl, list, header, extra, digest)) return refuse(digestFailed, digestTrace, r);
    return hashMemCmp(digest, header.digest) ? ok : refuse(badDigest, "hashMemCmp() fail:%d", 0);
}

bool liesOutsidePackage(uint8_t slot) { return slot >= readableBlocks; }

}  // namespace

IrisTempPack::IrisTempPack() : shuffleList{} {
    traceLog("Iris template package constructor ++");
    std::iota(shuffleList.begin(), shuffleList.end(), uint8_t{0});
}

IrisTempPack::~IrisTempPack() { traceLog("Iris template package destructor --"); }

int32_t IrisTempPack::resetShuffleList(uint32_t n) {
    if (n > shuffleList.size()) return -1;
    // Starting in plain order each time makes the first n entries a permutation of 0..n-1. With n
    // = 9 the nine blocks fill slots 0..8 without gap or clash, and the other entries hold the
    // numbers from 9 on.
    std::iota(shuffleList.begin(), shuffleList.end(), uint8_t{0});
    iris::BlockOrderGenerator generator(iris::calendarSeconds());
    shuffle(std::span(shuffleList).first(n), generator);
    shuffle(std::span(shuffleList).subspan(n), generator);
    return 0;
}

PackResult IrisTempPack::writePackage(IrisTemplate tmpl, PackageHeader header, HostBytes extra, uint8_t* out,
                                      uint32_t outSize) {
    using enum PackResult;
    const uint32_t blocks = TemplatePackage::blockCount(tmpl.size);
    // The list must be drawn before hashing, as the digest covers it.
    if (const int32_t r = resetShuffleList(blocks)) return refuse(shuffleFailed, "resetShuffleList() fail:%d", r);
    if (const int32_t r = genHashMd5V2(tmpl, shuffleList, header, extra, header.digest))
        return refuse(digestFailed, digestTrace, r);

    std::fill_n(out, outSize, 0);
    // If the list begins 2, 0, 1, the header goes to slot 2, template block 0 to slot 0 and block
    // 1 to slot 1.
    std::copy(shuffleList.begin(), shuffleList.end(), out);
    std::memcpy(out + TemplatePackage::slotOffset(shuffleList[0]), &header, blockSize);
    for (size_t k = 1; k < blocks; ++k)
        std::memmove(out + TemplatePackage::slotOffset(shuffleList[k]), tmpl.data + (k - 1) * blockSize, blockSize);
    return ok;
}

PackResult IrisTempPack::packShuffleTemplate(IrisTemplate tmpl, const HostFields& fields, HostBytes extra, uint8_t* out,
                                             uint32_t outSize, uint32_t* outLen) {
    PackResult result = checkPackArguments(tmpl, fields, extra, out && outLen, outSize);
    if (result == PackResult::ok) result = writePackage(tmpl, makeHeader(tmpl.size, fields), extra, out, outSize);
    if (result == PackResult::ok) *outLen = TemplatePackage::size(tmpl.size);
    traceLog("packShuffleTemplate(enroll) = %d!\n", static_cast<int>(result));
    return result;
}

UnpackResult IrisTempPack::unpackShuffleTemplateV2(const uint8_t* pkg, uint32_t md5Flag, HostBytes extra, uint8_t* out,
                                                   uint32_t* outLen, PackageHeader* header) {
    using enum UnpackResult;
    if (!header) return refuse(nullHeader, "The template package header is null!");
    if (!pkg || extra.isMissing()) return refuse(nullInput, "The package template buffer is null or size is zero!");
    if (!out || !outLen) return refuse(nullOutput, "The unpackage template output buffer is null!");

    // The header's fields come before the other slots, so that a package of another size is reported as such.
    std::copy_n(pkg, shuffleList.size(), shuffleList.begin());
    // The slot comes from the package and becomes an offset, so its range is checked before the
    // header is read.
    if (liesOutsidePackage(shuffleList[0])) return badSlot;
    std::memcpy(header, pkg + TemplatePackage::slotOffset(shuffleList[0]), blockSize);
    if (const UnpackResult result = checkHeader(*header); result != ok) return result;
    // Entries from `readableBlocks` on are not used as offsets and go unchecked.
    if (std::any_of(&shuffleList[1], &shuffleList[readableBlocks], liesOutsidePackage)) return badSlot;

    for (size_t k = 1; k < readableBlocks; ++k)
        std::memcpy(out + (k - 1) * blockSize, pkg + TemplatePackage::slotOffset(shuffleList[k]), blockSize);
    *outLen = IRIS_TEMPLATE_SIZE;

    // On a bad digest `out` and `*outLen` are already written, so the caller must go by the
    // result.
    if (md5Flag != 0) return checkDigest({out, IRIS_TEMPLATE_SIZE}, shuffleList, *header, extra);
    traceLog("Did not use md5 check the unpackage template!!!");
    return ok;
}

}  // namespace VIRuzeDurud
