/*
 * Asks one NTP server for the time and corrects the answer for network delay. Send picks the next
 * host under a lock, builds the packet on the calling thread and leaves the blocking UDP exchange
 * to the thread pool. The result then goes to the main thread, where the answer is checked against
 * the request, the delay is added and `Complete` tells the subscribers. The host list and the turn
 * are shared by the whole process, and a failed exchange is not repeated here: a further request
 * simply asks the next host.
 */
#include "framework/kernel/time/NtpServerTimeRequest.h"

#include "engine/core/Reflect.h"
#include "engine/core/ThreadPool.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/net/UdpClient.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/time/ServerDateTimeConfigNode.h"
#include "framework/kernel/time/ServerDateTimeService.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace Vantrel::ServerTime {

ENGINE_REFLECT_INTERFACE(ITimeRequest, "Vantrel.ServerTime.ITimeRequest");
ENGINE_REFLECT_BASES(NtpServerTimeRequest, "Vantrel.ServerTime.NtpServerTimeRequest", BASES(ITimeRequest));

namespace {

using Packet = std::vector<std::uint8_t>;

// Guards `gHosts` and `gHostIndex` together, so that picking a host and advancing the turn is one
// step.
std::mutex gHostsMutex;
std::array<NtpServerTimeRequest::Host, 4> gHosts = {
    {{"0.pool.ntp.org", 123}, {"1.pool.ntp.org", 123}, {"2.pool.ntp.org", 123}, {"3.pool.ntp.org", 123}}};
std::size_t gHostIndex = 0;
bool gNoNetworkSaid = false; // main thread only

constexpr std::uint64_t EraOffsetSeconds = 2208988800ull; // 1900-01-01 to 1970-01-01

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
}

// Milliseconds since 1900-01-01 of the timestamp at `at`. The 32-bit seconds wrap every 136 years
// (the NTP eras); with the high bit clear the time lies in era 1, from 2036-02-07T06:28:16Z, so the
// timestamps cover 1968-01-20 to 2104-02-26.
std::uint64_t TimestampMilliseconds(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint64_t seconds = ReadBigEndian32(bytes, at);
    if (seconds < 0x80000000ull) seconds += 0x100000000ull;
    // The fraction counts in units of 1/2^32 second: 0x80000000 * 1000 / 2^32 gives 500 ms. The
    // product needs 64 bits, and the division rounds down.
    const std::uint64_t fraction = ReadBigEndian32(bytes, at + 4);
    return seconds * 1000 + (fraction * 1000) / 0x100000000ull;
}

::Engine::DateTime FromMilliseconds(std::int64_t millisecondsSince1900) {
    return ::Engine::MakeDateTime(1900, 1, 1) + std::chrono::milliseconds(millisecondsSince1900);
}

// Filled on the pool thread before the main-thread task is queued and only read afterwards, so it
// has no lock.
struct Exchange {
    ::Engine::UdpResult result;
    std::chrono::steady_clock::duration roundTrip{};
};

void LogFailure(const std::string& host, std::string_view text) {
    Log::ErrorFormat("{0} Can't get time from NTP server: '{1}'. {2}", ServerDateTimeConfigNode::LogPrefix,
                     host, text);
}

// A failure that says the device has no way to the internet: the host's name does not resolve. That is
// no fault of the server, and nothing the next attempt changes.
bool NoNetwork(const ::Engine::UdpResult& result) {
    return result.error == ::Engine::UdpError::Resolve;
}

// Without a network every start would log its failed request: it is said once in the process, in one
// line, and the game goes on without the server's time.
void LogNoNetwork(const std::string& host, const std::string& message) {
    if (gNoNetworkSaid) return;
    gNoNetworkSaid = true;
    Log::WarningFormat("{0} No network: the time server '{1}' cannot be reached ({2}); the game goes on "
                       "without the server's time",
                       ServerDateTimeConfigNode::LogPrefix, host, message);
}

} // namespace

