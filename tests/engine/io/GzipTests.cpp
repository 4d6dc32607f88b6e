#include "engine/io/Gzip.h"

#include "engine/core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Gzip;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t Cap = 16u << 20;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A member made by the gzip tool ("printf '{\"a\":1}' | gzip -n"), so the reader is checked against
// the format and not only against our own writer.
const Bytes ToolMember{0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xab, 0x56, 0x4a, 0x54,
                       0xb2, 0x32, 0xac, 0x05, 0x00, 0xaf, 0xac, 0x1b, 0x56, 0x07, 0x00, 0x00, 0x00};

TEST(Gzip, ReadsAMemberMadeByTheGzipTool) {
    const auto text = Gzip::Decompress(ToolMember, Cap);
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
    const auto unpacked = Gzip::Decompress(packed, Cap);
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_EQ(*unpacked, data);
}

INSTANTIATE_TEST_SUITE_P(, GzipRoundTrip, ::testing::Values(0u, 1u, 4096u, 3u << 20));

TEST(Gzip, RefusesWhatIsNotACompleteMember) {
    EXPECT_FALSE(Gzip::Decompress({}, Cap).has_value());
    EXPECT_FALSE(Gzip::Decompress(BytesOf("{\"a\":1}"), Cap).has_value());
    const Bytes cut(ToolMember.begin(), ToolMember.end() - 6);
    EXPECT_FALSE(Gzip::Decompress(cut, Cap).has_value());
    Bytes damaged = ToolMember;
    damaged[12] ^= 0xff;
    EXPECT_FALSE(Gzip::Decompress(damaged, Cap).has_value());
}

TEST(Gzip, AMemberThatInflatesPastTheCapIsRefusedWithinBoundedMemory) {
    // Four kilobytes or so that inflate to 32 MiB.
    const Bytes bomb = Gzip::Compress(Bytes(32u << 20, 0));
    ASSERT_LT(bomb.size(), 64u * 1024);
    constexpr std::size_t SmallCap = 1u << 20;
    std::string error;
    Engine::Testing::AllocationCounter counter;
    EXPECT_FALSE(Gzip::Decompress(bomb, SmallCap, &error).has_value());
    // Growing the output by doubling up to the cap: a few times the cap in all, not the 32 MiB.
    EXPECT_LT(counter.Bytes(), 8 * SmallCap);
    EXPECT_EQ(error, "the data inflates to more than 1048576 bytes");
}

// The most heap the call holds at once, beyond what was held before it.
template <class F> long long PeakBytesOf(F&& work) {
    using Engine::Testing::AllocationCounter;
    const long long before = AllocationCounter::ThreadLiveBytes();
    AllocationCounter::ResetThreadPeak();
    work();
    return AllocationCounter::ThreadPeakLiveBytes() - before;
}

TEST(Gzip, TheCapBoundsThePeakMemoryOfARefusedBomb) {
    const Bytes bomb = Gzip::Compress(Bytes(64u << 20, 0));
    constexpr std::size_t Cap = 16u << 20;
    std::string error;
    const long long peak = PeakBytesOf([&] { EXPECT_FALSE(Gzip::Decompress(bomb, Cap, &error).has_value()); });
    EXPECT_EQ(error, "the data inflates to more than 16777216 bytes");
    // Never more than the cap; output grown by doubling held one and a half times the cap.
    EXPECT_LE(peak, static_cast<long long>(Cap)) << peak;
}

TEST(Gzip, AMemberUnderTheCapHoldsNoMoreThanItsOwnSize) {
    Bytes data(12u << 20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>((i * 7) >> 10);
    const Bytes packed = Gzip::Compress(data);
    std::optional<Bytes> out;
    const long long peak = PeakBytesOf([&] { out = Gzip::Decompress(packed, 16u << 20); });
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, data);
    EXPECT_LE(peak, static_cast<long long>(data.size() + 16 * 1024)) << peak;
}

TEST(Gzip, TheCapIsTheLargestOutputAllowed) {
    const Bytes data(5000, 'z');
    const Bytes packed = Gzip::Compress(data);
    EXPECT_EQ(Gzip::Decompress(packed, 5000), data);
    std::string error;
    EXPECT_FALSE(Gzip::Decompress(packed, 4999, &error).has_value());
    EXPECT_EQ(error, "the data inflates to more than 4999 bytes");
    EXPECT_FALSE(Gzip::Decompress(BytesOf("plain"), 4999, &error).has_value());
    EXPECT_EQ(error, "the data is not a complete gzip member");
}

} // namespace
