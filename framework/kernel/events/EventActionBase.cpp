/*
 * Turns the class name, method name and parameter type of an authored action into a registered
 * command, and calls it. Initialize goes through the two CreateMethodInfo overloads, which map the
 * parameter type to a value type and search the registry, and then stores the fixed argument
 * converted for the command's parameter. Invoke works from those stored results, so changed names
 * or argument values take effect only after Initialize runs again, while the target object is read
 * at each call.
 */
#include "framework/kernel/events/EventActionBase.h"

#include "framework/kernel/logger/Log.h"

namespace Vantrel::Events {

const EventCommand* EventActionBase::CreateMethodInfo(std::string_view classType, std::string_view methodName,
                                                      ParameterType parameterType,
                                                      const EventActionParameters* parametersObject) {
    switch (parameterType) {
    case ParameterType::Component: {
        EventParameterComponent* component =
            parametersObject != nullptr ? parametersObject->parametersComponent.get() : nullptr;
        if (component == nullptr) {
            Log::Error("Event definition error. Event cannot be initialized");
            return nullptr;
        }
        // The type is taken from the value made of the component, so methods that take one of its
        // registered base classes can match as well.
        return CreateMethodInfo(classType, methodName, EventValue::FromObject(component).Type());
    }
    case ParameterType::String:
        return CreateMethodInfo(classType, methodName, EventValueType::Of<std::string>());
    case ParameterType::Float:
        return CreateMethodInfo(classType, methodName, EventValueType::Of<float>());
    case ParameterType::Int:
        return CreateMethodInfo(classType, methodName, EventValueType::Of<std::int32_t>());
    case ParameterType::Bool:
        return CreateMethodInfo(classType, methodName, EventValueType::Of<bool>());
    case ParameterType::EventDefined:
    case ParameterType::Void:
        break;
    }
    // EventDefined ends here too: this path has no run-time value, so only a method without
    // parameters can be selected.
    return CreateMethodInfo(classType, methodName, std::nullopt);
}

const EventCommand* EventActionBase::CreateMethodInfo(std::string_view classType, std::string_view methodName,
                                                      const std::optional<EventValueType>& argumentType,
                                                      bool includeFormerNames) {
    const EventCommandRegistry& registry = EventCommandRegistry::Instance();
    std::optional<std::string> resolved = registry.ResolveClassName(classType, includeFormerNames);
    // An unknown class gives null without a log entry; only a known class without a fitting method
    // is reported below.
    if (!resolved) return nullptr;
    const EventCommand* command = registry.Find(*resolved, methodName, argumentType);
    if (command == nullptr) {
        // Event data reaches registered commands only; anything else is refused, and said so.
        Log::ErrorFormat("Event method '{0}.{1}' is not a registered event command for this argument.",
                         classType, methodName);
    }
    return command;
}

void EventActionBase::Initialize() {
    method = nullptr;
    // Checked first so that an action without a known class stays inactive and silent. With the
    // Component type and no component set, CreateMethodInfo would log an error before it looked at
    // the class name.
    if (!EventCommandRegistry::Instance().ResolveClassName(classType, true)) return;
    method = CreateMethodInfo(classType, classMethod, parameterType, parameters.get());
    if (method == nullptr) return;

    std::optional<EventValue> argument;
    switch (parameterType) {
    case ParameterType::Component:
        if (parameters && parameters->parametersComponent) {
            argument = EventValue::FromObject(parameters->parametersComponent.get());
        } else {
            Log::ErrorFormat("Event definition error. Event cannot be initialized for method '{0}.{1}'.",
                             classType, classMethod);
        }
        break;
    case ParameterType::String:
        argument = EventValue::From(parameters->stringParameter);
        break;
    case ParameterType::Float:
        argument = EventValue::From(parameters->floatParameter);
        break;
    case ParameterType::Int:
        argument = EventValue::From(parameters->intParameter);
        break;
    case ParameterType::Bool:
        argument = EventValue::From(parameters->boolParameter);
        break;
    case ParameterType::EventDefined:
    case ParameterType::Void:
        break;
    }
    // Widened once here, so that executing only passes the prepared value.
    if (argument) invokeParameters = argument->WidenedTo(method->parameter.kind);
}

void EventActionBase::Invoke() const {
    if (method == nullptr) return;
    // The invoker takes its argument by reference, so a command without a parameter still needs a
    // value to bind to; the wrapper built by Register ignores it.
    static const EventValue none;
    method->invoke(actionComponent.get(), invokeParameters ? *invokeParameters : none);
}

} // namespace Vantrel::Events
