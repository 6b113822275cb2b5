/*
 * Formats into a local buffer of 300 bytes, where vsnprintf cuts longer text to 299 characters.
 */
#include "tpack/trace.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace VIRuzeDurud {

void traceLog(const char* format, ...) {
    std::array<char, 300> line{};
    va_list values;
    va_start(values, format);
    std::vsnprintf(line.data(), line.size(), format, values);
    va_end(values);
}

}  // namespace VIRuzeDurud
