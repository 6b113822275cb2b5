// Enrolled codes must match for years. If a test here fails, the change is wrong: never update the digests.
#include <gtest/gtest.h>

#include <string>

#include "support/host.h"
#include "support/random.h"

namespace iris::test {
namespace {

/// An eye that may be anywhere, of any size and in any state.
Eye wildEye(uint32_t seed) {
    Random random(seed);
    // The members are initialised from top to bottom, so a seed yields the same draws in the same
    // order. Moving a line, adding a draw or changing a range changes the eyes and with them the
    // digests. The sparkles take a second draw unless the first one picks 900.
    return {.identity = seed,
            .centre = {random.between(130, 510), random.between(50, 430)},
            .irisRadius = random.between(82, 162),
            .pupilRadius = random.between(14, 72),
            .pupilShift = {random.between(-12, 12), random.between(-6, 6)},
            .pupilTallness = random.between(85, 120),
            .upperLid = random.between(15, 150),
            .lowerLid = random.between(50, 160),
            .glintShift = {random.between(-16, 16), random.between(-10, 16)},
            .glintRadii = {random.between(3, 9), random.between(3, 9)},
            .lashes = random.between(0, 90),
            .sparkles = random.percent(15) ? 900 : random.between(0, 40),
            .pupilGrey = random.between(0, 45),
            .irisGrey = random.between(40, 165),
            .whiteGrey = random.between(150, 270),
            .skinGrey = random.between(110, 270),
            .texture = random.percent(15) ? 0 : random.between(5, 90),
            .noise = random.percent(25) ? 0 : random.between(1, 25),
            .seed = seed};
}

void append(Bytes& record, const Extraction& call) {
    // Takes both codes but one crop, as the crops of kinds 1 and 2 are the same. The figures go in
    // as decimal text with a space between them, so 1 23 and 12 3 differ, and the digest does not
    // depend on byte order or struct layout.
    for (const Bytes* bytes : {&call.code1, &call.code2, &call.crop1})
        record.insert(record.end(), bytes->begin(), bytes->end());
    std::string figures = std::to_string(call.result);
    for (const int32_t figure : figuresOf(call.out.block1)) figures += ' ' + std::to_string(figure);
    record.insert(record.end(), figures.begin(), figures.end());
}

// If this fails, the drawings themselves have changed, and the digests below can fail with them
// whatever the engine does.
TEST(Frozen, Drawings) {
    EXPECT_EQ(md5Of(draw(capture(1, 0))), "dc1d6842df0d1e6afb81426f4aaf352b");
    EXPECT_EQ(md5Of(draw(wildEye(0))), "91ef11b4ddd216d3955422a38ac9f38f");
}

TEST(Frozen, CodesOfOrdinaryEyes) {
    const struct {
        bool started;
        uint32_t identity;
        Figures figures;
        const char *code1, *code2, *crop;
    } cases[] = {
        {false,
         1,
         {98, 82, 89, 95, 99, 32, 358, 242, 102, 33, 90},
         "a425cdfc9dbc62b2ac8f4337792a91b2",
         "6dabbe550dc4fba2dbd50606bb7e60a9",
         "a75c64e641961adb8bd2cbf571b10389"},
        {false,
         2,
         {98, 70, 90, 93, 86, 39, 284, 210, 117, 46, 90},
         "4ade405adb67d9d4584b9fb9877c9176",
         "0163ffff11d25c99142fb1ba1167dab0",
         "125af8424f5793d07b60ac302905541f"},
        {true,
         3,
         {98, 87, 91, 94, 100, 35, 335, 220, 102, 36, 90},
         "27167fb9eef96e17ed1b4f7a748455ec",
         "b7f7678bd8c2f8450e0fdfed90f451ff",
         "3eeb4cd04ee01f6b0a12c4f6a36009ba"},
        {true,
         4,
         {98, 79, 90, 95, 99, 34, 325, 261, 110, 37, 98},
         "182d4479306c4c1fdc8fbd6b1fb5d158",
         "28cbaa0a9e923e4f2a6fc6d1e4410177",
         "5762d0c4ca59b6b73e2010d4df086d4c"},
        {true,
         5,
         {98, 84, 87, 93, 88, 39, 311, 223, 107, 42, 99},
         "d426960569b9edc87278bb1ff00e4190",
         "e3734994fd5e9990faa799aaae366f92",
         "87e4fa45fc942971e94b1ecdbb7e49b2"},
    };
    const Host host;
    host.openAllGates(IRIS_PROFILE_STRICT);
    for (const auto& frozen : cases) {
        SCOPED_TRACE(frozen.identity);
        // A start lasts for the rest of the loop, so the rows with false must come first: they use
        // the circle fit, the later ones the contour. The first start also resets the limits
        // opened above; starting a running library changes nothing.
        if (frozen.started) host.start();
        const Extraction call = host.extract(capture(frozen.identity, 0));
        EXPECT_EQ(figuresOf(call.out.block1), frozen.figures);
        EXPECT_EQ(md5Of(call.code1), frozen.code1);
        EXPECT_EQ(md5Of(call.code2), frozen.code2);
        EXPECT_EQ(md5Of(call.crop1), frozen.crop);
    }
}

TEST(Frozen, EverythingAboutWildEyes) {
    const Host host;
    const auto digestOfSeeds = [&](uint32_t first, uint32_t count) {
        // Opened again on each call, because the start between the two calls resets the limits.
        host.openAllGates(IRIS_PROFILE_LENIENT);
        Bytes record;
        // A refused eye can report figures of the extraction before it, so the seeds must run in
        // this order on one host for the record to repeat.
        for (uint32_t seed = first; seed < first + count; ++seed)
            append(record, host.extract(wildEye(seed), IRIS_KIND_1 | IRIS_KIND_2, IRIS_PROFILE_LENIENT));
        return md5Of(record);
    };
    EXPECT_EQ(digestOfSeeds(0, 40), "334ad2bf8fbe56fae1c9fbc5446b3ff7");
    host.start();
    EXPECT_EQ(digestOfSeeds(40, 120), "332fdba754b8d4d11f71268757fd1ff5");
}

TEST(Frozen, EyesThatHangOnOneStepOfThePupilSearch) {
    const Host host;
    host.start();
    // Comes after the start, which would otherwise close the gates again.
    host.openAllGates(IRIS_PROFILE_LENIENT);
    Bytes record;
    // The order of the seeds is part of the digest, and so is the fresh host: an added or moved
    // seed changes the record even if the engine does not change.
    for (const uint32_t seed : {245, 310, 380, 624, 757, 913, 1029, 1524, 1766, 1830, 2886})
        append(record, host.extract(wildEye(seed), IRIS_KIND_1 | IRIS_KIND_2, IRIS_PROFILE_LENIENT));
    EXPECT_EQ(md5Of(record), "162536db985981398959c4bf5c56d1e3");
}

}  // namespace
}  // namespace iris::test
