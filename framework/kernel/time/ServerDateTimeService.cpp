/*
 * Obtains the date and time from a server and carries it forward by locally measured elapsed time.
 * Request stores one plan in _pending, and Attempt sends it to the source chosen by _useNtp. An
 * answer reaches OnCompleted, which accepts it or hands over to OnFailedAttempt; that switches
 * from NTP to HTTPS, waits in Resend for another attempt, or ends the plan. _pending marks a plan
 * as open across attempts and waits, while _request holds just the attempt in flight.
 */
#include "framework/kernel/time/ServerDateTimeService.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/metadata/BuildInfo.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <typeinfo>

namespace Vantrel::ServerTime {

ENGINE_REFLECT_BASES(ServerDateTimeService, "Vantrel.ServerTime.ServerDateTimeService", BASES(CoreService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()})));

namespace {

ServerDateTimeService* gRunning = nullptr;
constexpr std::string_view Prefix = ServerDateTimeConfigNode::LogPrefix;

} // namespace

ServerDateTimeService::ServerDateTimeService() = default;

// The identity check leaves the registration of another instance alone if that one was initialized
// later.
ServerDateTimeService::~ServerDateTimeService() {
    if (gRunning == this) gRunning = nullptr;
}

ServerDateTimeService* ServerDateTimeService::Running() {
    return gRunning;
}

::Engine::DateTime ServerDateTimeService::Current() const {
    // Rounds to whole milliseconds instead of truncating: 1.2346 s becomes 1235 ms.
    const auto elapsed = std::chrono::milliseconds(std::llround(SecondsSinceTimeReceived() * 1000.0));
    return _received + elapsed;
}

// Without a span source the elapsed time is zero, so Current equals Received; before the first
// answer that is the minimum date.
double ServerDateTimeService::SecondsSinceTimeReceived() const {
    return _spanSource ? _spanSource->SecondsSinceReceived() : 0.0;
}

::Engine::DateTime ServerDateTimeService::EarliestPlausibleTime() {
    const ::Engine::DateTime built = Metadata::BuildInfo::BuildDateTime();
    return built > EarliestBuildDate() ? built : EarliestBuildDate();
}

::Engine::DateTime ServerDateTimeService::LatestPlausibleTime() const {
    // A negative setting becomes 0, which shrinks the window to the single instant of the earliest
    // time.
    const int years = _node ? std::clamp(_node->plausibleYearsAfterBuild, 0, 9999) : 50;
    // The mean Gregorian year; a day more or less does not matter at this distance.
    const auto span = std::chrono::duration_cast<::Engine::Ticks>(std::chrono::years(years));
    const ::Engine::DateTime earliest = EarliestPlausibleTime();
    // Compares the span with the room left before the maximum date, so a large year count is
    // capped instead of overflowing. With 50 years, or 18262.125 days, a window from 2024-01-01
    // 00:00 ends on 2073-12-31 at 03:00.
    return span < ::Engine::DateTimeMaxValue() - earliest ? earliest + span : ::Engine::DateTimeMaxValue();
}

void ServerDateTimeService::Initialize() {
    gRunning = this;
    _wasReceived = false;
    _received = ::Engine::DateTimeMinValue();
    _node = CoreSeam::GetConfig().GetDeserializedPropertyTree<ServerDateTimeConfigNode>(
        ServerDateTimeConfigNode::ConfigKey);
    if (!_node) _node = std::make_shared<ServerDateTimeConfigNode>();
    if (_node->updateOnBackFromBackground) {
        // The handler is kept in a member because Deinitialize needs it to unsubscribe.
        _pauseHandler = ::Engine::Event<bool>::Handler([this](bool paused) { OnApplicationPause(paused); });
        CoreSeam::ApplicationPause().Add(_pauseHandler);
    }
    _quittingHandler = ::Engine::Event<>::Handler(this, &ServerDateTimeService::OnQuitting);
    ::Engine::Application::quitting.Add(_quittingHandler);
    // _useNtp may change to HTTPS during a plan; _useNtpDefault keeps the configured choice to
    // return to afterwards.
    _useNtp = _useNtpDefault = _node->useNtpServerDateTimeRequest;
    Request(RequestConfiguration{nullptr, nullptr, _node->startupRetryInterval, _node->startupRetryAttempts});
}

