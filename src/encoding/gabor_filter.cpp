#include "encoding/gabor_filter.h"

namespace iris {
namespace {

constexpr int cellWidth = angleSteps / cellCount;

int32_t respond(const IrisStrip& strip, Point centre, const GaborKernel& kernel, int tapSpacing) {
    int32_t sum = 0;
    for (int y = -kernel.reach.y; y <= kernel.reach.y; ++y)
        for (int x = -kernel.reach.x; x <= kernel.reach.x; ++x)
            sum += strip[centre + Point{x, y} * tapSpacing] * kernel.tap(x, y);
    return sum;
}

}  // namespace

Responses filterIrisStrip(const IrisStrip& irisStrip, const CodeKind& kind) {
    Responses responses;
    for (int band = 0; band < bandCount; ++band)
        for (int cell = 0; cell < cellCount; ++cell) {
            const Point centre{stripMargin + cell * cellWidth, kind.firstBandRow + band * kind.bandSpacing};
            responses.evenResponse[{cell, band}] = respond(irisStrip, centre, kind.evenKernel, kind.tapSpacing);
            responses.oddResponse[{cell, band}] = respond(irisStrip, centre, kind.oddKernel, kind.tapSpacing);
        }
    return responses;
}

}  // namespace iris
