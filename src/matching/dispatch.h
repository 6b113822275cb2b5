/*
 * Lists the matching kernels, widest instructions first, and picks one for this processor.
 */
#pragma once

#include "matching/count_bits.h"
#include "platform/cpu_features.h"

namespace iris {

inline constexpr KernelChoice<CountBits*> countBitsChoices[] = {
#ifdef IRIS_X86_KERNELS
    {"avx512", InstructionSet::avx512Popcnt, countBitsAvx512},
    {"avx2", InstructionSet::avx2, countBitsAvx2},
    {"popcnt", InstructionSet::popcnt, countBitsPopcnt},
#endif
    {"portable", InstructionSet::portable, countBitsPortable},
};

// The static is initialised on the first call, even if threads race, and later calls reuse the
// pick.
inline CountBits* fastestCountBits() {
    static CountBits* const picked = pickKernel<CountBits*>(countBitsChoices);
    return picked;
}

}  // namespace iris