// The turn is left as it stands: with the index at 2, the next request asks the third of the new
// hosts.
void NtpServerTimeRequest::SetHosts(const std::array<Host, 4>& hosts) {
    std::lock_guard lock(gHostsMutex);
    gHosts = hosts;
}

std::array<NtpServerTimeRequest::Host, 4> NtpServerTimeRequest::Hosts() {
    std::lock_guard lock(gHostsMutex);
    return gHosts;
}

// The index the next Send will use, not the one last asked.
std::size_t NtpServerTimeRequest::NextHostIndex() {
    std::lock_guard lock(gHostsMutex);
    return gHostIndex;
}

void NtpServerTimeRequest::ResetHostIndex() {
    std::lock_guard lock(gHostsMutex);
    gHostIndex = 0;
}

// Must run on the main thread, since the flag has no lock.
void NtpServerTimeRequest::ResetNoNetworkReport() {
    gNoNetworkSaid = false;
}

::Engine::DateTime NtpServerTimeRequest::ParseTransmitTime(std::span<const std::uint8_t> packet) {
    // Reads bytes 40 to 47 without a length check, so the packet must hold at least 48 bytes.
    return FromMilliseconds(static_cast<std::int64_t>(TimestampMilliseconds(packet, OffTime)));
}

std::string NtpServerTimeRequest::CheckAnswer(std::span<const std::uint8_t> request,
                                              std::span<const std::uint8_t> answer) {
    // The length comes first because the checks below index up to byte 47.
    if (answer.size() != ExpectedReceivedDataByteArrayLength) {
        return answer.empty() ? "Received null content."
                              : "Wrong received content length: " + std::to_string(answer.size()) + ".";
    }
    // The low three bits are the mode and the top two the leap indicator: 0x24 is version 4, mode
    // 4, leap 0 and passes, while 0xE4 has leap 3 and is refused by the next check.
    if ((answer[0] & 0x07) != 4) return "The answer is not a server reply.";
    if ((answer[0] >> 6) == 3) return "The server's clock is not synchronised.";
    // Stratum 0 and values from 16 up are refused, which leaves 1 to 15.
    if (answer[1] == 0) return "The server sent a kiss-of-death answer.";
    if (answer[1] >= 16) return "The server is not synchronised (stratum " + std::to_string(answer[1]) + ").";
    if (std::all_of(answer.begin() + OffTime, answer.begin() + OffTime + 8,
                    [](std::uint8_t b) { return b == 0; }))
        return "The answer carries no transmit time.";
    // Bytes 24 to 31 of the answer must equal bytes 40 to 47 of the request, random part included.
    // A late reply to an earlier request fails here.
    if (!std::equal(answer.begin() + 24, answer.begin() + 32, request.begin() + 40)) {
        return "The answer's origin time is not the request's transmit time.";
    }
    return {};
}

