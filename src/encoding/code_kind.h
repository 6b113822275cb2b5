#pragma once

#include "encoding/gabor_kernels.h"

namespace iris {

/// All that the two kinds of code differ in.
struct CodeKind {
    int bandSpacing;   ///< strip rows
    int firstBandRow;  ///< on which the filters of band 0 are centred
    const GaborFilters& filters;
};

inline constexpr CodeKind codeKind1{13, 16, gaborFilters1};
inline constexpr CodeKind codeKind2{12, 12, gaborFilters2};

}  // namespace iris
