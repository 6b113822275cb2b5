#pragma once

#include "common/iris_code.h"
#include "common/iris_strip.h"
#include "encoding/code_kind.h"

namespace iris {

/// Marks the cells that show iris rather than pupil, lash, lid or reflection, and keeps clear of those that do not.
CodeRow buildCodeMask(const IrisStrip& irisStrip, const GreyLevels& greys, const CodeKind& kind);

/// The percentage of valid cells, rounded down.
int usableArea(const CodeRow& codeMask);

}  // namespace iris
