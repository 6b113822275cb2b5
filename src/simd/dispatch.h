/*
 * Lists the kernel tables built in and picks one on the first call of `pixelKernels`; the static
 * pointer spares later calls the choice.
 */
#pragma once

#include "platform/cpu_features.h"
#include "simd/pixel_kernels.h"

namespace iris {

inline constexpr KernelChoice<const PixelKernels*> pixelKernelChoices[] = {
#ifdef IRIS_X86_KERNELS
    {"avx2", InstructionSet::avx2, &avx2PixelKernels},
#endif
    {"portable", InstructionSet::portable, &portablePixelKernels},
};

inline const PixelKernels& pixelKernels() {
    static const PixelKernels* const picked = pickKernel<const PixelKernels*>(pixelKernelChoices);
    return *picked;
}

}  // namespace iris
