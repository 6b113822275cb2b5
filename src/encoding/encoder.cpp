/*
 * Turns an unwrapped strip into mask and sign bits for both filters. The responses come first,
 * then a quartile of strength for each filter over the valid cells, and that quartile decides
 * which bits of the caller's mask survive. A CodeRow keeps band n in bit n of each cell's byte, so
 * masks combine with a plain AND.
 */
#include "encoding/encoder.h"

#include <algorithm>
#include <cstdlib>

#include "common/histogram.h"
#include "encoding/gabor_filter.h"

namespace iris {
namespace {

constexpr int strengthShift = 15;  ///< a strength is a response's magnitude in units of 32768
constexpr int strengthLevels = 1024;

struct ResponseQuartiles {
    int evenQuartile;
    int oddQuartile;
};

// Strengths past 1023 share the top level. A response of -100000 has strength 3, since 100000 >>
// 15 is 3.
int lowerQuartileOf(const Response& response, const CodeRow& codeMask) {
    Histogram<strengthLevels, 1> strengths;
    for (int band = 0; band < bandCount; ++band)
        for (int cell = 0; cell < cellCount; ++cell)
            if (codeMask[cell] >> band & 1)
                strengths.add(std::min(std::abs(response[{cell, band}]) >> strengthShift, strengthLevels - 1));
    return strengths.levels().lowerQuartile();
}

ResponseQuartiles computeResponseQuartiles(const Response& even, const Response& odd, const CodeRow& codeMask) {
    return {lowerQuartileOf(even, codeMask), lowerQuartileOf(odd, codeMask)};
}

CodeRow bitsWhere(const Response& response, auto holds) {
    CodeRow bits{};
    for (int band = 0; band < bandCount; ++band)
        for (int cell = 0; cell < cellCount; ++cell)
            bits[cell] |= static_cast<uint8_t>(holds(response[{cell, band}]) << band);
    return bits;
}

// A response of exactly 0 gives a clear bit. Signs are set for invalid cells too, so they mean
// nothing without the mask.
CodeRow signBits(const Response& response) {
    return bitsWhere(response, [](int32_t value) { return value > 0; });
}

CodeRow maskBits(const Response& response, int quartile, const CodeRow& codeMask) {
    // The comparison is strict and on the full response: with a quartile of 3 it must exceed
    // 98304, and with a quartile of 0 only a zero response drops out.
    CodeRow bits = bitsWhere(response, [=](int32_t value) { return std::abs(value) > quartile << strengthShift; });
    for (int cell = 0; cell < cellCount; ++cell) bits[cell] &= codeMask[cell];
    return bits;
}

}  // namespace

Encoding encodeIrisCode(const IrisStrip& irisStrip, const CodeRow& codeMask, const CodeKind& kind) {
    const auto [evenResponse, oddResponse] = filterIrisStrip(irisStrip, kind);
    const auto [evenQuartile, oddQuartile] = computeResponseQuartiles(evenResponse, oddResponse, codeMask);
    return {.code = {.evenMask = maskBits(evenResponse, evenQuartile, codeMask),
                     .oddMask = maskBits(oddResponse, oddQuartile, codeMask),
                     .evenSign = signBits(evenResponse),
                     .oddSign = signBits(oddResponse)},
            .codeEnergy = evenQuartile + oddQuartile};
}

}  // namespace iris
