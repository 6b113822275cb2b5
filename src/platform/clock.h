#pragma once

#include <cstdint>
#include <ctime>

namespace iris {

/// The low 32 bits of the seconds since 1970, UTC.
inline uint32_t calendarSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace iris
