#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Base64;

namespace {

struct Base64Case {
    std::string plain;
    std::string encoded;
};

class Base64KnownAnswer : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64KnownAnswer, Encodes) {
    EXPECT_EQ(Base64::Encode(GetParam().plain), GetParam().encoded);
}

TEST_P(Base64KnownAnswer, Decodes) {
    const auto decoded = Base64::Decode(GetParam().encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), GetParam().plain);
}

// RFC 4648, section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64KnownAnswer,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                           Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                           Base64Case{"foob", "Zm9vYg=="}, Base64Case{"fooba", "Zm9vYmE="},
                                           Base64Case{"foobar", "Zm9vYmFy"}));

class Base64Rejects : public ::testing::TestWithParam<std::string> {};

TEST_P(Base64Rejects, BadInput) {
    EXPECT_FALSE(Base64::Decode(GetParam()).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(, Base64Rejects,
                         ::testing::Values("Zg=", "Zm9vY", "Zm9v\nYmFy", "Zm9v YmE", "Zm$v", "Zg==Zm9v",
                                           "Z===", "====", "=Zm9", "Zm-_", std::string("Zm\0v", 4)));

TEST(Base64, RoundTripsEveryByteValue) {
    std::vector<std::uint8_t> bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        const std::span<const std::uint8_t> part(bytes.data(), length);
        const auto encoded = Base64::Encode(part);
        EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_TRUE(std::equal(decoded->begin(), decoded->end(), part.begin(), part.end()));
    }
}

} // namespace
