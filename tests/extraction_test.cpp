/*
 * Runs whole extractions on drawn eyes and checks the measured geometry, the matching, the refusal
 * codes, the argument checks and the use of memory. An Eye describes the picture, and an
 * Extraction holds the inputs, codes, crops and quality blocks of one call to f4. Output buffers
 * start with a known filling, so a test can tell that a call wrote nothing. Limits and some
 * figures stay in the library between calls, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <utility>

#include "support/heap_watch.h"
#include "support/host.h"

namespace iris::test {
namespace {

const Bytes untouchedCode(IRIS_CODE_SIZE, untouched);
const Bytes untouchedCrop(IRIS_CROP_SIZE, untouched);
constexpr Eye closedEye{.upperLid = 25, .lowerLid = 25};

/// The parameter says whether the engine is started, and so fits the pupil as a contour rather than a circle.
class EitherPupilMethod : public testing::TestWithParam<bool> {
protected:
    // Before the first start the limits would refuse the eye as off centre, so the circle case
    // opens the gates instead. The cast gives both branches the type void.
    void SetUp() override { GetParam() ? void(host.start()) : host.openAllGates(IRIS_PROFILE_STRICT); }
    Host host;
};
INSTANTIATE_TEST_SUITE_P(Extraction, EitherPupilMethod, testing::Bool(),
                         [](const auto& test) { return test.param ? "Contour" : "Circle"; });

TEST_P(EitherPupilMethod, FindsTheDrawnGeometry) {
    const Eye eyes[] = {{},
                        {.centre = {180, 150}, .irisRadius = 90, .pupilRadius = 25, .lashes = 20},
                        {.centre = {430, 300},
                         .irisRadius = 145,
                         .pupilRadius = 62,
                         .pupilShift = {6, 0},
                         .upperLid = 120,
                         .lowerLid = 140},
                        {.pupilTallness = 106, .sparkles = 30, .irisGrey = 75}};
    for (const Eye& eye : eyes) {
        SCOPED_TRACE(&eye - eyes);
        const Extraction call = host.extract(eye);
        const QualityBlock& found = call.out.block1;
        ASSERT_EQ(call.result, 1);
        EXPECT_NEAR(found.irisCentreX, eye.centre.x, 2);
        EXPECT_NEAR(found.irisCentreY, eye.centre.y, 2);
        // A radius is that of the inner one of the two rings that straddle the edge.
        EXPECT_NEAR(found.irisRadius, eye.irisRadius - 3, 2);
        EXPECT_NEAR(found.pupilRadius, eye.pupilRadius - 1, 2);
        EXPECT_NEAR(found.irisMedianGrey, eye.irisGrey, 4);
    }
}

TEST_P(EitherPupilMethod, RecognisesAnEyeAndNoOther) {
    const Extraction enrolled = host.extract({});
    const Eye changed[] = {{.centre = {250, 290}},
                           {.turn = 16},
                           {.pupilRadius = 55},
                           {.noise = 20, .seed = 1},
                           {.centre = {370, 200},
                            .irisRadius = 122,
                            .pupilRadius = 33,
                            .turn = -13,
                            .lashes = 30,
                            .noise = 14,
                            .seed = 2}};
    // The loop copies the eye because it sets the identity. Drawn as identity 1 it must match the
    // enrolled eye under both codes, where f5 answers 0; drawn as identity 2 with the same changes
    // it must not, so a match cannot come from shared geometry.
    for (Eye eye : changed)
        for (const uint32_t identity : {1, 2}) {
            eye.identity = identity;
            const Extraction fresh = host.extract(eye);
            ASSERT_EQ(fresh.result, 1);
            const int expected = identity == 1 ? 0 : -1;
            float score = 0;
            EXPECT_EQ(host.f5(1, fresh.code1.data(), enrolled.code1.data(), IRIS_CODE_SIZE, &score), expected);
            EXPECT_EQ(host.f5(2, fresh.code2.data(), enrolled.code2.data(), IRIS_CODE_SIZE, &score), expected);
        }
}

TEST(Extraction, EachGateAnswersItsCode) {
    // The limits stand in the order in which f3 takes them. Zero leaves a gate open, so rows
    // without limits fail at bounds that f3 does not set.
    const struct {
        ResultCode result;
        Eye eye;
        std::array<uint32_t, 5> limits{};
    } cases[] = {
        {-1, {.noise = 0}, {0, 0, 0, 70, 0}},
        {-25, {.centre = {320, 900}}},
        {-2,
         {.upperLid = 232,
          .lowerLid = 232,
          .glintRadii = {3, 3},
          .glintGrey = 60,
          .pupilGrey = 10,
          .irisGrey = 15,
          .whiteGrey = 15,
          .skinGrey = 60,
          .texture = 0,
          .noise = 0},
         {0, 0, 0, 15, 0}},
        {-24, {.glintRadii = {14, 2}}, {0, 0, 0, 0, 60}},
        {-3, {.pupilGrey = 175, .irisGrey = 200}},
        {-4, {.centre = {122, 240}, .glintShift = {8, 0}, .glintRadii = {7, 7}, .irisGrey = 92}},
        {-5, {.pupilRadius = 88}},
        {-6, {.centre = {120, 240}, .pupilRadius = 30, .glintShift = {24, 0}}},
        {-7, {.centre = {122, 240}, .pupilRadius = 24, .glintShift = {0, 0}, .glintRadii = {7, 7}, .irisGrey = 92}},
        {-9,
         {.centre = {118, 240},
          .pupilRadius = 16,
          .glintShift = {8, 0},
          .glintRadii = {7, 7},
          .pupilGrey = 160,
          .irisGrey = 230}},
        {-13, {.centre = {150, 240}, .irisRadius = 130, .upperLid = 120, .lowerLid = 130}},
        {-14, {.irisRadius = 78}},
        {-15, {.irisRadius = 155, .pupilRadius = 16}},
        {-16, {.irisRadius = 93, .pupilRadius = 64}},
        {-11, {}, {0, 0, 95, 0, 0}},
        {-17, {.whiteGrey = 107, .skinGrey = 107}},
        {-18, closedEye},
        {-19, {}, {0, 95, 0, 0, 0}},
        {-20, {.texture = 0}, {90, 0, 0, 0, 0}},
    };
    const Host host;
    host.start();
    for (const auto& [result, eye, p] : cases) {
        SCOPED_TRACE(result);
        // Each row replaces all five limits, so none carries over. They are stored under kind 1,
        // yet they also refuse a request for kind 2 alone, as the rows for -19 and -20 show.
        host.f3(0, IRIS_KIND_1, p[0], p[1], p[2], p[3], p[4]);
        const Extraction call = host.extract(eye, IRIS_KIND_2);
        EXPECT_EQ(call.result, result);
        EXPECT_EQ(call.code2, untouchedCode);
        EXPECT_EQ(call.crop2, untouchedCrop);
    }
}

TEST(Extraction, AFigureEqualToItsLimitPasses) {
    const Host host;
    host.start();
    const Figures figures = figuresOf(host.extract({}).out.block1);
    // These three figures sit at the same index as the limit they are held to. An area of 82, for
    // example, passes a limit of 82 and answers -19 at 83.
    for (const auto& [figure, refusal] : {std::pair{1, -19}, {2, -11}, {4, -24}})
        for (const int excess : {0, 1}) {
            std::array<uint32_t, 5> p{};
            p[figure] = figures[figure] + excess;
            host.f3(0, IRIS_KIND_1, p[0], p[1], p[2], p[3], p[4]);
            EXPECT_EQ(host.extract({}).result, excess == 0 ? 1 : refusal);
        }
}

TEST(Extraction, TheLenientProfileTakesLessContrastAndNarrowerLids) {
    const Host host;
    // Starting resets the limits, so the gates are opened after it. What still refuses an eye is
    // then a bound that belongs to the profile: the strict one turns down a contrast of 1.099, the
    // lenient one accepts 1.076.
    host.start();
    host.openAllGates(IRIS_PROFILE_STRICT);
    host.openAllGates(IRIS_PROFILE_LENIENT);
    const Eye dimWhite{.whiteGrey = 110, .skinGrey = 110};      // a contrast of 1.076
    const Eye almostEnough{.whiteGrey = 112, .skinGrey = 112};  // 1.099
    for (const auto& [eye, refusal] :
         {std::pair{dimWhite, -17}, {almostEnough, -17}, {Eye{.upperLid = 32, .lowerLid = 36}, -18}}) {
        EXPECT_EQ(host.extract(eye, IRIS_KIND_1, IRIS_PROFILE_STRICT).result, refusal);
        EXPECT_EQ(host.extract(eye, IRIS_KIND_1, IRIS_PROFILE_LENIENT).result, 1);
    }
}

TEST(Extraction, RefusesBadArgumentsInOrder) {
    const Host host;
    Extraction call(Bytes(IRIS_IMAGE_SIZE), 8);
    EXPECT_EQ(host.f4(2, nullptr, &call.out), -1002);
    EXPECT_EQ(host.f4(2, &call.in, nullptr), -1002);
    // Profile 2 is refused before the flags are looked at. With a good profile, flags of 8 name no
    // known kind and answer -1004.
    EXPECT_EQ(host.f4(2, &call.in, &call.out), -1003);
    EXPECT_EQ(host.f4(1, &call.in, &call.out), -1004);

    call.in.kindFlags = 7;
    // Takes away the input, code and crop pointer of one kind in turn and puts each back. The
    // input is then left null, so the next group also shows the order of the checks: kind 2 is
    // reported although kind 4 lacks its image too, and kind 1 before both.
    const auto expectRefusal = [&](ResultCode result, auto& input, auto& code, auto& crop) {
        const auto without = [&](auto& pointer) {
            auto* const kept = std::exchange(pointer, nullptr);
            EXPECT_EQ(host.f4(0, &call.in, &call.out), result);
            pointer = kept;
        };
        without(input), without(code), without(crop);
        input = nullptr;
    };
    expectRefusal(-1007, call.in.image4, call.out.code4, call.out.image4);
    expectRefusal(-1006, call.in.image2, call.out.code2, call.out.image2);
    expectRefusal(-1005, call.in.image1, call.out.code1, call.out.image1);
    EXPECT_EQ(figuresOf(call.out.block4), Figures{});
}

TEST(Extraction, ServesOnlyTheRequestedKinds) {
    const Host host;
    host.start();
    const Extraction all = host.extract({}, 7);
    ASSERT_EQ(all.result, 1);
    // 9 is kind 1 plus an unknown bit, which is ignored. Kind 4 writes no code or crop and answers
    // -19999 when asked for alone, but beside kind 1 the result is 1.
    for (const uint32_t kinds : {1, 2, 3, 4, 5, 9}) {
        SCOPED_TRACE(kinds);
        const Extraction call = host.extract({}, kinds);
        EXPECT_EQ(call.result, kinds == 4 ? -19999 : 1);
        EXPECT_EQ(call.code1, kinds & 1 ? all.code1 : untouchedCode);
        EXPECT_EQ(call.code2, kinds & 2 ? all.code2 : untouchedCode);
        EXPECT_EQ(call.code4, untouchedCode);
        EXPECT_EQ(call.crop1, kinds & 1 ? all.crop2 : untouchedCrop);
        EXPECT_EQ(call.crop2, kinds & 2 ? all.crop2 : untouchedCrop);
        EXPECT_EQ(call.crop4, untouchedCrop);
        EXPECT_EQ(figuresOf(call.out.block1), kinds & 1 ? figuresOf(all.out.block2) : Figures{});
        EXPECT_EQ(figuresOf(call.out.block2), kinds & 2 ? figuresOf(all.out.block2) : Figures{});
        EXPECT_EQ(figuresOf(call.out.block4), (kinds & 4 ? Figures{0, 0, 0, 0, 0, 0, -40, -120, 0, 0, 0} : Figures{}));
    }
}

TEST(Extraction, BothKindsReadTheSecondImageAndMayShareOneCrop) {
    const Host host;
    host.start();
    const Extraction expected = host.extract({});
    Extraction call(draw({}), 3);
    const GuardedCopy image(call.image);
    // An empty guarded copy has no readable byte, so touching the first image would crash the
    // test. Both crops can go to one buffer because they hold the same bytes.
    const GuardedCopy unreadable({});
    call.in.image2 = image.data();
    call.in.image1 = unreadable.data();
    call.out.image1 = call.out.image2;
    ASSERT_EQ(host.f4(0, &call.in, &call.out), 1);
    EXPECT_EQ(call.code1, expected.code1);
    EXPECT_EQ(call.crop2, expected.crop2);
}

TEST(Extraction, ARefusalReportsEarlierFiguresAndStillServesKind1) {
    const Host host;
    host.start();
    const QualityBlock earlier = host.extract({}).out.block1;

    Extraction call(draw({.centre = {300, 200}, .irisRadius = 93, .pupilRadius = 64}), 3);
    // Marks the crop of kind 2, which the refused call does not write. The mark turning up in
    // crop1 shows that kind 1 is served by copying from the buffer of kind 2.
    call.crop2[77] = 1;
    // The pupil is measured before the gate that answers -16, so its radius is new, while the iris
    // radius and the usable area still come from the earlier eye.
    ASSERT_EQ(host.f4(0, &call.in, &call.out), -16);
    EXPECT_NEAR(call.out.block1.pupilRadius, 63, 2);
    EXPECT_NEAR(call.out.block1.irisCentreY, 200, 1);
    EXPECT_EQ(call.out.block1.irisRadius, earlier.irisRadius);
    EXPECT_EQ(call.out.block1.usableArea, earlier.usableArea);
    EXPECT_EQ(call.code1, Bytes(IRIS_CODE_SIZE, 0));
    EXPECT_EQ(call.crop1[77], 1);
}

TEST(Extraction, LooksOnlyInTheSearchRectangle) {
    // A far negative left and top still find the eye, while a top of 300 with a bottom of 260, or
    // a right of INT32_MAX, finds nothing and answers -25. Kinds 1 and 2 are asked separately, as
    // each reads its own rectangle.
    const std::pair<SearchRect, ResultCode> cases[] = {
        {{320, 240, 340, 260}, 1}, {{INT32_MIN, INT32_MIN, 640, 480}, 1}, {{0, 0, 200, 480}, -25},
        {{0, 300, 640, 260}, -25}, {{0, 0, INT32_MAX, 480}, -25},         {{INT32_MAX - 40, 0, 640, 480}, -25}};
    const Host host;
    host.start();
    for (const uint32_t kind : {IRIS_KIND_1, IRIS_KIND_2}) {
        Extraction call(draw({}), kind);
        for (const auto& [rect, result] : cases) {
            (kind == IRIS_KIND_1 ? call.in.rect1 : call.in.rect2) = &rect;
            EXPECT_EQ(host.f4(0, &call.in, &call.out), result)
                << kind << ": " << rect.left << ' ' << rect.top << ' ' << rect.right;
        }
    }
}

TEST(Extraction, NeedsNoHeapAndAStackOf640KB) {
    Extraction call(draw(capture(1, 0)), 3);
    // Starts the library outside the measured block, because just f4 and f5 have to do without the
    // heap.
    f1(nullptr, 0, 0);
    runWithStack(size_t{640} * 1024, [&] {
        // Read inside the block, so that anything runWithStack allocates beforehand is not
        // counted.
        const long before = heapWatch.allocations;
        float score = 0;
        EXPECT_EQ(f4(0, &call.in, &call.out), 1);
        EXPECT_EQ(f5(1, call.code1.data(), call.code1.data(), IRIS_CODE_SIZE, &score), 0);
        EXPECT_EQ(heapWatch.allocations, before);
    });
    f2();
}

}  // namespace
}  // namespace iris::test
