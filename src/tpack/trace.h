#pragma once

namespace VIRuzeDurud {

inline constexpr char oversizeTrace[] = "The template buffer is oversize(size:%d-max:%d)!";

/// Formats a line and discards it: the library keeps no log, but a debugger can stop here and read it.
void traceLog(const char* format, ...);

}  // namespace VIRuzeDurud
