#pragma once

#include "engine/core/Object.h"
#include "framework/kernel/events/ActionType.h"
#include "framework/kernel/events/EventActionParameters.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/events/EventValue.h"
#include "framework/kernel/events/ParameterType.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Events {

// One designer-configured call: a registered event command named by class and method, the object it
// is called on, and the argument it passes. The command is looked up once, by Initialize; executing
// calls what was found with the prepared argument.
class EventActionBase {
public:
    ActionType actionType = ActionType::Instance;
    std::string classType;
    std::string classMethod;
    ParameterType parameterType = ParameterType::EventDefined;
    ::Engine::Ref<::Engine::Object> actionComponent;
    // Shared with the typed copies made of this action.
    std::shared_ptr<EventActionParameters> parameters = std::make_shared<EventActionParameters>();

    virtual ~EventActionBase() = default;

    // Resolves the command and prepares the fixed argument.
    virtual void Initialize();

    // The command a class and method name select for the argument of `parameterType`.
    static const EventCommand* CreateMethodInfo(std::string_view classType, std::string_view methodName,
                                                ParameterType parameterType,
                                                const EventActionParameters* parametersObject);
    // The command for an explicit argument type (none: a method without parameters).
    static const EventCommand* CreateMethodInfo(std::string_view classType, std::string_view methodName,
                                                const std::optional<EventValueType>& argumentType,
                                                bool includeFormerNames = true);

    const EventCommand* Method() const { return method; }

protected:
    // Calls the resolved command, if any; an error of the command reaches the caller.
    void Invoke() const;

    const EventCommand* method = nullptr;
    // The argument passed to the call; none for a method without parameters.
    std::optional<EventValue> invokeParameters;
};

} // namespace Vantrel::Events
