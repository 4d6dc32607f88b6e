/*
 * Describes the event types to the reflection system: enum values, fields, bases and, for the
 * typed events, the generic argument. The aliases give the template instances plain names to
 * register under.
 */
#include "framework/kernel/events/EventParameterComponent.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/events/Event.h"

#include <string>

namespace Vantrel::Events {

ENGINE_REFLECT_ENUM(ActionType, "Vantrel.Events.ActionType", VALUE(Static), VALUE(Instance));
ENGINE_REFLECT_ENUM(ParameterType, "Vantrel.Events.ParameterType", VALUE(EventDefined), VALUE(Void),
                    VALUE(Component), VALUE(String), VALUE(Float), VALUE(Int), VALUE(Bool));
ENGINE_REFLECT_BASES(EventParameterComponent, "Vantrel.Events.EventParameterComponent",
                     BASES(::Engine::Component), FIELD(eventHost));
ENGINE_REFLECT(EventActionParameters, "Vantrel.Events.EventActionParameters", FIELD(parametersComponent),
               FIELD(stringParameter), FIELD(floatParameter), FIELD(intParameter), FIELD(boolParameter));

using PlainEventAction = EventAction<>;
// The resolved command and the prepared argument are not listed, so an action filled from these
// fields does nothing until Initialize has run.
ENGINE_REFLECT(PlainEventAction, "Vantrel.Events.EventAction", FIELD(actionType), FIELD(classType),
               FIELD(classMethod), FIELD(parameterType), FIELD(actionComponent), FIELD(parameters));
using PlainEvent = Event<>;
ENGINE_REFLECT(PlainEvent, "Vantrel.Events.Event", FIELD(actions));
// The typed lists keep their designer actions in the plain list they derive from; the typed copies are
// rebuilt by Initialize and never stored.
using SingleEvent = Event<float>;
// The typed events share one full name and differ only in their generic argument, so the name
// alone does not tell them apart. Their actions come from the PlainEvent base.
ENGINE_REFLECT_BASES(SingleEvent, "Vantrel.Events.Event`1", BASES(PlainEvent), GENERIC_ARGS(float));
using BooleanEvent = Event<bool>;
ENGINE_REFLECT_BASES(BooleanEvent, "Vantrel.Events.Event`1", BASES(PlainEvent), GENERIC_ARGS(bool));
using StringEvent = Event<std::string>;
ENGINE_REFLECT_BASES(StringEvent, "Vantrel.Events.Event`1", BASES(PlainEvent), GENERIC_ARGS(std::string));

} // namespace Vantrel::Events