bool NtpServerTimeRequest::Send() {
    const ServerDateTimeService* service = ServerDateTimeService::Running();
    const int timeoutSeconds = service && service->ConfigNode() ? service->ConfigNode()->timeout : 5;
    Host host;
    {
        // The turn advances even if this exchange later fails, so an unreachable host is not asked
        // again until the others have had their turn.
        std::lock_guard lock(gHostsMutex);
        host = gHosts[gHostIndex];
        gHostIndex = (gHostIndex + 1) % gHosts.size();
    }

    // A client packet: version 4, mode 3, with a transmit time of our own the reply must echo. Its low
    // bytes are random, so an answer cannot be guessed by someone who did not see the request.
    Packet request(ExpectedReceivedDataByteArrayLength, 0);
    // 0x23 is 00 100 011 in bits: leap 0, version 4, mode 3.
    request[0] = 0x23;
    const auto sinceUnix =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // The narrowing keeps the low 32 bits, as the NTP format wraps too. Unix second 0 becomes
    // 2208988800, or 0x83AA7E80, written high byte first as 83 AA 7E 80.
    const auto seconds =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(sinceUnix.count()) + EraOffsetSeconds);
    request[40] = static_cast<std::uint8_t>(seconds >> 24);
    request[41] = static_cast<std::uint8_t>(seconds >> 16);
    request[42] = static_cast<std::uint8_t>(seconds >> 8);
    request[43] = static_cast<std::uint8_t>(seconds);
    ::Engine::SecureRandom::Fill(std::span<std::uint8_t>(request.data() + 44, 4));

    // Neither the pool task nor the main-thread task keeps the request alive; they carry copies of
    // the host and packet, so the exchange can finish without it.
    std::weak_ptr<ITimeRequest> weak = weak_from_this();
    // A configured timeout of zero or less becomes 1 second.
    const auto timeout = std::chrono::milliseconds(std::max(1, timeoutSeconds) * 1000);
    ::Engine::ThreadPool::Shared().Enqueue([weak, host, request, timeout] {
        auto exchange = std::make_shared<Exchange>();
        {
            ::Engine::UdpClient client;
            // The steady clock keeps a change of the system time out of the measured round trip.
            const auto sent = std::chrono::steady_clock::now();
            exchange->result = client.Send(host.name, host.port, request);
            // Receive runs only after a successful send, so a send error is kept for the log.
            if (exchange->result.Succeeded()) exchange->result = client.Receive(timeout);
            exchange->roundTrip = std::chrono::steady_clock::now() - sent;
            client.Close();
        }
        // Checking, logging and completing run on the main thread, as the subscribers and
        // `gNoNetworkSaid` require.
        CoreSeam::ExecuteOnMainThread([weak, host, request, exchange] {
            std::shared_ptr<ITimeRequest> held = weak.lock();
            if (!held) return; // the service let go of the request
            auto* self = static_cast<NtpServerTimeRequest*>(held.get());
            const ::Engine::UdpResult& result = exchange->result;
            if (!result.Succeeded()) {
                if (NoNetwork(result)) {
                    LogNoNetwork(host.name, result.message);
                } else if (result.error == ::Engine::UdpError::Timeout) {
                    LogFailure(host.name, "Timeout occurred.");
                } else if (result.error == ::Engine::UdpError::ConnectionRefused) {
                    LogFailure(host.name, "Connection refused.");
                } else {
                    LogFailure(host.name,
                               "Exception type: " + std::string(::Engine::UdpErrorName(result.error)) +
                                   ", '" + result.message + "'.");
                }
                self->Complete(false, ::Engine::DateTimeMinValue());
                return;
            }
            const std::string refusal = CheckAnswer(request, result.bytes);
            if (!refusal.empty()) {
                LogFailure(host.name, refusal);
                self->Complete(false, ::Engine::DateTimeMinValue());
                return;
            }
            // The answer left the server half a network round trip ago (the round trip without the
            // server's own time between receiving and answering).
            const auto serverReceive = static_cast<std::int64_t>(TimestampMilliseconds(result.bytes, 32));
            const auto serverTransmit =
                static_cast<std::int64_t>(TimestampMilliseconds(result.bytes, OffTime));
            const std::int64_t roundTrip =
                std::chrono::duration_cast<std::chrono::milliseconds>(exchange->roundTrip).count();
            // The server's two stamps may be out of order or further apart than the measured round
            // trip; clamping keeps the correction between 0 and half the round trip. With receive
            // at 1000, transmit at 1010 and a round trip of 50 ms, the server's share is 10 and
            // the result is 1010 + (50 - 10) / 2 = 1030.
            const std::int64_t serverTime =
                std::clamp<std::int64_t>(serverTransmit - serverReceive, 0, roundTrip);
            self->Complete(true, FromMilliseconds(serverTransmit + (roundTrip - serverTime) / 2));
        });
    });
    return true;
}

void NtpServerTimeRequest::Complete(bool success, ::Engine::DateTime received) {
    // Only the first completion counts, so subscribers are told once and the stored result does
    // not change.
    if (_isCompleted) return;
    _isCompleted = true;
    _success = success;
    _received = success ? received : ::Engine::DateTimeMinValue();
    _completed.Invoke(*this);
}

} // namespace Vantrel::ServerTime
