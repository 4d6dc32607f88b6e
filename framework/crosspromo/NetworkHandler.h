#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/JsonFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "framework/crosspromo/CachedRequests.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/json/Json.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// The HTTP layer of cross-promotion: JSON queries to the campaign server (POST) and tracking pixels
// (GET), each retried in cycles. A cycle lasts a 30 s window (measured on the engine's real-time
// clock, time spent in requests included) with waits of 0.5, 1, 2 … s between attempts; once the
// server itself has answered with an error the window widens to 1800 s and the request then gives up
// instead of cooling off 30 s before the next cycle. Keeps the process-wide Offline flag and the
// process-wide store of tracking addresses whose delivery was given up, replayed newest first once any
// tracking GET gets an answer. Main thread only; a handler must outlive the requests it runs.
// Cancelling ends a handler's requests at once, exchanges under way included; the application's
// quitting cancels every handler, so that no request is left waiting past the process's end.
class NetworkHandler {
public:
    // The request settings every handler of the process uses.
    struct ClientSettings {
        bool followRedirects = true;
        double timeoutSeconds = 100.0;
    };

    static constexpr double RetryTimeWindow = 30.0;
    static constexpr double WidenedRetryTimeWindow = 1800.0;
    static constexpr double InitialRetryDelay = 0.5;
    static constexpr double CoolOffDelay = 30.0;
    static constexpr double CachedRequestGap = 0.5;
    // A tracking GET that gets no answer in this many cycles gives up and stores its address.
    static constexpr int MaxGetCycles = 3;
    static constexpr const char* CachedLogPrefix = "[Cached]";

    NetworkHandler();
    ~NetworkHandler();
    NetworkHandler(const NetworkHandler&) = delete;
    NetworkHandler& operator=(const NetworkHandler&) = delete;

    static ClientSettings& Client();
    // True after a request failed for want of a connection or by time-out; false again once any
    // request gets an HTTP response.
    static bool Offline();
    static bool IsNetworkNotReachable();
    static CachedRequests& Requests();
    // Exchanges sent and not answered yet, all handlers together.
    static int ExchangesInFlight();

    // The response body, or none; retried as described above.
    template <class T>
    Engine::Awaitable<std::optional<std::string>> SendJsonPostAsync(const std::string& serverUrl,
                                                                    const std::string& apiRoute, const T& payload,
                                                                    const std::string& logPrefix,
                                                                    bool returnEarly = false) {
        try {
            std::string address = BuildAddress(serverUrl, apiRoute);
            std::string body = Serialization::Json::Json::SerializeToString(payload);
            LogPayload(logPrefix, serverUrl, RenderPayload(payload));
            return PostWithRetries(std::move(address), std::move(body), logPrefix, returnEarly);
        } catch (...) {
            return Failed(std::current_exception());
        }
    }
    // One attempt; leaves Offline alone. CancelRequests ends it too.
    template <class T>
    Engine::Awaitable<std::optional<std::string>> SendJsonPostAsyncNoRetries(const std::string& serverUrl,
                                                                             const std::string& apiRoute,
                                                                             const T& payload,
                                                                             const std::string& logPrefix) {
        try {
            std::string address = BuildAddress(serverUrl, apiRoute);
            std::string body = Serialization::Json::Json::SerializeToString(payload);
            return PostOnce(std::move(address), std::move(body), logPrefix);
        } catch (...) {
            return Failed(std::current_exception());
        }
    }
    // True when the address was delivered. Gives up after MaxGetCycles cycles without an answer, or
    // 1800 s into a cycle in which the server kept failing, or when cancelled.
    Engine::Awaitable<bool> SendGetAsync(std::string url, std::string logPrefix);
    // Ends this handler's requests at once: a wait is cut short, an exchange under way is aborted and
    // its request ends without its answer, and no further attempt is made. The requests' owners may
    // resume (and end) within the call.
    void CancelRequests();
    // Cancels the requests of every handler of the process; raised by the application's quitting.
    static void CancelAllRequests();
    bool IsCancelled() const { return stopDownload; }

    // The server address with its path replaced by the route.
    static std::string BuildAddress(const std::string& serverUrl, const std::string& apiRoute);

private:
    template <class T> static std::string RenderPayload(const T& payload) {
        const Engine::TypeInfo* type = Engine::TypeOf<T>();
        if (!type) throw ArgumentException("The payload type cannot be serialized.");
        Engine::WriteContext context;
        return Engine::WriteFields(*type, &payload, context).dump();
    }
    // A task that ends with the error: an address or payload that cannot be used fails the request.
    static Engine::Awaitable<std::optional<std::string>> Failed(std::exception_ptr error) {
        Engine::CompletionSource<std::optional<std::string>> failed;
        failed.TrySetException(std::move(error));
        return failed.Task();
    }
    static void LogPayload(const std::string& logPrefix, const std::string& serverUrl, const std::string& rendered);

    // One exchange sent through the engine's client, ended by its answer or by a cancellation.
    struct RunningExchange;

    Engine::Awaitable<std::optional<std::string>> PostWithRetries(std::string address, std::string body,
                                                                  std::string logPrefix, bool returnEarly);
    Engine::Awaitable<std::optional<std::string>> PostOnce(std::string address, std::string body,
                                                           std::string logPrefix);
    static Engine::HttpRequest MakeRequest(Engine::HttpMethod method, std::string url);
    Engine::Awaitable<Engine::HttpResponse> Exchange(Engine::HttpRequest request);
    // False when the wait was cut short by CancelRequests.
    static Engine::Awaitable<bool> Wait(double seconds, Engine::CancellationToken token);
    static void StartReplay();

    Engine::CancellationSource _cancellation;
    bool stopDownload = false;
    // The exchanges sent and not yet seen ended by their request.
    std::vector<std::shared_ptr<RunningExchange>> _exchanges;
};

} // namespace Vantrel::CrossPromo
