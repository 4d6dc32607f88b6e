#include "framework/kernel/events/EventParameterComponent.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/events/Event.h"

namespace Vantrel::Events {

ENGINE_REFLECT_ENUM(ActionType, "Vantrel.Events.ActionType", VALUE(Static), VALUE(Instance));
ENGINE_REFLECT_ENUM(ParameterType, "Vantrel.Events.ParameterType", VALUE(EventDefined), VALUE(Void),
                    VALUE(Component), VALUE(String), VALUE(Float), VALUE(Int), VALUE(Bool));
ENGINE_REFLECT_BASES(EventParameterComponent, "Vantrel.Events.EventParameterComponent",
                     BASES(::Engine::Component), FIELD(eventHost));
ENGINE_REFLECT(EventActionParameters, "Vantrel.Events.EventActionParameters", FIELD(parametersComponent),
               FIELD(stringParameter), FIELD(floatParameter), FIELD(intParameter), FIELD(boolParameter));

using PlainEventAction = EventAction<>;
ENGINE_REFLECT(PlainEventAction, "Vantrel.Events.EventAction", FIELD(actionType), FIELD(classType),
               FIELD(classMethod), FIELD(parameterType), FIELD(actionComponent), FIELD(parameters));
using PlainEvent = Event<>;
ENGINE_REFLECT(PlainEvent, "Vantrel.Events.Event", FIELD(actions));

} // namespace Vantrel::Events
