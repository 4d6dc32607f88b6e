/*
 * Draws two 32-byte buffers and checks the first differs from the second and from all zeros.
 */
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

namespace {

TEST(SecureRandom, FillsWithFreshBytes) {
    const auto a = Engine::SecureRandom::Bytes(32);
    const auto b = Engine::SecureRandom::Bytes(32);
    ASSERT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_NE(a, std::vector<std::uint8_t>(32, 0));
}

} // namespace
