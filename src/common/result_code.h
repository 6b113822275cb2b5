#pragma once

#include "iris_engine.h"

namespace iris {

/// The answer that the engine and the package functions share.
inline constexpr ResultCode notSupported = IRIS_NOT_SUPPORTED;

}  // namespace iris
