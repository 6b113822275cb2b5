/*
 * Tests the steps of segmentation one at a time on painted canvases: focus, highlight, reflection
 * filling, pupil fit, edge search, contour repair and unwrapping. paint calls a formula for each
 * pixel with its offset from middle, so the scenes are given in coordinates round the eye. The
 * cases aim at limits: overflow, ties, full lists, short series and the canvas border, beyond
 * which the edge search sees black but the unwrapped strip white.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "segmentation/contour_edges.h"
#include "segmentation/contour_repair.h"
#include "segmentation/directions.h"
#include "segmentation/focus.h"
#include "segmentation/highlight.h"
#include "segmentation/pupil_circle.h"
#include "segmentation/pupil_contour.h"
#include "segmentation/radial_edge.h"
#include "segmentation/unwrap.h"

namespace iris::test {
namespace {

constexpr Point middle{360, 360};

std::unique_ptr<Canvas> paint(auto greyAt) {
    auto canvas = std::make_unique<Canvas>();
    for (int y = 0; y < Canvas::height; ++y)
        for (int x = 0; x < Canvas::width; ++x) (*canvas)[{x, y}] = static_cast<uint8_t>(greyAt(Point{x, y} - middle));
    return canvas;
}

Contour uniformContour(int16_t radius) {
    Contour contour;
    contour.values.fill(radius);
    return contour;
}

TEST(Focus, TheSharpestPatternDoesNotOverflowTheSum) {
    // These are white squares of 4 by 4 pixels repeating every 8, with one covering the middle:
    // offsets -2 to 1 are bright, 2 to 5 dark.
    const auto dots = paint([](Point p) { return ((p.x + 2) & 4) == 0 && ((p.y + 2) & 4) == 0 ? 255 : 0; });
    EXPECT_EQ(measureImageFocus(*dots, 99), 1);
    EXPECT_EQ(measureImageFocus(*dots, 101), -1);
    EXPECT_EQ(measureEyeFocus(*dots, middle), 99);
}

TEST(Highlight, IsotropyOfADotAStreakAndNothing) {
    const auto isotropy = [](auto isBright) {
        return measureHighlightIsotropy(*paint([&](Point p) { return isBright(p) ? 200 : 50; }), middle);
    };
    EXPECT_EQ(isotropy([](Point p) { return p == Point{}; }), 100);
    EXPECT_EQ(isotropy([](Point p) { return p.y == 0; }), 0);
    // INT32_MIN keeps "no highlight" apart from 0, which a streak earns.
    EXPECT_EQ(isotropy([](Point) { return false; }), INT32_MIN);
}

TEST(Reflections, ASpotIsFilledWithRampsOnBothSides) {
    for (const int column : {-50, 50}) {
        const auto canvas = paint([&](Point p) { return p == Point{column, 0} ? 180 : 100; });
        const auto spots = std::make_unique<ReflectionSpots>();
        fillReflections(*canvas, {middle, 20}, 96, *spots);
        const uint8_t* row = &(*canvas)[middle + Point{column - 5, 0}];
        // The spot is at index 5. The nine values that differ from 100 are the nine entries
        // expected in the list.
        EXPECT_EQ(std::vector<int>(row, row + 11), (std::vector{100, 90, 90, 85, 85, 80, 85, 85, 90, 90, 100}));
        EXPECT_EQ(spots->entries().size(), 9U);
    }
}

TEST(Reflections, AnOverfullListIsRestartedAndTheFillingGoesOn) {
    const auto dotted = [](Point p) { return p.y > 93 && p.y <= 160 && p.x % 3 == 0 ? 250 : 0; };
    const auto spots = std::make_unique<ReflectionSpots>();
    fillReflections(*paint(dotted), {middle, 0}, 0, *spots);
    // This leaves room for 8100 - 7946 = 154 more entries, which the bright row added below
    // exceeds.
    ASSERT_EQ(spots->entries().size(), 7946U);

    const auto oneRowMore = paint([&](Point p) { return p.y == 93 ? 250 : dotted(p); });
    fillReflections(*oneRowMore, {middle, 0}, 0, *spots);
    EXPECT_TRUE(spots->entries().empty());
    // The list is empty, yet the pixels of the added row must have been filled all the same.
    for (int x = 1; x <= 150; ++x) EXPECT_LT((*oneRowMore)[middle + (Point{x, 93})], 250) << x;

    // Adding alone never empties the list: of 9000 entries, 8100 are kept.
    for (int i = 0; i < 9000; ++i) spots->add({i, 0});
    EXPECT_EQ(spots->entries().size(), 8100U);
}

TEST(PupilCircle, TiesGoToTheLastCandidate) {
    // An iris level of 0 wraps the clamp round, which blinds the search to the disc as well.
    const auto black = paint([](Point) { return 0; });
    const auto disc = paint([](Point p) { return (p - Point{30, 30}).squaredLength() < 72 * 72 ? 0 : 200; });
    for (const Canvas* canvas : {black.get(), disc.get()}) {
        PupilBoundary pupil;
        ASSERT_EQ(fitPupilCircle(*canvas, {.pupilCandidate = middle, .pupilRadiusEstimate = 30}, pupil), 1);
        // Both canvases must give the same circle, since every candidate scores alike and only the
        // search order decides. Reordering the loops or making the comparison strict would move
        // it.
        EXPECT_EQ(pupil.circle.centre, (middle + Point{35, 35}));
        EXPECT_EQ(pupil.circle.radius, 79);
        EXPECT_EQ(pupil.pupilStretch, 2);
    }
}

TEST(PupilCircle, ALevelThatFindsNothingCarriesTheRadiusIndex) {
    // Here the carried index takes the radius out of range. Without it the contrast gate would answer.
    const auto canvas = paint([](Point p) {
        // The step of 13, on a circle of radius 95 centred 21 pixels above the middle, is the only
        // place where the grey rises outward. The other terms darken: at {0, -71} the grey is 150
        // - 70 - 19 = 61. The clamp at 0 stops negative values from wrapping to bright ones.
        const int step = (p - Point{0, -21}).squaredLength() < 95 * 95 ? 0 : 13;
        return std::max(150 + step + 7 * std::min(p.y + 61, 0) - p.squaredLength() / 256, 0);
    });
    PupilBoundary pupil;
    EXPECT_EQ(
        fitPupilCircle(*canvas, {.pupilCandidate = middle, .pupilRadiusEstimate = 30, .irisGreyLevel = 200}, pupil),
        -7);
}

TEST(PupilCircle, AnImageThatOnlyDarkensOutwardHasNone) {
    // The grey falls from 255 at the middle to 191 at 64 pixels and is clamped to 0 from 128 on,
    // so no circle has a brighter outside.
    const auto canvas = paint([](Point p) { return std::max(255 - p.squaredLength() / 64, 0); });
    const PupilEstimate estimate{.pupilCandidate = middle, .pupilRadiusEstimate = 30, .irisGreyLevel = 200};
    const auto spots = std::make_unique<ReflectionSpots>();
    PupilBoundary pupil;
    EXPECT_EQ(fitPupilCircle(*canvas, estimate, pupil), -7);
    EXPECT_EQ(fitPupilContour(*canvas, estimate, *spots, pupil), -7);
}

TEST(RadialEdge, TapsThatAreMirroredOutOfAShortSeriesCountZero) {
    const auto scoreOf = [](const std::vector<uint8_t>& greys) {
        RingSums sums({1, 1});
        for (const uint8_t grey : greys)
            sums.addRing(std::array<uint8_t, runLength>{grey}.data(), {1, 0}, std::array{0, 0, 0, 0});
        // The -1 stands for "no edge", which a score of 0 could not be told from.
        return sums.findEdge(3, irisEdgeKernel, 0).value_or(RadialEdge{.score = -1}).score;
    };
    EXPECT_EQ(scoreOf({10, 0, 0}), -1);
    // With four rings only the middle weight of 100 counts. A fifth ring brings in 93 and 73 on
    // both sides, for 4 * 432 = 1728.
    EXPECT_EQ(scoreOf({10, 0, 0, 11}), 4 * 100);
    EXPECT_EQ(scoreOf({10, 10, 0, 11, 11}), 4 * (73 + 93 + 100 + 93 + 73));
}

TEST(ContourEdges, BeyondTheCanvasAllIsBlack) {
    // Seen from 20 pixels outside a grey canvas, its edge is the only step there is.
    const auto canvas = paint([](Point) { return 100; });
    const Circle outside{{-20, 360}, 30};
    const auto finder = std::make_unique<ContourEdgeFinder>(*canvas, outside);
    // The search runs between radii 12 and 40, which enclose the canvas border 20 pixels from the
    // centre.
    const Contour edges = finder->findEdges(outside.centre, {uniformContour(12), uniformContour(40)});
    EXPECT_NEAR(edges[320], 18, 1);
}

TEST(ContourRepair, MendsHolesSpikesAndReflections) {
    const Point onContour = middle + dirTable135.offset(301, 40);
    // A radius of 0 is a hole and 50 a spike. The last row shows that 41 alone is left as it is,
    // so the 39 in the row before is due to the reflection 3 pixels away; at 9 pixels it no longer
    // matters.
    const struct {
        int radius;  ///< of direction 300; all others are 40
        std::vector<Point> reflections;
        int repaired;
    } cases[] = {{40, {}, 40},
                 {0, {}, 39},
                 {50, {}, 40},
                 {41, {onContour + Point{3, 0}}, 39},
                 {41, {onContour + Point{9, 0}}, 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Contour contour = uniformContour(40);
        contour[300] = static_cast<int16_t>(c.radius);
        repairPupilContour({middle, 40}, ReflectionMap(c.reflections, {middle, 40}), contour);
        EXPECT_EQ(contour[300], c.repaired);
        EXPECT_EQ(contour[100], 40);
    }
}

TEST(Unwrap, BeyondTheCanvasAllIsWhite) {
    const auto canvas = paint([](Point) { return 7; });
    // At the left and the top the pupil's edge lies at 100 - 125 = -25, off the canvas, and the
    // iris edge given below at 230 - 129 = 101, on it. The line between them therefore crosses the
    // border, which falls between strip rows 27 and 28.
    const PupilBoundary pupil{.circle = {{100, 100}, 125}};
    const auto strip = std::make_unique<IrisStrip>();
    unwrapIrisStrip(*canvas, buildBoundaryPoints(traceEllipse(pupil), {{230, 230}, 129}), *strip);
    for (const int angleStep : {256, 384}) {
        EXPECT_EQ((*strip)[(Point{stripMargin + angleStep, 27})], 255);
        EXPECT_EQ((*strip)[(Point{stripMargin + angleStep, 28})], 7);
    }
}

}  // namespace
}  // namespace iris::test
