#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

#include <memory>

namespace Vantrel::ServerTime {

// One question to a time source. Made by type name with no arguments; completes on the main thread.
class ITimeRequest : public std::enable_shared_from_this<ITimeRequest> {
public:
    virtual ~ITimeRequest() = default;

    // Receives the request.
    virtual ::Engine::Event<ITimeRequest&>& Completed() = 0;
    // False when the request was not sent (it then never completes).
    virtual bool Send() = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool Success() const = 0;
    // The time received; may throw FormatException for an answer that is not a time.
    virtual ::Engine::DateTime ReceivedDate() = 0;
    // Stops the request and drops its subscribers: it never completes afterwards, and it lets go of
    // everything it holds of the framework, so it may outlive it.
    virtual void Cancel() { Completed().Clear(); }
};

// Seconds elapsed since the source was made.
class ISpanSource {
public:
    virtual ~ISpanSource() = default;
    virtual double SecondsSinceReceived() const = 0;
};

} // namespace Vantrel::ServerTime
