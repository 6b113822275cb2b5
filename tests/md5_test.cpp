/*
 * Feeds known messages to the MD5 context in two pieces, cut at each possible place, and compares
 * the hex digest with the expected one. A fresh context is made for each split, updated in message
 * order and then finalised.
 */
#include "tpack/md5.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/host.h"

namespace iris::test {
namespace {

TEST(Md5, GivesTheDigestsOfRfc1321HoweverTheMessageIsSplit) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Either side of the length at which the padding needs another block.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& [text, digest] : cases) {
        const Bytes message(text.begin(), text.end());
        const auto size = static_cast<uint32_t>(message.size());
        // Both ends are included, so the first or the last piece is empty in turn. The 64-byte
        // message also covers a piece that fills a block exactly.
        for (uint32_t split = 0; split <= size; ++split) {
            VIRuzeDurud::Md5Context context;
            md5Update(context, message.data(), split);
            // An empty update with a null pointer must leave the buffered bytes and the length
            // count unchanged.
            md5Update(context, nullptr, 0);
            md5Update(context, message.data() + split, size - split);
            EXPECT_EQ(toHex(md5Final(context)), digest) << text << " split at " << split;
        }
    }
}

}  // namespace
}  // namespace iris::test
