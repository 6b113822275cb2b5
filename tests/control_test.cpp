/*
 * Checks how limits and results change as the library is loaded, started, stopped and given
 * parameters, and how the small query calls answer. Tests that need the library build a Host and
 * call it; state is read back through f3_1 or shows in the result of an extraction. The conversion
 * of scores into raw limits is checked directly, without a Host.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "engine/settings.h"
#include "support/host.h"

namespace iris::test {
namespace {

using Params = std::array<uint32_t, 5>;

Params paramsOf(const Host& host, uint32_t profile, int32_t kind) {
    Params params{};
    EXPECT_EQ(host.f3_1(profile, kind, params.data()), 1);
    return params;
}

TEST(Control, ReloadingBringsBackTheStateAtLoadAndLeaksNothing) {
    std::optional<size_t> heapBeforeLoad;
    // The second pass overwrites heapBeforeLoad, so the final comparison covers the second load,
    // the one that also calls f2.
    for (int load = 0; load < 2; ++load) {
        heapBeforeLoad = heapBytesInUse();
        SCOPED_TRACE(load);
        const Host host;
        EXPECT_EQ(paramsOf(host, 1, 4), (Params{10, 10, 10, 10, 10}));
        const Extraction blank = host.extract({.centre = {320, 900}});
        EXPECT_EQ(blank.result, IRIS_NO_BRIGHT_SPOT);
        EXPECT_EQ(figuresOf(blank.out.block1), (Figures{0, 0, 100, 0, 0, 0, -40, -120, 0, 0, 0}));
        EXPECT_EQ(host.extract({}).result, IRIS_OFF_CENTRE) << "the limits are zero before the first start";

        EXPECT_EQ(host.start(), 1);
        EXPECT_EQ(host.extract({}).result, 1);
        // A package with 2048 template bytes takes 64 for the block list, 64 for the header block
        // and 2048 for the template: 2176.
        EXPECT_EQ(host.f6(2048), 2176);
        if (load == 1) host.f2();
    }
    if (heapBeforeLoad) {
        EXPECT_EQ(heapBytesInUse(), heapBeforeLoad) << "a stopped library must unload clean";
    }
}

TEST(Control, StoppingKeepsTheLimitsAndStartingResetsThem) {
    const Host host;
    host.f2();
    ASSERT_EQ(host.start(), 1);
    EXPECT_EQ(paramsOf(host, 0, 1), Params{});

    // An area limit of 101 cannot be met, because a full mask scores 100. It outlasts the second
    // start, which answers 2 for a running library and changes nothing, and also the stop; the
    // lenient profile is unaffected.
    host.f3(0, 1, 0, 101, 0, 0, 0);
    EXPECT_EQ(host.start(), 2);
    host.f2();
    EXPECT_EQ(host.extract({}).result, IRIS_AREA_TOO_SMALL);
    EXPECT_EQ(host.extract({}, IRIS_KIND_1, IRIS_PROFILE_LENIENT).result, 1);

    EXPECT_EQ(host.start(), 1);
    EXPECT_EQ(paramsOf(host, 0, 1), Params{});
    EXPECT_EQ(host.extract({}).result, 1);
}

// Several flags in one call store under a single kind: 3 goes to kind 2, while 4 and 7 are
// accepted but show under none of the three. The profile is checked before the kind, so {2, 0}
// answers -1 and not -2.
TEST(Control, ParametersAreStoredUnderOneKind) {
    const struct {
        int32_t profile;
        uint8_t kindFlags;
        ResultCode result;
        int storedKind;
    } cases[] = {{1, 1, 1, 1},  {1, 2, 1, 2},  {1, 3, 1, 2},  {1, 4, 1, 0},  {1, 7, 1, 0},
                 {1, 0, -2, 0}, {1, 8, -2, 0}, {2, 0, -1, 0}, {-1, 1, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile << ", " << int{c.kindFlags});
        const Host host;
        host.start();
        EXPECT_EQ(host.f3(c.profile, c.kindFlags, 1, 2, 3, 4, 5), c.result);
        for (const int kind : {1, 2, 4}) {
            EXPECT_EQ(paramsOf(host, 1, kind), (kind == c.storedKind ? Params{1, 2, 3, 4, 5} : Params{}));
            EXPECT_EQ(paramsOf(host, 0, kind), Params{});
        }
    }
}

TEST(Control, EnergyScoresBecomeRawLimits) {
    const std::pair<uint32_t, int32_t> cases[] = {{0, 0},    {1, 2},     {50, 16},         {90, 48},
                                                  {99, 159}, {100, 226}, {101, INT32_MAX}, {UINT32_MAX, INT32_MAX}};
    for (const auto& [p1, limit] : cases) EXPECT_EQ(toWorkingParams({p1, 0, 0, 0, 0}).minEnergyRaw, limit) << p1;
    EXPECT_EQ(energyScore(225), 99);
    EXPECT_EQ(energyScore(226), 100);
    // The score is subtracted from 100 in 32 bits: 100 - 0x80000000 wraps to 0x80000064, which is
    // INT32_MIN + 100.
    EXPECT_EQ(toWorkingParams({0, 0, 0x80000000, 0, 0}).maxCentreOffset, INT32_MIN + 100);
}

TEST(Control, TheDefaultLimitsAreThoseThatTheHeaderLists) {
    const auto valuesOf = [](WorkingParams limits) { return std::bit_cast<std::array<int32_t, 5>>(limits); };
    Settings settings;
    setDefaultParams(settings);
    EXPECT_EQ(valuesOf(settings.workingParams[IRIS_PROFILE_STRICT]), valuesOf(toWorkingParams({61, 60, 50, 70, 60})));
    EXPECT_EQ(valuesOf(settings.workingParams[IRIS_PROFILE_LENIENT]), valuesOf(toWorkingParams({50, 36, 50, 67, 50})));
}

TEST(Control, AnswersQueries) {
    const Host host;
    std::string version(10, '#');
    EXPECT_EQ(host.f0(version.data(), 10), 1);
    // f0 writes eight characters and a terminator, so the tenth byte keeps its mark. The explicit
    // length of 10 carries the comparison past the embedded zero.
    EXPECT_EQ(version, std::string("1.0.0.41\0#", 10));

    std::array<uint32_t, 7> out{};
    EXPECT_EQ(host.f9("get input image size", out.data()), 1);
    EXPECT_EQ(out, (std::array<uint32_t, 7>{720, 720, 720, 720, 720, 720, 0}));
    EXPECT_EQ(host.f9("get alg version", out.data()), 1);
    EXPECT_EQ(out, (std::array<uint32_t, 7>{310, 310, 0, 720, 720, 720, 0}));
    EXPECT_EQ(host.f8("set beautypupil", out.data()), 1);
    EXPECT_EQ(host.f8("check hdeny", out.data()), 1);
    EXPECT_EQ(host.f12(), -19999);
}

TEST(Control, RefusesBadArgumentsInOrder) {
    const Host host;
    char text[16] = {};
    Params out{};
    EXPECT_EQ(host.f0(nullptr, 0), -1);
    EXPECT_EQ(host.f0(text, 9), -2);
    EXPECT_EQ(host.f0(text, -1), -2);
    // Pointer, kind and profile are checked in that order: with all three wrong the answer is -1,
    // and kind 3 is refused before profile 5.
    EXPECT_EQ(host.f3_1(5, 3, nullptr), -1);
    EXPECT_EQ(host.f3_1(5, 3, out.data()), -2);
    EXPECT_EQ(host.f3_1(5, 1, out.data()), -3);
    EXPECT_EQ(host.f8(nullptr, nullptr), -1);
    EXPECT_EQ(host.f9(nullptr, nullptr), -1);
    for (const char* name : {static_cast<const char*>(nullptr), "", "Set adjust hd", "get alg version "}) {
        EXPECT_EQ(host.f8(name, out.data()), -2);
        EXPECT_EQ(host.f9(name, out.data()), -2);
    }
    EXPECT_STREQ(text, "");
    EXPECT_EQ(out, Params{});
}

}  // namespace
}  // namespace iris::test