void ServerDateTimeService::CancelRequest() {
    // _request is emptied before Cancel runs, so a completion raised by the cancelling no longer
    // matches it and is ignored.
    if (std::shared_ptr<ITimeRequest> request = std::move(_request)) request->Cancel();
    _request.reset();
}

void ServerDateTimeService::OnQuitting() {
    if (_quittingHandler) {
        ::Engine::Application::quitting.Remove(_quittingHandler);
        // Clearing the handler makes a later Deinitialize skip the removal.
        _quittingHandler = nullptr;
    }
    if (_resend.IsValid()) CoreSeam::StopRoutine(_resend);
    _resend = {};
    CancelRequest();
    _pending.reset();
}

void ServerDateTimeService::Deinitialize() {
    if (_pauseHandler) {
        CoreSeam::ApplicationPause().Remove(_pauseHandler);
        _pauseHandler = nullptr;
    }
    if (_quittingHandler) {
        ::Engine::Application::quitting.Remove(_quittingHandler);
        _quittingHandler = nullptr;
    }
    if (_resend.IsValid()) CoreSeam::StopRoutine(_resend);
    _resend = {};
    // Cancelling the request drops its answer; whoever waits for the plan hears of the failure.
    CancelRequest();
    if (_pending) {
        // The plan is closed before its callback runs, so the callback sees no pending request.
        std::function<void()> failure = std::move(_pending->failure);
        _pending.reset();
        if (failure) failure();
    }
    if (gRunning == this) gRunning = nullptr;
}

// Accepts one plan at a time. A second one is turned away through its own failure callback, and
// the open plan carries on untouched.
void ServerDateTimeService::Request(RequestConfiguration plan) {
    if (_pending) {
        Log::WarningFormat("{0} Another request is already pending.", Prefix);
        if (plan.failure) plan.failure();
        return;
    }
    _pending = std::move(plan);
    if (_resend.IsValid()) CoreSeam::StopRoutine(_resend);
    _resend = {};
    Attempt();
}

void ServerDateTimeService::Attempt() {
    // Remembers the source of this attempt, since _useNtp holds the choice for the next one.
    _currentIsNtp = _useNtp;
    const std::string& typeName = _useNtp ? _node->ntpRequestProcessor : _node->httpsRequestProcessor;
    std::shared_ptr<ITimeRequest> request =
        Utility::ReflectionUtility::CreateInstance<ITimeRequest>(typeName);
    // A type that cannot be created counts as a failed attempt, so a wrong NTP class name still
    // leads on to HTTPS.
    if (!request) {
        Log::ErrorFormat("{0} Could not create request of type '{1}'.", Prefix, typeName);
        OnFailedAttempt();
        return;
    }
    // Stored before Send, so that an answer arriving during the call is recognized. The handler
    // holds a weak pointer, as a shared one would let the request keep itself alive through its
    // own event.
    _request = request;
    request->Completed().Add([this, weak = std::weak_ptr<ITimeRequest>(request)](ITimeRequest& done) {
        if (_request == weak.lock()) OnCompleted(done);
    });
    if (!request->Send()) {
        _request.reset();
        OnFailedAttempt();
    }
}

