#pragma once

#include "engine/core/Event.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpResponse.h"
#include "framework/kernel/web/IWebRequestPayload.h"
#include "framework/kernel/web/WebResponse.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Web {

// One HTTP request (any method, custom headers, a query or a body) sent off the main thread; it ends
// with a WebResponse, its outcome events and the callback, once. Must be owned by a std::shared_ptr
// while it is sent.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Callback = std::function<void(const WebResponse&)>;

    static inline std::atomic<bool> DispatchEventsToMainThreadByDefault{false};
    // The largest response body a request keeps unless it sets another; a larger one fails the request.
    static constexpr std::int64_t DefaultMaxResponseBytes = std::int64_t{16} << 20;
    // The header names set through the request's own settings rather than as free headers.
    static const std::array<std::string_view, 14> RestrictedHeaders;

    explicit WebRequest(std::string url);
    WebRequest(std::string url, std::shared_ptr<IWebRequestPayload> payload);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    ::Engine::Event<> Succeeded;
    ::Engine::Event<> Failed;
    ::Engine::Event<> Executed;

    const std::string& Url() const { return _url; }
    // The URL followed by the payload's text when the payload attaches to the URL.
    std::string FullUrl() const;
    const std::string& ContentType() const { return _contentType; }
    void SetContentType(std::string value) { _contentType = std::move(value); }
    const std::string& Method() const { return _method; }
    void SetMethod(std::string value) { _method = std::move(value); }
    int Timeout() const { return _timeout; }
    void SetTimeout(int milliseconds) { _timeout = milliseconds; }
    const std::string& Authorization() const { return _authorization; }
    void SetAuthorization(std::string value) { _authorization = std::move(value); }
    bool DispatchEventsInMainThread() const { return _dispatchEventsInMainThread; }
    void SetDispatchEventsInMainThread(bool value) { _dispatchEventsInMainThread = value; }
    bool AutomaticDecompression() const { return _automaticDecompression; }
    void SetAutomaticDecompression(bool value) { _automaticDecompression = value; }
    // The cap on the (decoded) response body in bytes; 0 or less restores the default.
    std::int64_t MaxResponseBytes() const { return _maxResponseBytes; }
    void SetMaxResponseBytes(std::int64_t bytes) {
        _maxResponseBytes = bytes > 0 ? bytes : DefaultMaxResponseBytes;
    }
    const std::shared_ptr<IWebRequestPayload>& Payload() const { return _payload; }
    bool HasResponse() const { return _response.has_value(); }
    const std::optional<WebResponse>& Response() const { return _response; }
    bool Sent() const { return _sent; }

    // A second set of one name replaces the first.
    void SetRequestHeader(const std::string& name, std::string value);
    // The response's header; none before the response or when it has no such header.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    void Send() { Send(nullptr); }
    void Send(Callback callback);
    // Stops the exchange when one runs; it then finishes as failed.
    void Abort();

private:
    friend class RequestProcessor;

    void Finish(WebResponse response);

    std::string _url;
    std::map<std::string, std::string> _headers;
    std::string _contentType;
    std::string _method;
    int _timeout = 10000;
    std::string _authorization;
    bool _dispatchEventsInMainThread = DispatchEventsToMainThreadByDefault.load();
    std::shared_ptr<IWebRequestPayload> _payload;
    std::optional<WebResponse> _response;
    bool _sent = false;
    bool _automaticDecompression = false;
    std::int64_t _maxResponseBytes = DefaultMaxResponseBytes;
    Callback _callback;

    mutable std::mutex _mutex;
    ::Engine::HttpOperation _operation;                    // guarded by _mutex
    std::optional<::Engine::HttpHeaders> _responseHeaders; // guarded by _mutex
};

} // namespace Vantrel::Web
