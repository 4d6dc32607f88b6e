#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/time/ITimeRequest.h"
#include "framework/kernel/time/ServerDateTimeConfigNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vantrel {

// Marks the server-time module.
class ServerDateTime {
public:
    virtual ~ServerDateTime() = default;
};

} // namespace Vantrel

namespace Vantrel::ServerTime {

// The plan of one time request: its callbacks and how often it retries over HTTPS.
struct RequestConfiguration {
    std::function<void()> success;
    std::function<void()> failure;
    float retryInterval = 0.5f;
    int retryAttemptsLeft = -1; // -1: without limit
};

// A date and time that does not depend on the device clock: asked from NTP, then HTTPS, at start and
// on request, and carried forward on a local monotonic clock. Main thread only.
class ServerDateTimeService final : public CoreService, public ServerDateTime {
public:
    ServerDateTimeService();
    ~ServerDateTimeService() override;

    // The service that is running, for the request classes; null when none is.
    static ServerDateTimeService* Running();

    ::Engine::Event<const std::string&> ParseError;
    ::Engine::Event<> NtpSucceeded;
    ::Engine::Event<> NtpFailed;
    ::Engine::Event<> ReceivedSuccessfully;
    ::Engine::Event<> FailedToReceive;

    // Received plus the time elapsed since, to the millisecond.
    ::Engine::DateTime Current() const;
    double SecondsSinceTimeReceived() const;
    bool IsDateTimeRequestPending() const { return _pending.has_value(); }
    bool WasReceived() const { return _wasReceived; }
    ::Engine::DateTime Received() const { return _received; }
    const std::shared_ptr<ServerDateTimeConfigNode>& ConfigNode() const { return _node; }
    bool CurrentRequestProcessorIsNtp() const { return _currentIsNtp; }

    // Asks again only when no time was received yet.
    void ResendDateTimeSetRequest() { ResendDateTimeSetRequest(nullptr, nullptr); }
    void ResendDateTimeSetRequest(std::function<void()> success, std::function<void()> failure);
    // Asks again in any case.
    void RefreshDateTimeFromServer() { RefreshDateTimeFromServer(nullptr, nullptr); }
    void RefreshDateTimeFromServer(std::function<void()> success, std::function<void()> failure);

    // The window of server times taken as true: from the build date (the date the build recorded, else
    // EarliestBuildDate) to plausibleYearsAfterBuild years later. Outside it an answer is refused.
    static ::Engine::DateTime EarliestPlausibleTime();
    ::Engine::DateTime LatestPlausibleTime() const;
    // No build of this code is older than this.
    static ::Engine::DateTime EarliestBuildDate() { return ::Engine::MakeDateTime(2024, 1, 1); }

    void OnParseError(const std::string& message) { ParseError.Invoke(message); }
    void OnNtpRequestSucceeded() { NtpSucceeded.Invoke(); }

protected:
    void Initialize() override;
    // Stops the resend wait and the pending request; a pending plan's failure callback runs.
    void Deinitialize() override;

private:
    void Request(RequestConfiguration plan);
    void Attempt();
    void OnCompleted(ITimeRequest& request);
    void OnFailedAttempt();
    void StartResend();
    ::Engine::Routine Resend(float interval);
    void OnApplicationPause(bool paused);
    // The game quits without deinitializing the services: the open request is cancelled while the
    // framework is still there, and the answers waited for are dropped.
    void OnQuitting();
    void CancelRequest();

    bool _wasReceived = false;
    ::Engine::DateTime _received = ::Engine::DateTimeMinValue();
    std::shared_ptr<ServerDateTimeConfigNode> _node;
    bool _currentIsNtp = false;
    std::optional<RequestConfiguration> _pending;
    bool _useNtp = true;
    bool _useNtpDefault = true;
    std::unique_ptr<ISpanSource> _spanSource;
    ::Engine::Routine _resend;
    std::shared_ptr<ITimeRequest> _request;
    ::Engine::Event<bool>::Handler _pauseHandler;
    ::Engine::Event<>::Handler _quittingHandler;
};

} // namespace Vantrel::ServerTime
