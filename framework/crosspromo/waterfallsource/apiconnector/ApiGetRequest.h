#pragma once

#include "engine/core/Awaitable.h"
#include "framework/crosspromo/waterfallsource/apiconnector/Route.h"
#include "framework/crosspromo/waterfallsource/apiconnector/WebRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking {

// One GET of the campaign server's API at `url` + "/" + the route. The outcome is judged by
// RequestSucceeded, which logs every failure; nothing is thrown for a failed exchange.
class ApiGetRequest {
public:
    static constexpr const char* LOGPrefix = "[ApiConnector]";

    ApiGetRequest(const std::string& url, const Route& route);
    virtual ~ApiGetRequest() = default;
    ApiGetRequest(const ApiGetRequest&) = delete;
    ApiGetRequest& operator=(const ApiGetRequest&) = delete;

    const std::string& Url() const { return request->Url(); }
    bool IsDone() const { return request->IsDone(); }
    std::int64_t ResponseCode() const { return request->ResponseCode(); }
    std::string Error() const { return request->Error(); }
    // The in-memory body reports no error of its own.
    std::string DownloadHandlerError() const { return {}; }
    bool IsSent() const { return asyncOperation != nullptr; }
    // Only meaningful once sent.
    float Progress() const { return asyncOperation ? asyncOperation->progress() : 0.0f; }
    // Seconds; 0 for no limit. A negative value throws ArgumentOutOfRangeException for "value".
    int Timeout() const { return request->Timeout(); }
    void SetTimeout(int value);

    // Sends the request and waits for its end: on the main thread through the frame loop, or, with
    // BlockThread, on the calling thread for the exchange itself (bounded by the time-out). A second
    // call only warns.
    Engine::Awaitable<void> SendAsync();
    // Sends the request and calls back with it once it has ended. A second call warns, and calls back at
    // once when the first send has ended. An empty callback throws ArgumentNullException.
    void Send(std::function<void(const WebRequest&)> requestCallback);
    // Logs why the exchange failed, if it did.
    bool RequestSucceeded() const;

    bool HasSucceeded = false;
    bool BlockThread = false;

protected:
    void SetRequestHeader(const std::string& name, const std::string& value) {
        request->SetRequestHeader(name, value);
    }
    const WebRequest& Request() const { return *request; }

private:
    void WarnAlreadySent() const;
    void LogSuccess() const;

    std::shared_ptr<WebRequest> request;
    std::shared_ptr<WebRequestAsyncOperation> asyncOperation;
};

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking
