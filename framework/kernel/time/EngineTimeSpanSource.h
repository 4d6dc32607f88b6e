#pragma once

#include "framework/kernel/time/ITimeRequest.h"

#include <atomic>
#include <memory>

namespace Vantrel::ServerTime {

// Elapsed time on the engine's real-time clock since start-up.
class EngineTimeSpanSource final : public ISpanSource {
public:
    // Takes its start stamp on the main thread (at once when made there).
    EngineTimeSpanSource();
    double SecondsSinceReceived() const override;

private:
    std::shared_ptr<std::atomic<double>> _start;
};

// Elapsed time on the system's wrapping millisecond tick count.
class TickCount final : public ISpanSource {
public:
    TickCount();
    double SecondsSinceReceived() const override;

private:
    std::int32_t _start;
};

} // namespace Vantrel::ServerTime
