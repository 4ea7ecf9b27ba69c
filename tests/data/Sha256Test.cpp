/*
 * Checks sha256Hex against known digests, and checks that a Sha256 object fed in two pieces gives
 * the same digest as the whole text.
 */
#include "data/Sha256.h"

#include <gtest/gtest.h>

namespace {

// Published test vectors, among them the lengths around a block's padding.
TEST(Sha256Test, KnownDigests)
{
    // The third text has 56 bytes: with the padding byte and the 8-byte length that makes 65, so a
    // second block is needed.
    const struct {
        std::string bytes;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        // Traces the size, as one text is a million bytes.
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(sha256Hex(c.bytes), c.digest);
    }
}

TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole)
{
    const std::string whole(200, 'x');
    for (std::size_t cut : {1u, 55u, 56u, 63u, 64u, 65u, 199u}) {
        SCOPED_TRACE(cut);
        Sha256 digest;
        digest.add(std::string_view(whole).substr(0, cut));
        digest.add(std::string_view(whole).substr(cut));
        EXPECT_EQ(digest.hex(), sha256Hex(whole));
    }
}

}  // namespace
