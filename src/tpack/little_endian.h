/*
 * Converts between a 32-bit value and four bytes by shifts, whatever the host's byte order:
 * 0x01020304 is stored as 04 03 02 01.
 */
#pragma once

#include <cstdint>

namespace VIRuzeDurud {

constexpr uint32_t loadLittleEndian(const uint8_t* bytes) {
    return bytes[0] | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

constexpr void storeLittleEndian(uint32_t value, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> 8 * i);
}

}  // namespace VIRuzeDurud
