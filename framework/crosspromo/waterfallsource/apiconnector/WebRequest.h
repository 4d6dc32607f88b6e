#pragma once

#include "engine/core/Routine.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking {

// How an exchange ended, in the connector's terms.
enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest;

// The running send of a web request. Its completion is reported on the main thread, where the engine's
// client hands back every answer; a continuation added after that runs at once.
class WebRequestAsyncOperation final : public Engine::AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : _request(std::move(request)) {}

    // The exchange has ended (also before its completion has been reported on the main thread).
    bool isDone() const override;
    float progress() const override;
    // Main thread.
    void OnCompleted(std::function<void()> continuation);
    // The request the operation sends.
    const std::shared_ptr<WebRequest>& webRequest() const { return _request; }

private:
    friend class WebRequest;
    void Complete();

    std::shared_ptr<WebRequest> _request;
    bool _completed = false;
    std::vector<std::function<void()>> _continuations;
};

// One exchange over the engine's HTTP client: method, address, headers and time-out are set before it
// is sent, the answer is read once it has ended. The body is kept in memory.
class WebRequest final : public std::enable_shared_from_this<WebRequest> {
public:
    explicit WebRequest(std::string url);

    // Starts the exchange; a second call gives the running operation again while someone holds it.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();

    const std::string& Url() const { return message.url; }
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Seconds for the whole exchange; 0 for no limit.
    int Timeout() const { return static_cast<int>(message.timeoutSeconds); }
    void SetTimeout(int seconds) { message.timeoutSeconds = seconds; }

    bool IsSent() const { return _handle.valid(); }
    bool IsDone() const { return _handle.valid() && _handle.isDone(); }
    // Connect, name resolution, TLS, time-out and abort failures are connection errors; a failure while
    // the body was received is a data-processing error; an answer of 400 or more a protocol error.
    WebRequestResult Result() const;
    long ResponseCode() const { return Response().statusCode; }
    // Empty while nothing failed.
    std::string Error() const;
    std::string Text() const { return std::string(Response().BodyText()); }
    // The outcome; empty until the exchange has ended.
    const Engine::HttpResponse& Response() const;
    float Progress() const { return _handle.valid() ? _handle.progress() : 0.0f; }
    // Blocks the calling thread until the exchange has ended; bounded by the time-out. The engine's
    // client runs the exchange on its own network thread, so this cannot stall the exchange itself.
    void WaitForEnd() const;

    Engine::HttpRequest message;

private:
    Engine::HttpOperation _handle;
    // The operation holds the request; the request only looks at the operation.
    std::weak_ptr<WebRequestAsyncOperation> _operation;
    Engine::HttpResponse _empty;
};

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking
