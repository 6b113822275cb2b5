#pragma once

#include "encoding/gabor_kernels.h"

namespace iris {

/// All that the two kinds of code differ in.
struct CodeKind {
    int bandSpacing;   ///< strip rows
    int firstBandRow;  ///< on which the filters of band 0 are centred
    int tapSpacing;    ///< strip rows and columns
    const GaborKernel& evenKernel;
    const GaborKernel& oddKernel;
};

inline constexpr CodeKind codeKind1{13, 16, 1, evenKernel1, oddKernel1};
inline constexpr CodeKind codeKind2{12, 12, 2, evenKernel2, oddKernel2};

}  // namespace iris
