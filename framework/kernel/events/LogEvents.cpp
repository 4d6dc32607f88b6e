/*
 * Gives event commands a way to log a message at three levels. The methods forward to Log, and a
 * static initialiser enters them in the command registry.
 */
#include "framework/kernel/events/LogEvents.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/events/EventMethodAttribute.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Events {

ENGINE_REFLECT(LogEvents, "Vantrel.Events.LogEvents", ATTR(EventMethodAttribute()));

void LogEvents::Info(const std::string& message) {
    Log::Info(message, 0);
}

void LogEvents::Warning(const std::string& message) {
    Log::Warning(message, 0);
}

void LogEvents::Error(const std::string& message) {
    Log::Error(message, 0);
}

namespace {
// The bool exists for its initialiser, which registers the commands during static initialisation;
// the strings are the class and method names they are registered under.
[[maybe_unused]] const bool registered = [] {
    EventCommandRegistry& registry = EventCommandRegistry::Instance();
    registry.Register<&LogEvents::Info>("Vantrel.Events.LogEvents", "Info");
    registry.Register<&LogEvents::Warning>("Vantrel.Events.LogEvents", "Warning");
    registry.Register<&LogEvents::Error>("Vantrel.Events.LogEvents", "Error");
    return true;
}();
} // namespace

} // namespace Vantrel::Events
