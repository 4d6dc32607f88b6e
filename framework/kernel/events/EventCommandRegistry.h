#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/events/EventValue.h"

#include <concepts>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vantrel::Events {

// One method that authored event data may call: its class and method name, whether it is static,
// the type of its single parameter (kind None for a method without parameters) and the call itself.
struct EventCommand {
    using Invoker = std::function<void(::Engine::Object* target, const EventValue& argument)>;

    std::string className;
    std::string methodName;
    bool isStatic = true;
    EventValueType parameter;
    Invoker invoke;

    bool HasParameter() const { return parameter.kind != EventValueKind::None; }
};

// The only methods that event data can reach by name. Each command is registered with its class
// name, method name and parameter type; a lookup applies the matching rules of event actions (the
// same type, the general value type, a base class, or a wider number) and takes the most specific
// parameter. Names that were not registered reach nothing. Registration happens at start-up on the
// main thread; lookups on the main thread.
class EventCommandRegistry {
public:
    static EventCommandRegistry& Instance();

    // Registers a method: a free or static function, or a member function of an engine object
    // class, taking nothing or one bool, 32- or 64-bit integer, float, double, text, engine object
    // pointer, `const EventValue&` (any value) or other value. A second registration of the same
    // class, method and parameter type replaces the first.
    template <auto Method> void Register(std::string className, std::string methodName);

    void Add(EventCommand command);

    // The class a name selects: registered under that exact name, or the registered type the name
    // resolves to (with its former names when asked). Empty when the name selects no class.
    std::optional<std::string> ResolveClassName(std::string_view typeName, bool includeFormerNames) const;

    // The best command of a resolved class (its own commands, then the instance commands of its
    // registered base classes) named `methodName`: with no argument type the one without parameters,
    // otherwise the most specific that can take such a value. Null when none fits.
    const EventCommand* Find(std::string_view className, std::string_view methodName,
                             const std::optional<EventValueType>& argumentType) const;

    // How well a parameter takes an argument: 0 for the same type, larger for more general ones;
    // empty when it cannot take it.
    static std::optional<int> Fit(const EventValueType& parameter, const EventValueType& argument);

    bool HasMethodName(std::string_view className, std::string_view methodName) const;

private:
    template <class P> static EventValueType ParameterType();
    template <class P> static decltype(auto) Argument(const EventValue& argument);

    std::deque<EventCommand> _commands;
};

template <class P> EventValueType EventCommandRegistry::ParameterType() {
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, EventValue>) {
        return {EventValueKind::Other, nullptr, typeid(EventValue)};
    } else if constexpr (std::is_same_v<V, std::string_view>) {
        return EventValueType::Of<std::string>();
    } else {
        return EventValueType::Of<V>();
    }
}

template <class P> decltype(auto) EventCommandRegistry::Argument(const EventValue& argument) {
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, EventValue>) {
        return (argument);
    } else if constexpr (std::is_same_v<V, bool>) {
        return argument.AsBool();
    } else if constexpr (std::is_same_v<V, std::int32_t>) {
        return argument.AsInt32();
    } else if constexpr (std::is_same_v<V, std::int64_t>) {
        return argument.AsInt64();
    } else if constexpr (std::is_same_v<V, float>) {
        return argument.AsFloat();
    } else if constexpr (std::is_same_v<V, double>) {
        return argument.AsDouble();
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
        return V(argument.AsString());
    } else if constexpr (Detail::IsObjectPointer<V>::value) {
        using C = typename Detail::ObjectClass<V>::Type;
        return static_cast<C*>(dynamic_cast<C*>(argument.AsObject()));
    } else {
        return std::any_cast<const V&>(argument.AsOther());
    }
}

namespace Detail {
template <class M> struct CommandSignature;
template <class R> struct CommandSignature<R (*)()> {
    using Class = void;
    using Parameter = void;
};
template <class R, class P> struct CommandSignature<R (*)(P)> {
    using Class = void;
    using Parameter = P;
};
template <class R, class C> struct CommandSignature<R (C::*)()> {
    using Class = C;
    using Parameter = void;
};
template <class R, class C, class P> struct CommandSignature<R (C::*)(P)> {
    using Class = C;
    using Parameter = P;
};

// Raised for an instance command whose target is missing or of another class.
void ThrowMissingTarget(std::string_view className, std::string_view methodName);
} // namespace Detail

template <auto Method> void EventCommandRegistry::Register(std::string className, std::string methodName) {
    using Signature = Detail::CommandSignature<decltype(Method)>;
    using C = typename Signature::Class;
    using P = typename Signature::Parameter;
    EventCommand command;
    command.isStatic = std::is_void_v<C>;
    if constexpr (!std::is_void_v<P>) command.parameter = ParameterType<P>();
    std::string owner = className;
    std::string method = methodName;
    command.invoke = [owner, method](::Engine::Object* target, const EventValue& argument) {
        if constexpr (std::is_void_v<C>) {
            (void)target;
            if constexpr (std::is_void_v<P>) {
                (void)argument;
                Method();
            } else {
                Method(Argument<P>(argument));
            }
        } else {
            static_assert(std::derived_from<C, ::Engine::Object>,
                          "Instance commands belong to engine objects");
            C* self = dynamic_cast<C*>(target);
            if (self == nullptr) Detail::ThrowMissingTarget(owner, method);
            if constexpr (std::is_void_v<P>) {
                (void)argument;
                (self->*Method)();
            } else {
                (self->*Method)(Argument<P>(argument));
            }
        }
    };
    command.className = std::move(className);
    command.methodName = std::move(methodName);
    Add(std::move(command));
}

} // namespace Vantrel::Events
