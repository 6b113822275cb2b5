/*
 * Checks the matcher through the host's f5 and, where the threshold itself is under test, through
 * matchIrisCodes. Codes are built with chosen counts of valid and differing bits against
 * flatProbe, so a distance follows from arithmetic and can be set one bit either side of a limit.
 * identify pairs result and score for comparison, and put plants codes in slots of a gallery that
 * is already large enough.
 */
#include "matching/matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "support/codes.h"
#include "support/host.h"

namespace iris::test {
namespace {

using Answer = std::pair<ResultCode, float>;
constexpr Answer noMatch{-1, 1.0F};

Answer identify(const Host& host, uint8_t mode, const Bytes& probe, const Bytes& gallery) {
    // No expected Answer holds -9, so a call that leaves the score unwritten cannot pass.
    float score = -9;
    const ResultCode result = host.f5(mode, probe.data(), gallery.data(), static_cast<int32_t>(gallery.size()), &score);
    return {result, score};
}

/// Against `flatProbe`, at every turn, this code has exactly so many valid and differing bits.
Bytes codeWith(int valid, int differing) {
    // The first 256 bytes are the mask and the next 256 the signs, both filled from the lowest bit
    // of their first byte. Keep differing at or below valid, or the surplus falls on masked-out
    // bits.
    Bytes code(IRIS_CODE_SIZE);
    for (int bit = 0; bit < valid; ++bit) code[bit / 8] |= static_cast<uint8_t>(1 << bit % 8);
    for (int bit = 0; bit < differing; ++bit) code[256 + bit / 8] |= static_cast<uint8_t>(1 << bit % 8);
    return code;
}
const Bytes flatProbe = codeWith(2048, 0);

void put(const Bytes& code, Bytes& gallery, int index) {
    std::copy(code.begin(), code.end(), gallery.begin() + index * IRIS_CODE_SIZE);
}

TEST(Matcher, DistancesAndThresholds) {
    // The expected distances fit 0.5 - (0.5 - differing / valid) * sqrt(valid / 918). At 918 valid
    // bits the plain share remains: 305 / 918 = 0.332244 passes in mode 1 and 306 / 918 = 0.333333
    // does not. With 2048 valid bits and none differing it is 0.5 - 0.5 * 1.49363 = -0.246816, so
    // distances can be negative.
    const struct {
        uint8_t mode;
        int valid, differing;
        Answer answer;
    } cases[] = {{1, 918, 0, {0, 0.0F}},        {1, 2048, 0, {0, -0.246816F}}, {1, 412, 0, {0, 0.1650367F}},
                 {1, 411, 0, noMatch},          {1, 918, 305, {0, 0.332244F}}, {1, 918, 306, noMatch},
                 {2, 918, 259, {0, 0.282135F}}, {2, 918, 260, noMatch},        {3, 918, 260, noMatch},
                 {5, 918, 0, {-19999, 1.0F}},   {0, 918, 0, noMatch},          {8, 918, 0, noMatch}};
    const Host host;
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const auto [result, score] = identify(host, c.mode, flatProbe, codeWith(c.valid, c.differing));
        EXPECT_EQ(result, c.answer.first);
        EXPECT_NEAR(score, c.answer.second, 1e-6);
    }
}

TEST(Matcher, TheThresholdIsStrictAndSharpForAnyNumberOfBits) {
    for (int valid = 412; valid <= 2048; valid += 7)
        for (const int differing : {valid / 5, valid / 3}) {
            const Bytes code = codeWith(valid, differing);
            // With at least 412 valid bits and at most a third differing, the distance stays below
            // 0.39, so 0.45 admits every code and value() has something to return.
            const float distance = matchIrisCodes(code.data(), flatProbe.data(), 1, 0.45F).value().distance;
            EXPECT_FALSE(matchIrisCodes(code.data(), flatProbe.data(), 1, distance));
            EXPECT_TRUE(matchIrisCodes(code.data(), flatProbe.data(), 1, std::nextafter(distance, 1.0F)));
        }
}

TEST(Matcher, AllowsFiveCellsOfRotation) {
    const Host host;
    Random random(1);
    const Bytes probe = randomCodes(random, 1);
    const Answer unturned = identify(host, 1, probe, probe);
    for (int turn = -6; turn <= 6; ++turn) {
        Bytes turned = probe;
        // Masking makes a negative turn a left rotation: -6 becomes 122, which is 6 bytes to the
        // right in a row of 128.
        for (auto row = turned.begin(); row != turned.end(); row += 128)
            std::rotate(row, row + (turn & 127), row + 128);
        EXPECT_EQ(identify(host, 1, probe, turned), std::abs(turn) <= 5 ? unturned : noMatch) << turn;
    }
}

TEST(Matcher, FindsTheFirstOfTheNearestAtAnyAlignment) {
    const Host host;
    Random random(2);
    for (int count = 3; count <= 70; ++count) {
        Bytes gallery = randomCodes(random, count);
        const int nearest = random.between(1, count - 1);
        // The slot before the nearest is one bit worse, so stopping at the first acceptable code
        // fails; the equal code in the last slot catches a search that lets later ties win.
        put(codeWith(900, 101), gallery, nearest - 1);
        put(codeWith(900, 100), gallery, nearest);
        put(codeWith(900, 100), gallery, count - 1);
        for (int i = 0; i < count % 5; ++i)
            gallery.push_back(0);  // The copy ends at its guard page, so this moves its start.
        const GuardedCopy stored(gallery);
        const GuardedCopy probe(flatProbe);
        float score = 0;
        EXPECT_EQ(host.f5(1, probe.data(), stored.data(), count * IRIS_CODE_SIZE, &score), nearest) << count;
    }
}

TEST(Matcher, TheOptionLowersTheThresholdWithTheGallerySize) {
    const struct {
        uint8_t mode;
        int count, mostDiffering;
    } cases[] = {{1, 100, 287}, {2, 30, 246}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const Host host;
        // The other slots stay zero and so have no valid bits, which leaves the last slot as the
        // only possible match.
        Bytes gallery(static_cast<size_t>(c.count) * IRIS_CODE_SIZE);
        const auto matches = [&](int differing) {
            put(codeWith(918, differing), gallery, c.count - 1);
            return identify(host, c.mode, flatProbe, gallery).first == c.count - 1;
        };
        const uint32_t on = 1;
        const uint32_t off = 2;
        EXPECT_TRUE(matches(c.mostDiffering + 1));
        host.f8("set adjust hd", &on);
        host.start();
        // 288 of 918 differing bits passed in mode 1 before the option was set; now 287 is the
        // limit. Switching it off needs no second start().
        EXPECT_FALSE(matches(c.mostDiffering + 1));
        EXPECT_TRUE(matches(c.mostDiffering));
        host.f8("set adjust hd", &off);
        EXPECT_TRUE(matches(c.mostDiffering + 1));
    }
}

TEST(Matcher, BadArgumentsLeaveTheScoreAlone) {
    const Host host;
    const uint8_t* code = flatProbe.data();
    float score = -9;
    EXPECT_EQ(host.f5(4, nullptr, code, 1000, &score), -2);
    EXPECT_EQ(host.f5(4, code, nullptr, 1000, &score), -2);
    EXPECT_EQ(host.f5(4, code, code, 1000, nullptr), -2);
    EXPECT_EQ(host.f5(4, code, code, 0, &score), -2);
    EXPECT_EQ(host.f5(4, code, code, -512, &score), -2);
    // The same mode and length with sound pointers give -3, so the -2 results above show that
    // pointers and non-positive lengths are judged first.
    EXPECT_EQ(host.f5(4, code, code, 1000, &score), -3);
    EXPECT_EQ(score, -9);
}

}  // namespace
}  // namespace iris::test
