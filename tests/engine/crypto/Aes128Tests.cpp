#include "engine/crypto/Aes128.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Aes128;

namespace {

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Aes128::Block ToBlock(const std::string& hex) {
    Aes128::Block block{};
    const auto bytes = FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

struct AesCase {
    const char* key;
    const char* plain;
    const char* cipher;
};

class Aes128KnownAnswer : public ::testing::TestWithParam<AesCase> {};

TEST_P(Aes128KnownAnswer, EncryptsTheBlock) {
    Aes128 aes(FromHex(GetParam().key));
    EXPECT_EQ(Engine::Digest::ToHex(aes.EncryptBlock(ToBlock(GetParam().plain))), GetParam().cipher);
}

// FIPS-197 Appendix B and Appendix C.1.
INSTANTIATE_TEST_SUITE_P(
    Fips197, Aes128KnownAnswer,
    ::testing::Values(AesCase{"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
                              "3925841d02dc09fbdc118597196a0b32"},
                      AesCase{"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
                              "69c4e0d86a7b0430d8cdb78070b4c55a"}));

TEST(Aes128, KeepsNoStateBetweenBlocks) {
    Aes128 aes(FromHex("000102030405060708090a0b0c0d0e0f"));
    const auto block = ToBlock("00112233445566778899aabbccddeeff");
    const auto other = ToBlock("ffeeddccbbaa99887766554433221100");
    const auto first = aes.EncryptBlock(block);
    aes.EncryptBlock(other);
    EXPECT_EQ(aes.EncryptBlock(block), first);
}

TEST(Aes128, EncryptsInPlace) {
    Aes128 aes(FromHex("000102030405060708090a0b0c0d0e0f"));
    auto block = ToBlock("00112233445566778899aabbccddeeff");
    aes.EncryptBlock(block, block);
    EXPECT_EQ(Engine::Digest::ToHex(block), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(Aes128, RefusesKeysOfOtherSizes) {
    EXPECT_THROW(Aes128(std::vector<std::uint8_t>(15)), Engine::CryptoError);
    EXPECT_THROW(Aes128(std::vector<std::uint8_t>(24)), Engine::CryptoError);
    EXPECT_THROW(Aes128(std::vector<std::uint8_t>{}), Engine::CryptoError);
}

} // namespace
