// Packs what the input says, damages the packages, and checks them along with sets of raw bytes.
#include "fuzzing.h"
#include "iris_engine.h"

using iris::test::Bytes;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Choices choices(data, size);
    const Bytes identity = choices.bytes(IRIS_FIELD_SIZE);
    const Bytes extra = choices.bytes(choices.between(0, 130));
    const auto extraLen = static_cast<uint32_t>(extra.size());
    // Both sets are checked against the same identity and extra bytes that go into f7, so a
    // failure can come only from the packages or their number of codes.
    const auto check = [&](const Bytes& setA, const Bytes& setB, uint32_t md5Flag) {
        return f13(nullptr, identity.data(), nullptr, extra.data(), extraLen, setA.data(),
                   static_cast<int32_t>(setA.size()), setB.data(), static_cast<int32_t>(setB.size()), md5Flag);
    };

    // The upper bound goes past the limit of 3968, so that sizes such as 4096, eight whole codes,
    // are tried and must be refused.
    const int templateSize = choices.ConsumeBool() ? choices.between(0, 4200) : IRIS_TEMPLATE_SIZE;
    const Bytes codes(templateSize, choices.ConsumeIntegral<uint8_t>());
    Bytes package(templateSize + 128);
    const ResultCode length = f7(codes.data(), templateSize, 0, identity.data(), identity.data(), 0, extra.data(),
                                 extraLen, package.data(), templateSize + 128);
    const bool packable =
        templateSize % IRIS_CODE_SIZE == 0 && iris::Range{1, 7}.contains(templateSize / IRIS_CODE_SIZE);
    require(packable ? length == f6(templateSize) : length < 0, "one to seven codes are packed, and nothing else");

    Bytes damaged = package;
    for (int changes = choices.between(0, 8); changes > 0; --changes) {
        const int offset = choices.between(0, templateSize + 127);
        damaged[offset] = choices.ConsumeIntegral<uint8_t>();
    }
    // Compares the bytes because a change may write the value that was already there, or a later
    // one may undo it.
    const bool sound = templateSize == IRIS_TEMPLATE_SIZE && damaged == package;
    // The untouched package is set A, so damage has to be found in set B; the next call swaps
    // them.
    require((check(package, damaged, 1) == IRIS_CHECK_PASSED) == sound, "only a sound package of four codes passes");
    require(check(damaged, package, 0) < 0, "every answer of f13 is negative");

    // Up to 6528 bytes, enough for three whole packages, or for a set that is empty or ends in
    // part of one.
    const Bytes raw = choices.bytes(choices.between(0, 3 * IRIS_PACKAGE_SIZE));
    require(check(raw, raw, 1) != IRIS_CHECK_PASSED, "raw bytes do not hit the digest");
    require(check(raw, raw, 0) < 0, "every answer of f13 is negative");
    return 0;
}
