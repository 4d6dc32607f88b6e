#include "engine/crypto/Digest.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Digest;

namespace {

struct DigestCase {
    std::string input;
    const char* hex;
};

class Md5KnownAnswer : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Md5KnownAnswer, MatchesTheSuite) {
    EXPECT_EQ(Digest::Md5Hex(GetParam().input), GetParam().hex);
}

// RFC 1321, appendix A.5.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5KnownAnswer,
    ::testing::Values(DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                 "d174ab98d277d9f5a5611c2c9f419d9f"},
                      DigestCase{
                          "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                          "57edf4a22be3c955ac49da2e2107b67a"}));

TEST(Digest, Md5OfBytesEqualsMd5OfTheSameText) {
    const std::string text = "message digest";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(Digest::Md5(bytes), Digest::Md5(text));
}

TEST(Digest, Sha1AndSha256OfAbc) {
    const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
    EXPECT_EQ(Digest::ToHex(Digest::Sha1(abc)), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest::ToHex(Digest::Sha256(abc)),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, HexIsLowerCaseTwoDigitsPerByte) {
    const std::vector<std::uint8_t> bytes{0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(Digest::ToHex(bytes), "000fa0ff");
}

} // namespace
