/*
 * Sends and receives single datagrams over one connected UDP socket, blocking the caller. Send
 * resolves the peer and connects the socket when the destination changes, and Receive then waits
 * on that same socket, so a Send must come first. Send works synchronously, while Receive runs an
 * async read on a private io_context to get a deadline.
 */
#include "engine/net/UdpClient.h"

#include <array>
#include <optional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include "engine/net/Network.h"

namespace Engine {
namespace asio = boost::asio;
using udp = asio::ip::udp;

namespace {

constexpr std::size_t LargestDatagram = 65535;

UdpResult Failure(UdpError error, std::string message) {
    return UdpResult{error, std::move(message), {}};
}

} // namespace

std::string_view UdpErrorName(UdpError error) {
    // The enum value is the index, so the order must follow the UdpError enumerators.
    static constexpr std::array<std::string_view, 6> Names = {"None",    "Resolve", "ConnectionRefused",
                                                              "Timeout", "Closed",  "Other"};
    return Names[static_cast<std::size_t>(error)];
}

struct UdpClient::Impl {
    asio::io_context io{1};
    udp::socket socket{io};
    std::string host;
    std::uint16_t port = 0;
    bool connected = false;
    // Holds the largest possible datagram, so a receive is not cut short; reused between calls.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(LargestDatagram);
};

UdpClient::UdpClient() : _impl(std::make_unique<Impl>()) {}

UdpClient::~UdpClient() = default;

UdpResult UdpClient::Send(const std::string& host, std::uint16_t port, std::span<const std::uint8_t> bytes) {
    Impl& impl = *_impl;
    boost::system::error_code ec;
    if (!impl.connected || host != impl.host || port != impl.port) {
        if (Network::IsNeverResolvingName(host))
            return Failure(UdpError::Resolve, "Cannot resolve " + host + ": Host not found");
        udp::resolver resolver(impl.io);
        auto endpoints = resolver.resolve(host, std::to_string(port), ec);
        if (ec || endpoints.empty())
            return Failure(UdpError::Resolve, "Cannot resolve " + host + ": " + ec.message());
        udp::endpoint endpoint = *endpoints.begin();
        // A socket's address family is fixed when it is opened, so moving from an IPv4 peer to an
        // IPv6 one needs a new socket.
        if (impl.socket.is_open() && impl.socket.local_endpoint(ec).protocol() != endpoint.protocol()) {
            impl.socket.close(ec);
        }
        if (!impl.socket.is_open()) {
            impl.socket.open(endpoint.protocol(), ec);
            if (ec) return Failure(UdpError::Other, ec.message());
        }
        // Connecting a UDP socket sends nothing; it fixes the peer for send and filters what is
        // received.
        impl.socket.connect(endpoint, ec);
        if (ec) return Failure(UdpError::Other, ec.message());
        // Remembered only after connect succeeds, so a failed attempt is resolved again.
        impl.host = host;
        impl.port = port;
        impl.connected = true;
    }
    impl.socket.send(asio::buffer(bytes.data(), bytes.size()), 0, ec);
    // The refusal may answer an earlier datagram, since the peer's ICMP reply arrives after the
    // send that caused it.
    if (ec == asio::error::connection_refused) return Failure(UdpError::ConnectionRefused, ec.message());
    if (ec) return Failure(UdpError::Other, ec.message());
    return {};
}

UdpResult UdpClient::Receive(std::chrono::milliseconds timeout) {
    Impl& impl = *_impl;
    if (!impl.connected) return Failure(UdpError::Closed, "Nothing was sent on this socket");
    // Empty until the handler has run, which tells a timeout from a completed receive.
    std::optional<boost::system::error_code> outcome;
    std::size_t received = 0;
    impl.socket.async_receive(asio::buffer(impl.buffer),
                              [&](const boost::system::error_code& ec, std::size_t size) {
                                  outcome = ec;
                                  received = size;
                              });
    // A context that ran out of work stays stopped, and run_for would return at once without this.
    impl.io.restart();
    impl.io.run_for(timeout);
    if (!outcome) {
        // Timed out: cancel the receive and let its handler run before returning.
        impl.socket.cancel();
        impl.io.restart();
        impl.io.run();
        // A datagram that completed just before the cancel keeps its own outcome and is returned.
        if (!outcome || *outcome == asio::error::operation_aborted) {
            return Failure(UdpError::Timeout,
                           "No datagram within " + std::to_string(timeout.count()) + " ms");
        }
    }
    if (*outcome == asio::error::connection_refused)
        return Failure(UdpError::ConnectionRefused, outcome->message());
    if (*outcome) return Failure(UdpError::Other, outcome->message());
    UdpResult result;
    result.bytes.assign(impl.buffer.begin(), impl.buffer.begin() + static_cast<std::ptrdiff_t>(received));
    return result;
}

// Clearing connected makes Receive report Closed and makes the next Send resolve and reopen, even
// for the same peer.
void UdpClient::Close() {
    boost::system::error_code ignored;
    _impl->socket.close(ignored);
    _impl->connected = false;
}

} // namespace Engine
