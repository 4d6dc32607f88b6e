#pragma once

#include "engine/net/HttpOperation.h"
#include "framework/kernel/time/ITimeRequest.h"

namespace Vantrel::ServerTime {

// The time as text from the configured HTTPS address, fetched with the engine's web request and
// completed by polling it once a frame.
class EngineWebRequestTimeRequest final : public ITimeRequest {
public:
    EngineWebRequestTimeRequest();
    ~EngineWebRequestTimeRequest() override;

    ::Engine::Event<ITimeRequest&>& Completed() override { return _completed; }
    bool Send() override;
    bool IsCompleted() const override;
    bool Success() const override;
    // Throws FormatException when the body is no date and time.
    ::Engine::DateTime ReceivedDate() override;
    // Stops polling, aborts the web request and drops the subscribers.
    void Cancel() override;

private:
    void Poll();
    void Complete();

    ::Engine::Event<ITimeRequest&> _completed;
    ::Engine::HttpOperation _operation;
    std::string _url;
    int _timeout = 5;
    bool _created = false;
    ::Engine::Event<>::Handler _poll;
};

} // namespace Vantrel::ServerTime
