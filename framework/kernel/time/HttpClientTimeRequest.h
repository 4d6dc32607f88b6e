#pragma once

#include "framework/kernel/time/ITimeRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace Vantrel::ServerTime {

// The time as text from the configured HTTPS address, fetched with the platform HTTP client.
class HttpClientTimeRequest : public ITimeRequest {
public:
    ::Engine::Event<ITimeRequest&>& Completed() override { return _completed; }
    bool Send() override;
    bool IsCompleted() const override { return _isCompleted; }
    bool Success() const override { return _success; }
    ::Engine::DateTime ReceivedDate() override { return _received; }

private:
    void Complete(const std::optional<std::string>& content);

    ::Engine::Event<ITimeRequest&> _completed;
    bool _isCompleted = false;
    bool _success = false;
    ::Engine::DateTime _received = ::Engine::DateTimeMinValue();
};

// Older name of the request.
class CoreWebRequestTimeRequest final : public HttpClientTimeRequest {};

} // namespace Vantrel::ServerTime
