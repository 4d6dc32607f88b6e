#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class UdpError { None, Resolve, ConnectionRefused, Timeout, Closed, Other };

std::string_view UdpErrorName(UdpError error);

struct UdpResult {
    UdpError error = UdpError::None;
    std::string message;
    std::vector<std::uint8_t> bytes; // the datagram, for a receive

    bool Succeeded() const { return error == UdpError::None; }
};

// A small blocking UDP socket for work off the main thread (time requests). Send binds the socket to
// its peer, so Receive only takes that peer's datagrams and learns of a closed port (ConnectionRefused).
class UdpClient {
public:
    UdpClient();
    ~UdpClient();
    UdpClient(const UdpClient&) = delete;
    UdpClient& operator=(const UdpClient&) = delete;

    // Resolves host and port (re-resolved when they change), then sends one datagram.
    UdpResult Send(const std::string& host, std::uint16_t port, std::span<const std::uint8_t> bytes);

    // Waits up to `timeout` for one datagram from the peer of the last Send.
    UdpResult Receive(std::chrono::milliseconds timeout);

    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
