/*
 * Runs UdpClient against a small NTP server on loopback and checks the reply bytes, the timeout
 * and the refusals. A fresh server starts before each test, so its request count and settings
 * don't carry over. Send names the peer and Receive waits for the answer, and a silent or absent
 * peer shows up in the result of Receive.
 */
#include <array>
#include <chrono>
#include <cstdint>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <gtest/gtest.h>

#include "engine/net/UdpClient.h"
#include "tools/servers/NtpServer.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // Each byte is widened before the shift, since a plain uint8_t would become a signed int,
    // which 0xE9 << 24 does not fit. The caller makes sure that offset + 3 is within bytes.
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

// A client request: leap indicator 0, version 4, mode 3; the rest zero.
std::array<std::uint8_t, 48> NtpRequest() {
    std::array<std::uint8_t, 48> packet{};
    packet[0] = 0x23;
    return packet;
}

class UdpClientTest : public ::testing::Test {
protected:
    void SetUp() override { _ntp.Start(); }

    Servers::NtpServer _ntp;
};

TEST_F(UdpClientTest, NtpRequestGetsTheServersTransmitTime) {
    // 2024-01-01 00:00:00.500 UTC.
    _ntp.SetFixedTime(std::chrono::system_clock::time_point(1704067200s + 500ms));
    UdpClient client;
    auto request = NtpRequest();
    ASSERT_TRUE(client.Send("127.0.0.1", _ntp.Port(), request).Succeeded());
    UdpResult reply = client.Receive(5s);
    ASSERT_TRUE(reply.Succeeded()) << reply.message;
    ASSERT_EQ(reply.bytes.size(), 48u);
    EXPECT_EQ(reply.bytes[0] & 0x07, 4) << "server mode";
    // NTP counts seconds from 1900, 2208988800 more than Unix time: 1704067200 + 2208988800 =
    // 3913056000. The fraction is in units of 1/2^32 second, so 0.5 s gives 0x80000000.
    EXPECT_EQ(BigEndian32(reply.bytes, 40), 3913056000u);
    EXPECT_EQ(BigEndian32(reply.bytes, 44), 0x80000000u);
    EXPECT_EQ(_ntp.RequestCount(), 1);

    // The same socket serves a second exchange.
    ASSERT_TRUE(client.Send("127.0.0.1", _ntp.Port(), request).Succeeded());
    EXPECT_TRUE(client.Receive(5s).Succeeded());
}

TEST_F(UdpClientTest, SilentPeerTimesOut) {
    _ntp.SetResponding(false);
    UdpClient client;
    auto request = NtpRequest();
    ASSERT_TRUE(client.Send("127.0.0.1", _ntp.Port(), request).Succeeded());
    auto start = std::chrono::steady_clock::now();
    UdpResult reply = client.Receive(300ms);
    EXPECT_EQ(reply.error, UdpError::Timeout);
    EXPECT_TRUE(reply.bytes.empty());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);

    // A late answer after a timeout is still received by the next wait.
    _ntp.SetResponding(true);
    ASSERT_TRUE(client.Send("127.0.0.1", _ntp.Port(), request).Succeeded());
    EXPECT_EQ(client.Receive(5s).bytes.size(), 48u);
}

TEST_F(UdpClientTest, ClosedPortIsRefused) {
    std::uint16_t port = 0;
    {
        // Port 0 lets the system pick a free port, and leaving the block closes the probe, so
        // nothing listens there when the client sends.
        boost::asio::io_context io;
        boost::asio::ip::udp::socket probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    }
    UdpClient client;
    auto request = NtpRequest();
    // Sending succeeds with nobody there, as UDP has no handshake.
    ASSERT_TRUE(client.Send("127.0.0.1", port, request).Succeeded());
    EXPECT_EQ(client.Receive(5s).error, UdpError::ConnectionRefused);
}

TEST_F(UdpClientTest, ReceiveBeforeAnySendIsRefused) {
    UdpClient client;
    EXPECT_EQ(client.Receive(10ms).error, UdpError::Closed);
}

} // namespace
} // namespace Engine
