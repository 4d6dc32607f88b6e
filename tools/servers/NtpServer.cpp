/*
 * Answers NTP client packets over UDP from one background thread that runs an asio loop. Start
 * binds the socket, queues the first receive and launches the thread; the handler then replies and
 * queues the next receive, so requests are handled one at a time. The fixed time is shared under a
 * mutex, while the responding flag, answer kind and request count are atomics, so other threads
 * can use them while the loop runs. Stop closes the socket on the loop's own thread, which leaves
 * the loop without work and lets the thread be joined.
 */
#include "tools/servers/NtpServer.h"

#include <array>

#include <boost/asio/buffer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

namespace Servers {
namespace asio = boost::asio;
using udp = asio::ip::udp;

namespace {

constexpr std::size_t PacketSize = 48;

void PutBigEndian32(std::uint8_t* out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

// Writes the 64-bit NTP form: 32 bits of seconds since 1900, then 32 bits of binary fraction. Half
// a second, 500000000 ns, becomes 0x80000000. The shifted nanoseconds stay below 2^62, so they fit
// in 64 bits. The seconds keep only their low 32 bits and so wrap in 2036.
void PutTimestamp(std::uint8_t* out, std::chrono::system_clock::time_point time) {
    auto sinceUnix = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    auto seconds = static_cast<std::uint64_t>(sinceUnix / 1'000'000'000) + NtpServer::EraOffsetSeconds;
    auto nanos = static_cast<std::uint64_t>(sinceUnix % 1'000'000'000);
    PutBigEndian32(out, static_cast<std::uint32_t>(seconds));
    PutBigEndian32(out + 4, static_cast<std::uint32_t>((nanos << 32) / 1'000'000'000));
}

} // namespace

// One set of buffers is enough because a single receive is pending at a time. `io` is declared
// before `socket`, which is built on it and must be destroyed first. `reply` has 20 spare bytes
// for the Long answer.
struct NtpServer::Impl {
    asio::io_context io;
    udp::socket socket{io};
    udp::endpoint sender;
    std::array<std::uint8_t, 1024> request{};
    std::array<std::uint8_t, PacketSize + 20> reply{};
};

NtpServer::NtpServer(std::string address, std::uint16_t port)
    : _address(std::move(address)), _port(port), _impl(std::make_unique<Impl>()) {}

NtpServer::~NtpServer() {
    Stop();
}

void NtpServer::Start() {
    udp::endpoint endpoint(asio::ip::make_address(_address), _port);
    _impl->socket.open(endpoint.protocol());
    _impl->socket.bind(endpoint);
    // Port 0 makes the system pick a free port, so the real number is read back for Port().
    _port = _impl->socket.local_endpoint().port();
    // The receive is queued before the thread starts, since run() returns at once when it has no
    // work.
    Receive();
    _thread = std::thread([this] { _impl->io.run(); });
}

void NtpServer::Stop() {
    // Covers a server that was never started and a second call, such as the destructor's after an
    // explicit Stop.
    if (!_thread.joinable()) return;
    // Closing is posted so that the socket is touched only by the loop's thread. It aborts the
    // pending receive, whose handler returns without queuing another, and run() ends.
    asio::post(_impl->io, [this] {
        boost::system::error_code ignored;
        _impl->socket.close(ignored);
    });
    _thread.join();
}

void NtpServer::SetFixedTime(std::optional<std::chrono::system_clock::time_point> time) {
    std::lock_guard lock(_mutex);
    _fixedTime = time;
}

void NtpServer::Receive() {
    _impl->socket.async_receive_from(
        asio::buffer(_impl->request), _impl->sender, [this](boost::system::error_code ec, std::size_t size) {
            // Returning here without a new Receive is what ends the chain on shutdown.
            if (ec == asio::error::operation_aborted || !_impl->socket.is_open()) return;
            // The low three bits of the first byte are the mode, 3 for a client: 0x23 is version
            // 4, mode 3. The 1024-byte buffer lets an oversized datagram show a size other than 48
            // and be ignored.
            if (!ec && size == PacketSize && (_impl->request[0] & 0x07) == 3) {
                // Counted before the responding check, so dropped requests show up in RequestCount
                // too.
                ++_requests;
                if (_responding) {
                    std::chrono::system_clock::time_point now;
                    {
                        std::lock_guard lock(_mutex);
                        now = _fixedTime.value_or(std::chrono::system_clock::now());
                    }
                    auto& reply = _impl->reply;
                    // The buffer is reused, so clearing it removes what an earlier answer left,
                    // such as the "RATE" code, and keeps the 20 extra bytes zero.
                    reply.fill(0);
                    reply[0] = 0x24; // no leap warning, version 4, mode 4 (server)
                    reply[1] = 1;    // stratum 1: a primary reference
                    reply[2] = _impl->request[2];
                    reply[3] = 0xEC; // precision about one microsecond
                    std::copy_n(_impl->request.begin() + 40, 8,
                                reply.begin() + 24);      // originate = client's transmit
                    PutTimestamp(reply.data() + 16, now); // reference
                    PutTimestamp(reply.data() + 32, now); // receive
                    PutTimestamp(reply.data() + 40, now); // transmit
                    std::size_t length = PacketSize;
                    switch (_answer.load()) {
                    case NtpAnswer::Correct:
                        break;
                    case NtpAnswer::Short:
                        length = PacketSize - 1;
                        break;
                    case NtpAnswer::Long:
                        length = PacketSize + 20;
                        break;
                    case NtpAnswer::WrongOrigin:
                        // XOR with a non-zero value always changes a byte, so the origin differs
                        // from the request's transmit time whatever that was.
                        reply[31] ^= 0x5A;
                        reply[24] ^= 0x01;
                        break;
                    case NtpAnswer::KissOfDeath:
                        reply[1] = 0;
                        // With stratum 0, bytes 12 to 15 hold a four-letter kiss code; RATE asks
                        // the client to poll less often.
                        std::copy_n("RATE", 4, reply.begin() + 12);
                        break;
                    case NtpAnswer::Unsynchronised:
                        reply[0] = 0xE4; // leap indicator 3, version 4, mode 4
                        break;
                    case NtpAnswer::ClientMode:
                        reply[0] = 0x23;
                        break;
                    case NtpAnswer::Stratum16:
                        reply[1] = 16;
                        break;
                    }
                    boost::system::error_code ignored;
                    _impl->socket.send_to(asio::buffer(reply.data(), length), _impl->sender, 0, ignored);
                }
            }
            // Queued after ignored packets and receive errors as well, and only once the reply is
            // sent, because a new receive may overwrite `request` and `sender`.
            Receive();
        });
}

} // namespace Servers
