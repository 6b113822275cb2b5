/*
 * Checks the steps that turn an unrolled iris strip into a code: building the mask of usable
 * cells, then filtering with Gabor kernels and encoding. The strips are a uniform grey, in places
 * whitened, so the expected result can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "encoding/code_mask.h"
#include "encoding/encoder.h"

namespace iris::test {
namespace {

constexpr GreyLevels greys{.darkGreyLevel = 20, .irisMedianGrey = 100, .irisGreyQ3 = 110, .irisBrightGrey = 200};

std::unique_ptr<IrisStrip> uniformStrip() {
    auto strip = std::make_unique<IrisStrip>();
    strip->pixels.fill(100);
    return strip;
}

/// The invalid cells of band 0 when some of its cells have fewer than 64 valid pixels.
std::vector<int> invalidCells(const std::map<int, int>& validPixels) {
    const auto strip = uniformStrip();
    // Whitens a cell's pixels four to a row, again at each repeat of the column along the strip. A
    // cell left with 48 valid pixels gets 16 white ones, four full rows.
    for (const auto& [cell, valid] : validPixels)
        for (int i = 0; i < 64 - valid; ++i)
            for (int x = (62 + 4 * cell + i % 4) % angleSteps; x < IrisStrip::width; x += angleSteps)
                (*strip)[{x, 8 + i / 4}] = white;
    const CodeRow mask = buildCodeMask(*strip, greys, codeKind1);
    std::vector<int> cells;
    for (int cell = 0; cell < cellCount; ++cell)
        if (!(mask[cell] & 1)) cells.push_back(cell);
    return cells;
}

// One pixel decides: with 49 valid pixels cell 50 stays, with 48 it falls together with two
// neighbours on either side. Cells with 58 carry the loss as far as 47 on the left but 54 on the
// right. Cell 0 stays valid beside cell 127, since nothing spreads across the seam.
TEST(CodeMask, InvalidCellsSpreadUnevenlyAndStopAtTheSeam) {
    using Cells = std::vector<int>;
    EXPECT_EQ(invalidCells({{50, 49}}), Cells{});
    EXPECT_EQ(invalidCells({{50, 48}}), (Cells{48, 49, 50, 51, 52}));
    EXPECT_EQ(invalidCells({{47, 58}, {48, 58}, {49, 58}, {50, 48}, {51, 58}, {52, 58}}),
              (Cells{47, 48, 49, 50, 51, 52, 53, 54}));
    EXPECT_EQ(invalidCells({{126, 48}, {127, 50}, {0, 55}}), (Cells{124, 125, 126, 127}));
}

TEST(GaborKernels, HaveTheirKnownSums) {
    const std::tuple<const GaborKernel&, int, int> cases[] = {
        {oddKernel1, 0, 1467018}, {evenKernel1, 16330, 1495844}, {oddKernel2, 0, 545608}, {evenKernel2, 16276, 560188}};
    for (const auto& [kernel, centre, magnitude] : cases) {
        int sum = 0;
        int absoluteSum = 0;
        for (int y = -kernel.reach.y; y <= kernel.reach.y; ++y)
            for (int x = -kernel.reach.x; x <= kernel.reach.x; ++x) {
                sum += kernel.tap(x, y);
                absoluteSum += std::abs(kernel.tap(x, y));
            }
        EXPECT_EQ(kernel.tap(0, 0), centre);
        // A zero sum makes a kernel ignore flat grey. The absolute sum bounds its response:
        // 1495844 times 255 is 381440220, which fits 32 bits.
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(absoluteSum, magnitude);
    }
}

TEST(Encoder, AStripWithoutTextureSetsNoBit) {
    const auto strip = uniformStrip();
    for (const CodeKind& kind : {codeKind1, codeKind2}) {
        const CodeRow mask = buildCodeMask(*strip, greys, kind);
        const auto [code, codeEnergy] = encodeIrisCode(*strip, mask, kind);
        EXPECT_EQ(usableArea(mask), 100);
        EXPECT_EQ(codeEnergy, 0);
        for (const CodeRow& row : {code.evenMask, code.oddMask, code.evenSign, code.oddSign}) EXPECT_EQ(row, CodeRow{});
    }
}

}  // namespace
}  // namespace iris::test
