/*
 * Keeps the methods that authored event data may call and selects one by class name, method name
 * and argument type. ResolveClassName turns the authored name into a class name, then Find scores
 * the candidates with Fit, where a lower number is a closer match. Find returns a pointer into the
 * list, and actions keep that pointer. It stays valid because the list is a deque that only grows
 * at its end and replaces entries in place.
 */
#include "framework/kernel/events/EventCommandRegistry.h"

#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <limits>

namespace Vantrel::Events {

namespace {

// Steps from `derived` up to `base` through the registered bases; empty when it does not derive.
std::optional<int> InheritanceDistance(const ::Engine::TypeInfo& base, const ::Engine::TypeInfo& derived) {
    if (&base == &derived) return 0;
    if (!base.IsAssignableFrom(derived)) return std::nullopt;
    std::optional<int> best;
    // A base can be reached along several paths, and the shortest one counts. If C derives from B
    // and B from A, the distance from C to A is 0 + 1 + 1 = 2.
    for (const ::Engine::BaseInfo& info : derived.Bases()) {
        const ::Engine::TypeInfo* next = info.Type();
        if (next == nullptr) continue;
        if (std::optional<int> distance = InheritanceDistance(base, *next)) {
            if (!best || *distance + 1 < *best) best = *distance + 1;
        }
    }
    return best;
}

// The general value type takes anything, after every more specific parameter.
constexpr int GeneralFit = 1000;

} // namespace

namespace Detail {
// Called by the wrapper that Register builds when the cast of the target gives null, which covers
// both a null target and an object of an unrelated class. The message uses the names given at
// registration.
void ThrowMissingTarget(std::string_view className, std::string_view methodName) {
    throw InvalidOperationException("Event action target for method '" + std::string(className) + "." +
                                    std::string(methodName) + "' is missing or of another class.");
}
} // namespace Detail

// Built on the first call, so code that registers during static initialization finds it ready
// whatever the order.
EventCommandRegistry& EventCommandRegistry::Instance() {
    static EventCommandRegistry registry;
    return registry;
}

void EventCommandRegistry::Add(EventCommand command) {
    for (EventCommand& existing : _commands) {
        // Kind and C++ type are both compared, so methods taking different object classes stay
        // separate overloads. Being static is not part of the key. Assigning into the existing
        // entry keeps its place in the search order, and pointers handed out earlier then see the
        // new command.
        if (existing.className == command.className && existing.methodName == command.methodName &&
            existing.parameter.kind == command.parameter.kind &&
            existing.parameter.cppType == command.parameter.cppType) {
            existing = std::move(command);
            return;
        }
    }
    _commands.push_back(std::move(command));
}

std::optional<std::string> EventCommandRegistry::ResolveClassName(std::string_view typeName,
                                                                  bool includeFormerNames) const {
    if (typeName.empty()) return std::nullopt;
    // An exact registered name wins, so commands can use a class name that the type system does
    // not know.
    for (const EventCommand& command : _commands) {
        if (command.className == typeName) return command.className;
    }
    const ::Engine::TypeInfo* type = includeFormerNames
                                         ? Utility::ReflectionUtility::GetTypeIncludingFormerNames(typeName)
                                         : Utility::ReflectionUtility::GetType(typeName);
    if (type == nullptr) return std::nullopt;
    // This class may have no commands of its own; Find can still reach the instance commands of
    // its bases.
    return type->FullName();
}

std::optional<int> EventCommandRegistry::Fit(const EventValueType& parameter,
                                             const EventValueType& argument) {
    // Tested before the argument's kind, so such a parameter takes every argument, and any closer
    // overload scores below its 1000.
    if (parameter.kind == EventValueKind::Other && parameter.cppType == typeid(EventValue)) return GeneralFit;
    switch (argument.kind) {
    case EventValueKind::None:
        return std::nullopt;
    // With overloads taking float and double, an Int32 argument scores 2 and 3, so the float one
    // is chosen.
    case EventValueKind::Int32:
        if (parameter.kind == EventValueKind::Int32) return 0;
        if (parameter.kind == EventValueKind::Int64) return 1;
        if (parameter.kind == EventValueKind::Float) return 2;
        if (parameter.kind == EventValueKind::Double) return 3;
        return std::nullopt;
    case EventValueKind::Float:
        if (parameter.kind == EventValueKind::Float) return 0;
        if (parameter.kind == EventValueKind::Double) return 1;
        return std::nullopt;
    case EventValueKind::Object:
        if (parameter.kind != EventValueKind::Object) return std::nullopt;
        if (parameter.cppType == argument.cppType) return 0;
        if (parameter.classType != nullptr && argument.classType != nullptr)
            return InheritanceDistance(*parameter.classType, *argument.classType);
        return std::nullopt;
    case EventValueKind::Other:
        if (parameter.kind != EventValueKind::Other) return std::nullopt;
        if (parameter.cppType == argument.cppType) return 0;
        if (parameter.classType != nullptr && argument.classType != nullptr)
            return InheritanceDistance(*parameter.classType, *argument.classType);
        return std::nullopt;
    // The remaining kinds, Int64 and Double among them, are never widened.
    default:
        if (parameter.kind == argument.kind) return 0;
        return std::nullopt;
    }
}

const EventCommand* EventCommandRegistry::Find(std::string_view className, std::string_view methodName,
                                               const std::optional<EventValueType>& argumentType) const {
    const EventCommand* best = nullptr;
    int bestFit = std::numeric_limits<int>::max();
    auto consider = [&](const EventCommand& command) {
        if (command.methodName != methodName) return;
        if (!argumentType) {
            // Without an argument there is nothing to score, so the first match found stays.
            if (!command.HasParameter() && best == nullptr) {
                best = &command;
                bestFit = 0;
            }
            return;
        }
        if (!command.HasParameter()) return;
        std::optional<int> fit = Fit(command.parameter, *argumentType);
        // The strict comparison keeps the earlier command on a tie, so a class's own command beats
        // an inherited one of equal fit. A closer inherited one still wins: for an Int32 argument,
        // a base method taking Int32 (0) beats the class's own method taking Float (2).
        if (fit && *fit < bestFit) {
            best = &command;
            bestFit = *fit;
        }
    };
    for (const EventCommand& command : _commands) {
        if (command.className == className) consider(command);
    }
    // Instance methods that the class inherits from registered base classes.
    if (const ::Engine::TypeInfo* type = ::Engine::TypeRegistry::Instance().Find(className)) {
        for (const EventCommand& command : _commands) {
            if (command.isStatic || command.className == className) continue;
            const ::Engine::TypeInfo* owner = ::Engine::TypeRegistry::Instance().Find(command.className);
            if (owner != nullptr && owner != type && owner->IsAssignableFrom(*type)) consider(command);
        }
    }
    return best;
}

// Compares the exact class name only: it neither resolves the name nor looks at base classes, and
// any parameter type counts.
bool EventCommandRegistry::HasMethodName(std::string_view className, std::string_view methodName) const {
    return std::any_of(_commands.begin(), _commands.end(), [&](const EventCommand& command) {
        return command.className == className && command.methodName == methodName;
    });
}

} // namespace Vantrel::Events
