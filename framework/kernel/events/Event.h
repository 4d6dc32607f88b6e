#pragma once

#include "framework/kernel/events/EventAction.h"
#include "framework/kernel/events/EventBase.h"

#include <utility>
#include <vector>

namespace Vantrel::Events {

// A list of designer-configured calls that a component runs when its moment comes (a click, a show,
// a value change): Event<> passes fixed arguments only, Event<T> also the T it is given. The owner
// calls Initialize once, then Execute; an event never initialized calls nothing. An error of a
// command ends the run at that action and reaches the caller.
template <class T = void> class Event;

template <> class Event<void> : public EventBase<EventAction<>> {
public:
    void Execute() const {
        for (const EventAction<>& action : actions)
            action.Execute();
    }
};

template <class T> class Event : public Event<> {
public:
    // Typed copies of `actions`, rebuilt by Initialize; the plain actions stay uninitialized.
    std::vector<EventAction<T>> genericActions;

    void Initialize() override {
        genericActions.clear();
        genericActions.reserve(actions.size());
        for (const EventAction<>& action : actions) {
            genericActions.emplace_back(action);
            genericActions.back().Initialize();
        }
    }

    void Execute(T parameter) {
        for (EventAction<T>& action : genericActions)
            action.Execute(parameter);
    }
    using Event<>::Execute;
};

} // namespace Vantrel::Events
