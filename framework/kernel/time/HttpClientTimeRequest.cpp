/*
 * Fetches the time as text through a callback of the HTTP client instead of polling. Send reads
 * the running service's configuration, and the callback passes either the body or nothing to
 * `Complete`. `Complete` parses at once and stores the outcome before invoking the event, so the
 * getters only return stored values and a bad body never throws from them.
 */
#include "framework/kernel/time/HttpClientTimeRequest.h"

#include "engine/core/Reflect.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/time/ServerDateTimeConfigNode.h"
#include "framework/kernel/time/ServerDateTimeService.h"

namespace Vantrel::ServerTime {

ENGINE_REFLECT_BASES(HttpClientTimeRequest, "Vantrel.ServerTime.HttpClientTimeRequest", BASES(ITimeRequest));
ENGINE_REFLECT_BASES(CoreWebRequestTimeRequest, "Vantrel.ServerTime.CoreWebRequestTimeRequest",
                     BASES(HttpClientTimeRequest));

bool HttpClientTimeRequest::Send() {
    const ServerDateTimeService* service = ServerDateTimeService::Running();
    const ServerDateTimeConfigNode* node = service ? service->ConfigNode().get() : nullptr;
    ::Engine::HttpRequest request;
    request.url = node ? node->httpsRequestURL : std::string();
    // Without a running service or its node the request goes out with an empty URL and a timeout
    // of 5.
    request.timeoutSeconds = node ? node->timeout : 5;
    // The callback must not keep the request alive. This works only when a `shared_ptr` owns the
    // request; otherwise the weak pointer is empty and the callback returns without completing.
    std::weak_ptr<ITimeRequest> weak = weak_from_this();
    ::Engine::HttpClient::Send(std::move(request), [weak](const ::Engine::HttpResponse& response) {
        std::shared_ptr<ITimeRequest> held = weak.lock();
        if (!held) return;
        // The cast holds because the weak pointer was taken from this very object.
        auto* self = static_cast<HttpClientTimeRequest*>(held.get());
        const auto prefix = ServerDateTimeConfigNode::LogPrefix;
        if (response.IsNetworkError()) {
            Log::WarningFormat("{0} ServerDateTime request result. Response is null. Error message: {1}.",
                               prefix, response.errorMessage);
            self->Complete(std::nullopt);
        } else if (response.statusCode >= 200 && response.statusCode < 300) {
            self->Complete(std::string(response.BodyText()));
        } else {
            Log::WarningFormat("{0} ServerDateTime request result. Response code: {1}.", prefix,
                               response.statusCode);
            self->Complete(std::nullopt);
        }
    });
    return true;
}

void HttpClientTimeRequest::Complete(const std::optional<std::string>& content) {
    _isCompleted = true;
    _success = false;
    _received = ::Engine::DateTimeMinValue();
    // A missing or empty body is a plain failure; only text that does not parse is reported to the
    // service.
    if (content && !content->empty()) {
        ::Engine::DateTime parsed{};
        if (::Engine::TryParseDateTime(*content, parsed)) {
            _success = true;
            // An answer with an offset reads as local time; the service keeps UTC.
            _received = parsed.Kind() == ::Engine::DateTimeKind::Local ? parsed.ToUniversalTime() : parsed;
        } else if (ServerDateTimeService* service = ServerDateTimeService::Running()) {
            service->OnParseError(
                "Error with server response when parsing date & time.\n Received data: " + *content + ".");
        }
    }
    // Comes last, so subscribers already see the final flags and date.
    _completed.Invoke(*this);
}

} // namespace Vantrel::ServerTime
