#pragma once

#include "framework/kernel/time/ITimeRequest.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Vantrel::ServerTime {

// The time from an NTP server over UDP. Each request asks the next of four hosts in turn. An answer
// is taken only when it is a synchronised server reply to this very request (mode 4, stratum 1 to
// 15, leap indicator not 3, a transmit time that is set, our transmit time echoed as its origin time)
// from the host asked; the time is corrected by half the round trip.
class NtpServerTimeRequest final : public ITimeRequest {
public:
    struct Host {
        std::string name;
        std::uint16_t port = 123;
    };
    static constexpr std::size_t ExpectedReceivedDataByteArrayLength = 48;
    static constexpr std::size_t OffTime = 40;

    // The hosts asked in turn (four public pools by default); tests and offline play point them at
    // local responders. The turn is shared by every request of the process.
    static void SetHosts(const std::array<Host, 4>& hosts);
    static std::array<Host, 4> Hosts();
    static std::size_t NextHostIndex();
    static void ResetHostIndex();
    // A request that finds no network says so once in the process, as a warning, instead of its error;
    // this lets the next one say it again (tests).
    static void ResetNoNetworkReport();

    // The time of the transmit timestamp of an answer (1900-based seconds and fraction), on the UTC
    // time scale, to the millisecond. Seconds with the high bit clear are read in the next era (from
    // 2036-02-07T06:28:16Z), so timestamps name times from 1968 to 2104.
    static ::Engine::DateTime ParseTransmitTime(std::span<const std::uint8_t> packet);
    // Why an answer to `request` is refused; empty when it is acceptable.
    static std::string CheckAnswer(std::span<const std::uint8_t> request,
                                   std::span<const std::uint8_t> answer);

    ::Engine::Event<ITimeRequest&>& Completed() override { return _completed; }
    bool Send() override;
    bool IsCompleted() const override { return _isCompleted; }
    bool Success() const override { return _success; }
    ::Engine::DateTime ReceivedDate() override { return _received; }

private:
    void Complete(bool success, ::Engine::DateTime received);

    ::Engine::Event<ITimeRequest&> _completed;
    bool _isCompleted = false;
    bool _success = false;
    ::Engine::DateTime _received = ::Engine::DateTimeMinValue();
};

} // namespace Vantrel::ServerTime
