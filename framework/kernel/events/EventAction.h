#pragma once

#include "framework/kernel/events/EventActionBase.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Events {

// An action of an event list: EventAction<> for the untyped event, EventAction<T> for an event that
// supplies a T at run time.
template <class T = void> class EventAction;

template <> class EventAction<void> : public EventActionBase {
public:
    void Execute() const { Invoke(); }
};

template <class T> class EventAction : public EventActionBase {
public:
    EventAction() = default;
    // Copies the editor fields of a plain action; the fixed argument values are shared.
    explicit EventAction(const EventAction<>& action) {
        actionType = action.actionType;
        classType = action.classType;
        classMethod = action.classMethod;
        parameterType = action.parameterType;
        actionComponent = action.actionComponent;
        parameters = action.parameters;
    }

    void Initialize() override {
        if (parameterType != ParameterType::EventDefined) {
            EventActionBase::Initialize();
            return;
        }
        method = nullptr;
        // The run-time argument path knows classes by their current names only.
        if (!EventCommandRegistry::Instance().ResolveClassName(classType, false)) {
            Log::Warning("Undefined action");
            return;
        }
        invokeParameters = EventValue();
        method = CreateMethodInfo(classType, classMethod, EventValueType::Of<T>(), false);
    }

    // Passes the run-time value when the action takes it; otherwise the fixed argument.
    void Execute(T parameter) {
        if (method == nullptr) return;
        if (parameterType == ParameterType::EventDefined)
            invokeParameters = EventValue::From(std::move(parameter)).WidenedTo(method->parameter.kind);
        Invoke();
    }
};

} // namespace Vantrel::Events
