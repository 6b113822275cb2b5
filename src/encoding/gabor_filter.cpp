/*
 * Filters the strip band by band with the even and the odd kernel. Each band is folded once about
 * its middle row, and both kernels then read that same folded copy.
 */
#include "encoding/gabor_filter.h"

#include <array>

#include "simd/dispatch.h"

namespace iris {
namespace {

void foldBand(const IrisStrip& strip, int middleRow, const GaborFilters& filters, FoldedBand& folded) {
    static constexpr std::array<uint8_t, IrisStrip::width> nothing{};  // The middle row has no partner.
    for (int y = 0; y < filters.rowCount; ++y) {
        // The strip must reach (rowCount - 1) * tapSpacing rows to either side of the middle row:
        // 10 for the first filters, 12 for the second.
        const uint8_t* below = strip.row(middleRow + y * filters.tapSpacing);
        const uint8_t* above = y > 0 ? strip.row(middleRow - y * filters.tapSpacing) : nothing.data();
        int16_t* __restrict sums = folded.row(y);
        for (int i = 0; i < IrisStrip::width / 2; ++i) {
            // Two bytes add up to at most 510, so the sum fits 16 bits. Even strip columns fill
            // the left half and odd ones the right.
            sums[foldedColumn(0) + i] = static_cast<int16_t>(above[2 * i] + below[2 * i]);
            sums[foldedColumn(1) + i] = static_cast<int16_t>(above[2 * i + 1] + below[2 * i + 1]);
        }
    }
}

void filterBand(const FoldedBand& folded, const FoldedKernel& kernel, int32_t* responses) {
    pixelKernels().filterPairs(folded.row(0), kernel.taps.data(), kernel.count, cellCount, responses);
}

}  // namespace

Responses filterIrisStrip(const IrisStrip& irisStrip, const CodeKind& kind) {
    Responses responses;
    for (int band = 0; band < bandCount; ++band) {
        FoldedBand folded;
        foldBand(irisStrip, kind.firstBandRow + band * kind.bandSpacing, kind.filters, folded);
        filterBand(folded, kind.filters.even, responses.evenResponse.row(band));
        filterBand(folded, kind.filters.odd, responses.oddResponse.row(band));
    }
    return responses;
}

}  // namespace iris
