/*
 * Tests packing, sizing and checking of packages through f6, f7 and f13, with a few direct calls
 * to IrisTempPack. A package is a 64-byte list, then 64-byte blocks in shuffled order: list entry
 * n says where block n lies, block 0 is the header and the rest are the codes. pack makes a valid
 * package, the byte helpers return altered copies, and check runs f13 on two sets. Since the
 * digest covers nearly all of a package, many cases run both with and without it to show which
 * rule refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <numeric>
#include <utility>

#include "support/codes.h"
#include "support/heap_watch.h"
#include "support/host.h"
#include "tpack/iris_temp_pack.h"
#include "tpack/little_endian.h"

namespace iris::test {
namespace {

using namespace VIRuzeDurud;

constexpr ResultCode passed = -19999;
// The 16 characters before the terminating zero are what goes into a package. bob differs from
// alice in the last of them only, so a comparison that stops one byte short is caught.
constexpr uint8_t alice[] = "alice@door-0001.";
constexpr uint8_t bob[] = "alice@door-0001!";
constexpr uint8_t field[] = "a field of ours.";
constexpr uint8_t extra[] = {'s', 'a', 'l', 't'};

Bytes someCodes(int count) {
    // Seeding with the count makes the codes repeatable, so two pack() calls carry the same codes
    // even if their block order differs.
    Random random(count);
    return randomCodes(random, count);
}

Bytes pack(const Bytes& codes = someCodes(4), const uint8_t* identity = alice) {
    const auto size = static_cast<uint32_t>(codes.size());
    Bytes package(size + 128, untouched);
    const int32_t length = f6(size);
    EXPECT_EQ(f7(codes.data(), size, 0x11223344, identity, field, 0x55, extra, 4, package.data(), length), length);
    return package;
}

/// Both sets end at an unreadable page.
ResultCode check(const Bytes& setA, const Bytes& setB, uint32_t md5Flag = 1, uint32_t extraLen = 4) {
    // The guarded copies are temporaries that live until the end of this full expression, so their
    // pointers hold for the whole call.
    return f13(nullptr, alice, nullptr, extra, extraLen, GuardedCopy(setA).data(), static_cast<int32_t>(setA.size()),
               GuardedCopy(setB).data(), static_cast<int32_t>(setB.size()), md5Flag);
}

Bytes operator+(Bytes first, const Bytes& second) {
    std::copy(second.begin(), second.end(), std::back_inserter(first));
    return first;
}

// A list entry of 3 gives 64 + 64 * 3 = 256; the leading 64 skips the list itself.
size_t blockOffset(const Bytes& package, size_t block) { return 64 + size_t{64} * package[block]; }

Bytes blockOf(const Bytes& package, size_t block) {
    const uint8_t* start = &package[blockOffset(package, block)];
    return {start, start + 64};
}

Bytes withByte(Bytes package, size_t offset, uint8_t value) {
    package[offset] = value;
    return package;
}

Bytes withHeaderByte(const Bytes& package, size_t offset, uint8_t value) {
    return withByte(package, blockOffset(package, 0) + offset, value);
}

TEST(Package, HasTheStoredLayoutForOneToSevenCodes) {
    for (int count = 1; count <= 7; ++count) {
        SCOPED_TRACE(count);
        const Bytes codes = someCodes(count);
        const Bytes package = pack(codes);
        ASSERT_EQ(package.size(), codes.size() + 128);

        // A 512-byte code fills eight blocks, and the header adds one: four codes take 33 blocks,
        // numbered 0 to 32.
        const int blocks = 1 + 8 * count;
        const Bytes list(package.begin(), package.begin() + 64);
        Bytes ordered(64);
        std::iota(ordered.begin(), ordered.end(), uint8_t{0});
        // This must be an ASSERT, because blockOf below uses the entries as offsets and a wrong
        // one would read outside the package.
        ASSERT_TRUE(std::is_permutation(list.begin(), list.begin() + blocks, ordered.begin()));
        EXPECT_TRUE(std::is_permutation(list.begin() + blocks, list.end(), ordered.begin() + blocks));
        EXPECT_NE(list, ordered);

        Bytes gathered;
        for (int block = 1; block < blocks; ++block) gathered = gathered + blockOf(package, block);
        EXPECT_EQ(gathered, codes);

        const Bytes header = blockOf(package, 0);
        const Bytes tail(header.begin() + 16, header.end());
        const Bytes time(&header[52], &header[56]);
        const Bytes fixed{2, 2, 1, static_cast<uint8_t>(count)};
        // The time is copied from the header into its own expectation, so this line proves only
        // its place; its value is judged next.
        EXPECT_EQ(tail, Bytes(alice, alice + 16) + Bytes(field, field + 16) + fixed + time +
                            (Bytes{0x44, 0x33, 0x22, 0x11, 0x55, 0, 0, 0}));
        // The subtraction is unsigned, so a time ahead of the clock wraps to a huge number and
        // fails as well.
        EXPECT_LT(static_cast<uint32_t>(std::time(nullptr)) - loadLittleEndian(time.data()), 600U);
        // The digest takes the codes in their original order, not as stored, and leaves out only
        // its own 16 bytes. The extra bytes enter it without being stored in the package.
        EXPECT_EQ(toHex({header.data(), 16}), md5Of(list + tail + codes + Bytes(extra, extra + 4)));
    }
}

TEST(Package, AStoredPackageAlwaysReads) {
    // These bytes are fixed rather than packed afresh, so a change made alike to packer and
    // reader, which a round trip would miss, still shows here.
    const Bytes stored{
#include "stored_package.inc"
    };
    EXPECT_EQ(check(stored, stored), passed);

    Bytes codes(IRIS_TEMPLATE_SIZE);
    uint32_t length = 0;
    PackageHeader header{};
    ASSERT_EQ(IrisTempPack().unpackShuffleTemplateV2(stored.data(), 1, {extra, 4}, codes.data(), &length, &header),
              UnpackResult::ok);
    EXPECT_EQ(length, 2048U);
    EXPECT_EQ(loadLittleEndian(header.headerValue.data()), 0x11223344U);
    // 251 is prime and no divisor of 64, so each of the 32 code blocks starts with a different
    // value and a swapped pair is noticed.
    for (size_t i = 0; i < codes.size(); ++i) ASSERT_EQ(codes[i], i % 251) << i;
}

TEST(Package, Sizes) {
    // The largest size is 3968, since 3968 + 128 = 4096. UINT32_MAX must be refused before the
    // addition, which would wrap to 127 in 32 bits.
    const std::pair<uint32_t, ResultCode> cases[] = {{0, -1}, {1, 129}, {3968, 4096}, {3969, -4}, {UINT32_MAX, -4}};
    for (const auto& [size, result] : cases) EXPECT_EQ(f6(size), result);
}

TEST(Package, PackingRefusesInOrder) {
    const Bytes codes = someCodes(8);
    const uint8_t* const some = codes.data();
    const struct {
        ResultCode result;
        uint32_t size;
        uint16_t outSize;
        const uint8_t *tmpl, *identity, *headerField, *extra;
    } cases[] = {{-1, 0, 128, nullptr, some, some, some},     {-1, 4032, 4160, some, some, some, some},
                 {-1, 2048, 2175, nullptr, some, some, some}, {-1, 2048, 2177, some, some, some, some},
                 {-3, 100, 228, nullptr, some, some, some},   {-3, 100, 228, some, nullptr, some, some},
                 {-3, 100, 228, some, some, nullptr, some},   {-3, 100, 228, some, some, some, nullptr},
                 {-4, 100, 228, some, some, some, some},      {-8, 3968, 4096, some, some, some, some}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Bytes out(4200, untouched);
        Bytes expected = out;
        // A -1 refusal leaves the output as it was. The later refusals come after exactly outSize
        // bytes have been cleared, and the bytes beyond stay untouched.
        if (c.result != -1) std::fill_n(expected.begin(), c.outSize, 0);
        EXPECT_EQ(f7(c.tmpl, c.size, 0, c.identity, c.headerField, 0, c.extra, 1, out.data(), c.outSize), c.result);
        EXPECT_EQ(out, expected);
    }
    // The output is null here, so -1 has to come before any clearing. The next call shows that
    // null extra bytes are accepted when their length is 0, and that the size of 100 is refused
    // before the null output is.
    EXPECT_EQ(f7(some, 4032, 0, some, some, 0, nullptr, 0, nullptr, -4), -1);
    EXPECT_EQ(f7(some, 100, 0, some, some, 0, nullptr, 0, nullptr, 228), -4);
    EXPECT_EQ(f7(some, 576, 0, some, some, 0, nullptr, 0, nullptr, 704), -5);
}

TEST(Package, ThePackerItselfTakesALargerBufferButNoSmallerOne) {
    const Bytes codes = someCodes(8);
    Bytes out(5000, untouched);
    uint32_t length = 0;
    const auto packInto = [&](uint32_t size, uint32_t outSize) {
        return IrisTempPack().packShuffleTemplate({codes.data(), size}, {alice, field, 0, 0}, {}, out.data(), outSize,
                                                  &length);
    };
    EXPECT_EQ(packInto(4032, 100), PackResult::oversize);
    EXPECT_EQ(packInto(576, 703), PackResult::smallOutput);
    EXPECT_EQ(packInto(512, 700), PackResult::ok);
    EXPECT_EQ(length, 640U);
    // The package ends at 640, the rest of the stated 700 bytes is zeroed, and byte 700 already
    // lies outside the buffer the packer was told of.
    EXPECT_EQ(Bytes(&out[640], &out[701]), Bytes(60, 0) + Bytes{untouched});
}

TEST(Package, PackingLeavesTheHostsRandomNumbersAlone) {
    std::srand(7);
    const int expected = std::rand();
    std::srand(7);
    pack();
    // A call to rand() or srand() inside the packer would shift the sequence and change this
    // number.
    EXPECT_EQ(std::rand(), expected);
}

TEST(PackageSets, ReportTheFirstFailure) {
    const Bytes good = pack();
    const Bytes other = pack(someCodes(4), bob);
    // Header byte 61 is otherwise zero and no field check looks at it, so only the digest notices
    // the change.
    const Bytes damaged = withHeaderByte(good, 61, 1);
    const Bytes badMode = withHeaderByte(good, 49, 3);
    const Bytes badType = withHeaderByte(badMode, 50, 2);
    const Bytes single = pack(someCodes(1));
    // Within a package the order is -1109, -1110, -1111, -1114, then -1113, as the cases with
    // several faults show. Identity, -1100, waits until the whole set has passed these: other +
    // damaged gives -1113 although its first package already has the wrong identity. A tail
    // shorter than 2176 bytes is ignored. Four single-code packages make 4 * 640 = 2560 bytes,
    // enough to pass the length check, and then fail on the code count. List entries must be at
    // most 32, but only the first 33 are looked at.
    const struct {
        Bytes set;
        ResultCode withDigest, withoutDigest;
    } cases[] = {{good + good + Bytes(2175, 0xff), passed, passed},
                 {Bytes(good.begin(), good.end() - 1), -1, -1},
                 {single + single + single + single, -1109, -1109},
                 {withHeaderByte(badType, 51, 5), -1109, -1109},
                 {badType, -1110, -1110},
                 {withByte(badMode, 1, 33), -1111, -1111},
                 {withHeaderByte(withHeaderByte(good, 49, 0), 50, 0), -1113, passed},
                 {withByte(good, 0, 33), -1114, -1114},
                 {withByte(good, 32, 33), -1114, -1114},
                 {withByte(good, 33, 255), -1113, passed},
                 {withByte(good, 2, good[1]), -1113, passed},
                 {good + other, -1100, -1100},
                 {other + good, -1100, -1100},
                 {good + good + other, -1100, -1100},
                 {other + damaged, -1113, -1100},
                 {other + good + damaged, -1113, -1100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(check(c.set, good), c.withDigest);
        // Only the top bit of the flag is set, so any narrowing of it would wrongly switch the
        // digest off.
        EXPECT_EQ(check(good, c.set, 0x80000000), c.withDigest);
        EXPECT_EQ(check(good, c.set, 0), c.withoutDigest);
    }
    EXPECT_EQ(check(other, damaged), -1100) << "set A comes first";
    EXPECT_EQ(check(good, good, 1, 3), -1113) << "other extra bytes";
}

TEST(PackageSets, EveryByteOfIdentityAndExtraCountsEvenAfterAZero) {
    const Bytes zeros(100);
    Bytes package(2176);
    ASSERT_EQ(f7(someCodes(4).data(), 2048, 0, zeros.data(), field, 0, zeros.data(), 100, package.data(), 2176), 2176);
    const auto checkAgainst = [set = package.data()](const Bytes& identity, const Bytes& extraBytes) {
        return f13(nullptr, identity.data(), nullptr, extraBytes.data(), 100, set, 2176, set, 2176, 1);
    };
    for (size_t i = 0; i < zeros.size(); ++i) {
        // Identity bytes from 16 on are not read, while all 100 extra bytes count towards the
        // digest.
        EXPECT_EQ(checkAgainst(withByte(zeros, i, 1), zeros), i < 16 ? -1100 : passed) << i;
        EXPECT_EQ(checkAgainst(zeros, withByte(zeros, i, 1)), -1113) << i;
    }
}

TEST(PackageSets, NoFlippedBitPasses) {
    const Bytes good = pack();
    const GuardedCopy copy(good);
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        uint8_t& byte = copy.data()[bit / 8];
        byte ^= static_cast<uint8_t>(1 << bit % 8);
        ASSERT_NE(f13(nullptr, alice, nullptr, extra, 4, copy.data(), 2176, good.data(), 2176, 1), passed) << bit;
        // The byte is restored so that each round differs from the good package by a single bit.
        byte = good[bit / 8];
    }
}

TEST(PackageSets, RefuseBadArgumentsInOrder) {
    const Bytes good = pack();
    const uint8_t* set = good.data();
    EXPECT_EQ(f13(nullptr, alice, nullptr, extra, 4, nullptr, 0, set, 2176, 1), -10000);
    EXPECT_EQ(f13(nullptr, alice, nullptr, extra, 4, nullptr, 2176, set, -1, 1), -10000);
    EXPECT_EQ(f13(nullptr, alice, nullptr, extra, 4, nullptr, 2176, set, 504896, 1), -10001);
    EXPECT_EQ(f13(nullptr, alice, nullptr, extra, 4, set, 2176, nullptr, 504896, 1), -10001);
    EXPECT_EQ(f13(nullptr, nullptr, nullptr, extra, 4, set, 2176, set, 504896, 1), -10001);
    EXPECT_EQ(f13(nullptr, alice, nullptr, nullptr, 4, set, 2176, set, 504896, 0), -10001);
    // The null extra bytes pass because their length is 0, and the oversized set B is reported
    // before set A's length of 1.
    EXPECT_EQ(f13(nullptr, alice, nullptr, nullptr, 0, set, 1, set, 504896, 1), -10002);

    Bytes many;
    for (int i = 0; i < 233; ++i) many = std::move(many) + good;
    // The length limit binds set B alone: set A has 233 * 2176 = 507008 bytes and passes. Set B,
    // one byte under the limit, holds 232 whole packages and 63 spare bytes.
    EXPECT_EQ(check(many, Bytes(many.begin(), many.begin() + 504895)), passed);
}

TEST(PackageSets, LackOfMemoryIsReportedAndLeaksNothing) {
    const Bytes good = pack();
    for (const long granted : {0, 1}) {
        const HeapWatch before = heapWatch;
        // So many allocations succeed before one fails. With one granted, that block must be
        // released again before -10003 is returned.
        heapWatch.failingAllocation = before.allocations + granted;
        EXPECT_EQ(f13(nullptr, alice, nullptr, extra, 4, good.data(), 2176, good.data(), 2176, 1), -10003);
        EXPECT_EQ(heapWatch.releases - before.releases, granted);
    }
}

}  // namespace
}  // namespace iris::test
