#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Servers {

// How the responder answers: correctly, or in one of the ways a client must refuse.
enum class NtpAnswer {
    Correct,        // a server reply (mode 4, stratum 1) echoing the request's transmit time
    Short,          // the correct reply cut to 47 bytes
    Long,           // the correct reply followed by 20 more bytes (68 in all)
    WrongOrigin,    // an origin time that is not the request's transmit time
    KissOfDeath,    // stratum 0: the server tells the client to go away
    Unsynchronised, // leap indicator 3: the server's clock is not set
    ClientMode,     // mode 3 instead of 4
    Stratum16,      // stratum 16: the server is not synchronised to any source
};

// An NTP responder on a UDP port: answers each 48-byte client packet with a server packet whose
// transmit timestamp is the current time, or a time fixed by the test.
class NtpServer {
public:
    explicit NtpServer(std::string address = "127.0.0.1", std::uint16_t port = 0);
    ~NtpServer();
    NtpServer(const NtpServer&) = delete;
    NtpServer& operator=(const NtpServer&) = delete;

    void Start(); // throws when the port cannot be bound
    void Stop();

    std::uint16_t Port() const { return _port; }

    // Answers with this time instead of the system clock; none returns to the clock.
    void SetFixedTime(std::optional<std::chrono::system_clock::time_point> time);
    // A server that does not respond reads requests and drops them (for timeout tests).
    void SetResponding(bool responding) { _responding = responding; }
    void SetAnswer(NtpAnswer answer) { _answer = answer; }
    int RequestCount() const { return _requests; }

    // Seconds between 1900-01-01 (the NTP era) and 1970-01-01.
    static constexpr std::uint64_t EraOffsetSeconds = 2208988800ull;

private:
    struct Impl;

    void Receive();

    std::string _address;
    std::uint16_t _port;
    std::unique_ptr<Impl> _impl;
    std::thread _thread;
    std::mutex _mutex;
    std::optional<std::chrono::system_clock::time_point> _fixedTime;
    std::atomic<bool> _responding{true};
    std::atomic<NtpAnswer> _answer{NtpAnswer::Correct};
    std::atomic<int> _requests{0};
};

} // namespace Servers
