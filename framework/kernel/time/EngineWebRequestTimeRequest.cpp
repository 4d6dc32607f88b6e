/*
 * Fetches the time as text over one web request and reports the end through the `Completed` event.
 * Send starts the operation and normally hooks `Poll` to the update event; `Poll` waits for the
 * operation to finish, unhooks itself and calls `Complete`, which logs and tells the subscribers.
 * The body is parsed only when `ReceivedDate` is called, so a subscriber checks `Success` first
 * and must be ready for the exception.
 */
#include "framework/kernel/time/EngineWebRequestTimeRequest.h"

#include "engine/core/Reflect.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/FormatException.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/time/ServerDateTimeConfigNode.h"
#include "framework/kernel/time/ServerDateTimeService.h"

namespace Vantrel::ServerTime {

ENGINE_REFLECT_BASES(EngineWebRequestTimeRequest, "Vantrel.ServerTime.EngineWebRequestTimeRequest",
                     BASES(ITimeRequest));

// URL and timeout are copied here, so later changes to the configuration do not reach this
// request. Without a running service or its node the URL stays empty and the timeout stays 5.
EngineWebRequestTimeRequest::EngineWebRequestTimeRequest() {
    const ServerDateTimeService* service = ServerDateTimeService::Running();
    if (service && service->ConfigNode()) {
        _url = service->ConfigNode()->httpsRequestURL;
        _timeout = service->ConfigNode()->timeout;
    }
    _created = true;
}

// A cancelled request holds nothing of the framework: its destructor then touches none of it, however
// late it runs.
EngineWebRequestTimeRequest::~EngineWebRequestTimeRequest() {
    if (_poll) CoreSeam::Update().Remove(_poll);
    if (_operation.valid()) _operation.Abort();
}

void EngineWebRequestTimeRequest::Cancel() {
    // Subscribers go first, so nothing that happens while the operation is being aborted can reach
    // them.
    _completed.Clear();
    if (_poll) {
        CoreSeam::Update().Remove(_poll);
        _poll = nullptr;
    }
    if (_operation.valid() && !_operation.isDone()) _operation.Abort();
}

bool EngineWebRequestTimeRequest::Send() {
    if (!_created) {
        Log::ErrorFormat("{0} Can't send request. The internal handler failed to create.",
                         ServerDateTimeConfigNode::LogPrefix);
        return false;
    }
    ::Engine::HttpRequest request;
    request.url = _url;
    request.timeoutSeconds = _timeout;
    _operation = ::Engine::HttpClient::Send(std::move(request));
    // An operation that is already done completes inside this call if someone is subscribed. With
    // no subscriber yet, completion is left to `Poll`, which gives the caller time to subscribe
    // after Send.
    if (!_operation.isDone() || _completed.IsEmpty()) {
        _poll = ::Engine::Event<>::Handler([this] { Poll(); });
        CoreSeam::Update().Add(_poll);
    } else {
        Complete();
    }
    return true;
}

void EngineWebRequestTimeRequest::Poll() {
    if (!_operation.isDone()) return;
    // The handler is removed and cleared before `Complete`: a subscriber that sends again installs
    // a new `_poll`, which clearing afterwards would lose.
    CoreSeam::Update().Remove(_poll);
    _poll = nullptr;
    Complete();
}

void EngineWebRequestTimeRequest::Complete() {
    const ::Engine::HttpResponse& response = _operation.response();
    if (response.IsNetworkError()) {
        Log::InfoFormat("{0} ServerDateTime request result. Response code: {1} Error message: {2}",
                        ServerDateTimeConfigNode::LogPrefix, response.statusCode, response.errorMessage);
    } else {
        Log::InfoFormat("{0} ServerDateTime request result. Response code: {1}",
                        ServerDateTimeConfigNode::LogPrefix, response.statusCode);
    }
    // Invoked after failures too; the event itself does not tell success from failure.
    _completed.Invoke(*this);
}

// Without a valid operation the request counts as completed but not as successful.
bool EngineWebRequestTimeRequest::IsCompleted() const {
    return !_operation.valid() || _operation.isDone();
}

bool EngineWebRequestTimeRequest::Success() const {
    if (!_operation.valid() || !_operation.isDone()) return false;
    const ::Engine::HttpResponse& response = _operation.response();
    return !response.IsNetworkError() && response.statusCode >= 200 && response.statusCode < 300;
}

::Engine::DateTime EngineWebRequestTimeRequest::ReceivedDate() {
    // A failed or unfinished request yields the minimum date instead of throwing.
    if (!Success()) return ::Engine::DateTimeMinValue();
    const ::Engine::HttpResponse& response = _operation.response();
    ::Engine::DateTime parsed{};
    const std::string body(response.BodyText());
    // An answer with an offset reads as local time; the service keeps UTC.
    if (::Engine::TryParseDateTime(body, parsed))
        return parsed.Kind() == ::Engine::DateTimeKind::Local ? parsed.ToUniversalTime() : parsed;
    const std::string message = "Error with server response when parsing date & time.\nStatusCode: " +
                                std::to_string(response.statusCode) + "\nReceived data: " + body;
    // The service hears of the bad body before the exception leaves, whether or not the caller
    // catches it.
    if (ServerDateTimeService* service = ServerDateTimeService::Running()) service->OnParseError(message);
    throw FormatException(message);
}

} // namespace Vantrel::ServerTime
