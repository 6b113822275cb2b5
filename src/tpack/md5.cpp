/*
 * Computes an MD5 digest piece by piece. `md5Update` gathers input in the context's buffer and
 * mixes each full block of 64 bytes into the state, so the digest does not depend on how a message
 * is cut up. `md5Final` sends the padding and the length the same way, then returns the state as
 * 16 bytes.
 */
#include "tpack/md5.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "tpack/little_endian.h"

namespace VIRuzeDurud {
namespace {

constexpr uint32_t blockSize = 64;
constexpr uint32_t lengthOffset = 56;  ///< of the bit count in the last block

/// The first 32 bits of |sin(step + 1)|.
constexpr std::array<uint32_t, 64> addends{
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

struct Round {
    int firstWord;
    int wordStride;
    std::array<int, 4> rotations;
};
constexpr std::array<Round, 4> rounds{{
    {0, 1, {7, 12, 17, 22}},
    {1, 5, {5, 9, 14, 20}},
    {5, 3, {4, 11, 16, 23}},
    {0, 7, {6, 10, 15, 21}},
}};

constexpr uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
    switch (round) {
        case 0: return (b & c) | (~b & d);
        case 1: return (b & d) | (c & ~d);
        case 2: return b ^ c ^ d;
        default: return c ^ (b | ~d);
    }
}

void md5Transform(std::array<uint32_t, 4>& state, const uint8_t* block) {
    auto [a, b, c, d] = state;
#pragma GCC unroll 64
    for (int step = 0; step < 64; ++step) {
        const Round& round = rounds[step / 16];
        // The step can be used unreduced, since 16 strides vanish modulo 16: steps 16, 17 and 18
        // read words 1, 6 and 11.
        const int word = (round.firstWord + round.wordStride * step) % 16;
        const uint32_t sum = a + mix(step / 16, b, c, d) + addends[step] + loadLittleEndian(block + 4 * word);
        // The values move on by one place; `b` keeps its old value, to which the rotated sum is
        // added.
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, round.rotations[step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

uint32_t bufferedBytes(const Md5Context& ctx) { return ctx.count / 8 % blockSize; }

}  // namespace

void md5Update(Md5Context& ctx, const uint8_t* input, uint32_t inputLen) {
    while (inputLen > 0) {
        const uint32_t taken = std::min(inputLen, blockSize - bufferedBytes(ctx));
        std::copy_n(input, taken, &ctx.buffer[bufferedBytes(ctx)]);
        ctx.count += uint64_t{8} * taken;
        input += taken;
        inputLen -= taken;
        // The count has been raised by now, so 0 buffered bytes means that the buffer has just
        // been filled.
        if (bufferedBytes(ctx) == 0) md5Transform(ctx.state, ctx.buffer.data());
    }
}

Md5Digest md5Final(Md5Context& ctx) {
    // Saved before the padding, which `md5Update` counts like message bits.
    std::array<uint8_t, 8> bitCount;
    storeLittleEndian(static_cast<uint32_t>(ctx.count), bitCount.data());
    storeLittleEndian(static_cast<uint32_t>(ctx.count >> 32), bitCount.data() + 4);

    static constexpr std::array<uint8_t, blockSize> padding{0x80};
    const uint32_t used = bufferedBytes(ctx);
    // Padding runs up to byte 56, of the next block if need be: 3 used bytes take 53, and 60 take
    // 60. With 56 used it takes 64, the most there can be.
    md5Update(ctx, padding.data(), (used < lengthOffset ? lengthOffset : blockSize + lengthOffset) - used);
    // These 8 bytes complete the block and so set off the last transform.
    md5Update(ctx, bitCount.data(), bitCount.size());

    Md5Digest digest;
    for (size_t i = 0; i < ctx.state.size(); ++i) storeLittleEndian(ctx.state[i], &digest[4 * i]);
    return digest;
}

}  // namespace VIRuzeDurud