void ServerDateTimeService::OnCompleted(ITimeRequest& request) {
    // Keeps the request alive until this method returns; the reset below could otherwise destroy
    // the object that the parameter refers to.
    std::shared_ptr<ITimeRequest> keep = _request;
    _request.reset();
    if (!request.Success()) {
        OnFailedAttempt();
        return;
    }
    ::Engine::DateTime answer;
    try {
        answer = request.ReceivedDate();
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} {1} caught {2} with a message: '{3}'.", Prefix,
                         "Vantrel.ServerTime.ServerDateTimeService", typeid(error).name(), error.what());
        OnFailedAttempt();
        return;
    }
    const ::Engine::DateTime earliest = EarliestPlausibleTime();
    const ::Engine::DateTime latest = LatestPlausibleTime();
    // Both bounds belong to the window. A refused answer is retried like a failed request.
    if (answer < earliest || answer > latest) {
        Log::ErrorFormat("{0} The server time {1} is refused: it lies outside {2} to {3}.", Prefix,
                         ::Engine::ToSortableString(answer), ::Engine::ToSortableString(earliest),
                         ::Engine::ToSortableString(latest));
        OnFailedAttempt();
        return;
    }
    // The time, the flag and the span source are set before the callbacks below, which can
    // therefore already read Current.
    _received = answer;
    std::function<void()> success = _pending ? std::move(_pending->success) : nullptr;
    _pending.reset();
    _wasReceived = true;
    _spanSource = Utility::ReflectionUtility::CreateInstance<ISpanSource>(_node->spanSource);
    if (_currentIsNtp) {
        OnNtpRequestSucceeded();
    } else {
        // HTTPS may have been a fallback, so the next plan starts again with the configured
        // source.
        _useNtp = _useNtpDefault;
    }
    if (success) success();
    ReceivedSuccessfully.Invoke();
}

// Decides what follows a failed attempt. An NTP failure moves on to HTTPS without using up a
// retry. With 2 retries and NTP first, one NTP attempt is followed by up to three HTTPS attempts:
// the count goes 2, 1, 0, and the third failure ends the plan.
void ServerDateTimeService::OnFailedAttempt() {
    if (!_pending) return;
    if (_currentIsNtp) {
        _useNtp = false;
        NtpFailed.Invoke();
        StartResend();
        return;
    }
    if (_pending->retryAttemptsLeft > 0 || _pending->retryAttemptsLeft == -1) {
        // The value -1 is not counted down and so stays unlimited.
        if (_pending->retryAttemptsLeft > 0) --_pending->retryAttemptsLeft;
        StartResend();
        return;
    }
    // Closing the plan first lets the failure callback start a new request.
    std::function<void()> failure = std::move(_pending->failure);
    _pending.reset();
    Log::InfoFormat("{0} Server Date Time request failed.", Prefix);
    _useNtp = _useNtpDefault;
    if (failure) failure();
    FailedToReceive.Invoke();
}

void ServerDateTimeService::StartResend() {
    _resend = CoreSeam::StartRoutine(Resend(_pending ? _pending->retryInterval : 0.5f));
}

::Engine::Routine ServerDateTimeService::Resend(float interval) {
    // On the wall clock: a headless run's frames would pass the interval in milliseconds.
    const double target = CoreSeam::WallClockSeconds() + interval;
    // Yields even for a zero interval, so the retry runs in a later frame and attempts that fail
    // at once do not call each other recursively.
    co_yield ::Engine::Wait::NextFrame();
    while (CoreSeam::WallClockSeconds() < target)
        co_yield ::Engine::Wait::NextFrame();
    Attempt();
}

void ServerDateTimeService::ResendDateTimeSetRequest(std::function<void()> success,
                                                     std::function<void()> failure) {
    if (_pending) {
        Log::WarningFormat("{0} Another request for is already pending", Prefix);
        if (failure) failure();
        return;
    }
    // The caller gets the failure callback here although a server time is available.
    if (_wasReceived) {
        Log::WarningFormat(
            "{0} The time was already received. Use `RefreshDateTimeFromServer` to force refresh", Prefix);
        if (failure) failure();
        return;
    }
    Request(RequestConfiguration{std::move(success), std::move(failure), _node->manualRetryInterval,
                                 _node->manualRequestRetryAttempts});
}

// The previous time stays in use during the refresh and also if it fails, because just an accepted
// answer replaces it.
void ServerDateTimeService::RefreshDateTimeFromServer(std::function<void()> success,
                                                      std::function<void()> failure) {
    if (_pending) {
        Log::WarningFormat("{0} Another request is already pending.", Prefix);
        if (failure) failure();
        return;
    }
    Request(RequestConfiguration{std::move(success), std::move(failure), _node->manualRetryInterval,
                                 _node->manualRequestRetryAttempts});
}

void ServerDateTimeService::OnApplicationPause(bool paused) {
    // Acts on the return to the foreground. Checking for a plan here avoids the warning about a
    // pending request.
    if (!paused && !_pending) RefreshDateTimeFromServer();
}

} // namespace Vantrel::ServerTime
