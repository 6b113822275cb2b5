// The MD5 message digest of RFC 1321.
#pragma once

#include <array>
#include <cstdint>

namespace VIRuzeDurud {

using Md5Digest = std::array<uint8_t, 16>;

struct Md5Context {
    uint64_t count = 0;  ///< message bits so far
    std::array<uint32_t, 4> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<uint8_t, 64> buffer{};  ///< the block that is not yet complete
};

/// `input` may be null if `inputLen` is 0.
void md5Update(Md5Context& ctx, const uint8_t* input, uint32_t inputLen);

/// Ends the message; the context is of no further use.
Md5Digest md5Final(Md5Context& ctx);

}  // namespace VIRuzeDurud
