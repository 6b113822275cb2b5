#pragma once

#include "common/iris_code.h"
#include "common/iris_strip.h"
#include "encoding/code_kind.h"

namespace iris {

struct Encoding {
    IrisCode code;
    int codeEnergy;  ///< 0..2046: how strong the texture is
};

/// Takes the signs of both filters' responses. A sign counts where the cell is valid and the response is not among
/// the weakest quarter, whose signs noise would flip.
Encoding encodeIrisCode(const IrisStrip& irisStrip, const CodeRow& codeMask, const CodeKind& kind);

}  // namespace iris
