#pragma once

#include <functional>

namespace Vantrel::Initialization {

// Brings the remote configuration patch into the framework. Core creates one by the type name in its
// "servicesFacade" section.
class IRemoteConfigHandler {
public:
    virtual ~IRemoteConfigHandler() = default;
    // Whether the framework may hold back the start of its services until the handler reports.
    virtual bool IsAwaitable() const = 0;
    // Starts the handler; it calls `configDownloadedCallback` once when the remote configuration is
    // available, or at once when it does not wait.
    virtual void Initialize(std::function<void()> configDownloadedCallback) = 0;
    // Stops the handler and calls `callback` when done.
    virtual void Deinitialize(std::function<void()> callback) = 0;
};

} // namespace Vantrel::Initialization
