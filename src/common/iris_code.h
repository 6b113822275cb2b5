#pragma once

#include <array>
#include <cstdint>

#include "iris_engine.h"

namespace iris {

inline constexpr int cellCount = 128;  ///< round the iris
inline constexpr int bandCount = 8;    ///< from the pupil outward
inline constexpr int cellWidth = 4;    ///< angle steps

/// One bit for each cell and band: byte i is cell i, and its bit b is band b.
using CodeRow = std::array<uint8_t, cellCount>;

/// The stored form of a code. A sign counts only where the same filter's mask is set.
struct IrisCode {
    CodeRow evenMask;
    CodeRow oddMask;
    CodeRow evenSign;
    CodeRow oddSign;
};
static_assert(sizeof(IrisCode) == IRIS_CODE_SIZE);

}  // namespace iris
