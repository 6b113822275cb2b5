#include "encoding/code_mask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace iris {
namespace {

constexpr int cellHeight = 16;
constexpr int firstCellRow = 8;

// Of the 64 pixels of a cell, so many must be valid: at all, and beside an invalid cell in each of two passes.
constexpr int minValidPixels = 49;
constexpr std::array minPixelsBesideInvalid{56, 60};
constexpr int erosions = 2;

/// The cells with a copy of cell 127 before them and of cell 0 after. The copies never change, so invalidity that
/// spreads along a band stops at this seam. Enrolled codes depend on it.
constexpr int entryCount = cellCount + 2;
constexpr int firstEntryColumn = stripMargin - cellWidth / 2 - cellWidth;

using CellCounts = Image<entryCount, bandCount>;
using CellFlags = std::array<uint8_t, entryCount>;  ///< a bit for each band

CellCounts countValidPixels(const IrisStrip& strip, const GreyLevels& greys, int bandSpacing) {
    const int validLow = (greys.darkGreyLevel + greys.irisMedianGrey) / 2 - 8;
    const int validHigh = greys.irisCeiling() + 4;
    const Range valid = Range{validLow + 1, validHigh - 1}.clippedTo({0, white});
    const auto least = static_cast<uint8_t>(valid.first);
    const auto greatest = static_cast<uint8_t>(valid.last);

    CellCounts counts;
    for (int band = 0; band < bandCount; ++band) {
        const uint8_t* pixels = &strip[{firstEntryColumn, firstCellRow + band * bandSpacing}];
        std::array<uint8_t, entryCount * cellWidth> columns{};
        for (int y = 0; y < cellHeight; ++y, pixels += IrisStrip::width)
            for (size_t x = 0; x < columns.size(); ++x)
                columns[x] = static_cast<uint8_t>(columns[x] + ((least <= pixels[x]) & (pixels[x] <= greatest)));
        for (int j = 0; j < entryCount; ++j)
            counts[{j, band}] =
                static_cast<uint8_t>(std::accumulate(&columns[j * cellWidth], &columns[j * cellWidth] + cellWidth, 0));
    }
    return counts;
}

CellFlags cellsWithAtLeast(const CellCounts& counts, int pixels) {
    CellFlags flags{};
    for (int band = 0; band < bandCount; ++band)
        for (int j = 0; j < entryCount; ++j) flags[j] |= static_cast<uint8_t>((counts[{j, band}] >= pixels) << band);
    return flags;
}

/// In place and from left to right: a gap swallows a whole weak run on its right, and a single cell on its left.
void clearWeakNeighbours(const CellFlags& strong, CellFlags& flags) {
    for (int j = 1; j <= cellCount; ++j) flags[j] = flags[j] & (strong[j] | (flags[j - 1] & flags[j + 1]));
}

void erode(CellFlags& flags) {
    const CellFlags before = flags;
    for (int j = 1; j <= cellCount; ++j) flags[j] = before[j - 1] & before[j] & before[j + 1];
}

}  // namespace

CodeRow buildCodeMask(const IrisStrip& irisStrip, const GreyLevels& greys, const CodeKind& kind) {
    const CellCounts counts = countValidPixels(irisStrip, greys, kind.bandSpacing);
    CellFlags flags = cellsWithAtLeast(counts, minValidPixels);
    for (const int pixels : minPixelsBesideInvalid) clearWeakNeighbours(cellsWithAtLeast(counts, pixels), flags);
    for (int pass = 0; pass < erosions; ++pass) erode(flags);

    CodeRow codeMask;
    std::copy_n(flags.begin() + 1, cellCount, codeMask.begin());
    return codeMask;
}

int usableArea(const CodeRow& codeMask) {
    int valid = 0;
    for (const uint8_t bands : codeMask) valid += std::popcount(bands);
    return valid * 100 / (cellCount * bandCount);
}

}  // namespace iris
