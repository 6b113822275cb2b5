/*
 * Asks the processor at run time which instruction sets it can run, so that pickKernel can take
 * the first choice that is supported.
 */
#include "platform/cpu_features.h"

namespace iris {

bool isSupported(InstructionSet set) {
#ifdef IRIS_X86_KERNELS
    // The compiler's tests ask the system too, through XGETBV.
    __builtin_cpu_init();
    switch (set) {
        case InstructionSet::portable: break;
        case InstructionSet::popcnt: return __builtin_cpu_supports("popcnt");
        case InstructionSet::avx2: return __builtin_cpu_supports("avx2");
        case InstructionSet::avx512Popcnt:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
    }
#endif
    // Portable breaks out of the switch to here; without the x86 kernels, all other sets are
    // refused.
    return set == InstructionSet::portable;
}

}  // namespace iris
