#pragma once

#include "common/iris_code.h"
#include "common/iris_strip.h"
#include "encoding/code_kind.h"

namespace iris {

/// A column for each cell and a row for each band, in Q14 grey levels.
using Response = Image<cellCount, bandCount, int32_t>;

struct Responses {
    Response evenResponse;
    Response oddResponse;
};

Responses filterIrisStrip(const IrisStrip& irisStrip, const CodeKind& kind);

}  // namespace iris
