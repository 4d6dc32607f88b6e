/*
 * Measures elapsed seconds against a start stamp taken at construction, from either the engine's
 * real-time clock or a 32-bit tick count.
 */
#include "framework/kernel/time/EngineTimeSpanSource.h"

#include "engine/core/Reflect.h"
#include "engine/core/TickCount.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::ServerTime {

ENGINE_REFLECT_INTERFACE(ISpanSource, "Vantrel.ServerTime.ISpanSource");
ENGINE_REFLECT_BASES(EngineTimeSpanSource, "Vantrel.ServerTime.EngineTimeSpanSource", BASES(ISpanSource));
ENGINE_REFLECT_BASES(TickCount, "Vantrel.ServerTime.TickCount", BASES(ISpanSource));

// The lambda shares ownership of the stamp, so it may run after this object is gone.
EngineTimeSpanSource::EngineTimeSpanSource() : _start(std::make_shared<std::atomic<double>>(0.0)) {
    CoreSeam::ExecuteOnMainThread(
        [start = _start] { start->store(static_cast<float>(CoreSeam::RealtimeSinceStartup())); });
}

double EngineTimeSpanSource::SecondsSinceReceived() const {
    return static_cast<float>(CoreSeam::RealtimeSinceStartup()) - _start->load();
}

TickCount::TickCount() : _start(::Engine::Environment::TickCount()) {}

double TickCount::SecondsSinceReceived() const {
    // Unsigned subtraction survives one wrap of the counter: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    const auto elapsed =
        static_cast<std::uint32_t>(::Engine::Environment::TickCount()) - static_cast<std::uint32_t>(_start);
    return static_cast<double>(elapsed) / 1000.0;
}

} // namespace Vantrel::ServerTime
