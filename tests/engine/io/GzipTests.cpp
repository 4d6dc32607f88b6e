#include "engine/io/Gzip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Engine::Gzip;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A member made by the gzip tool ("printf '{\"a\":1}' | gzip -n"), so the reader is checked against
// the format and not only against our own writer.
const Bytes ToolMember{0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xab, 0x56, 0x4a, 0x54,
                       0xb2, 0x32, 0xac, 0x05, 0x00, 0xaf, 0xac, 0x1b, 0x56, 0x07, 0x00, 0x00, 0x00};

TEST(Gzip, ReadsAMemberMadeByTheGzipTool) {
    const auto text = Gzip::Decompress(ToolMember);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, BytesOf("{\"a\":1}"));
}

class GzipRoundTrip : public ::testing::TestWithParam<std::size_t> {};

TEST_P(GzipRoundTrip, GivesBackTheBytes) {
    // Repetitive and varied bytes, so the output grows well past the first guess of its size.
    Bytes data(GetParam());
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>((i % 7 == 0) ? i * 31 : 'x');
    const Bytes packed = Gzip::Compress(data);
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    const auto unpacked = Gzip::Decompress(packed);
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_EQ(*unpacked, data);
}

INSTANTIATE_TEST_SUITE_P(, GzipRoundTrip, ::testing::Values(0u, 1u, 4096u, 3u << 20));

TEST(Gzip, RefusesWhatIsNotACompleteMember) {
    EXPECT_FALSE(Gzip::Decompress({}).has_value());
    EXPECT_FALSE(Gzip::Decompress(BytesOf("{\"a\":1}")).has_value());
    const Bytes cut(ToolMember.begin(), ToolMember.end() - 6);
    EXPECT_FALSE(Gzip::Decompress(cut).has_value());
    Bytes damaged = ToolMember;
    damaged[12] ^= 0xff;
    EXPECT_FALSE(Gzip::Decompress(damaged).has_value());
}

} // namespace
