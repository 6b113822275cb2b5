#pragma once

#include <span>

namespace iris {

enum class InstructionSet { portable, popcnt, avx2, avx512Popcnt };

/// True if the processor has the instructions and the system saves their registers.
bool isSupported(InstructionSet set);

/// One of several implementations that give the same results.
template <class Kernel>
struct KernelChoice {
    const char* name;
    InstructionSet needs;
    Kernel kernel;
};

/// The choices come fastest first, and end with the portable one.
template <class Kernel>
Kernel pickKernel(std::span<const KernelChoice<Kernel>> choices) {
    for (const KernelChoice<Kernel>& choice : choices)
        if (isSupported(choice.needs)) return choice.kernel;
    return choices.back().kernel;
}

}  // namespace iris
