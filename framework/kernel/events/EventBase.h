#pragma once

#include <vector>

namespace Vantrel::Events {

// A designer-set list of actions, run in list order.
template <class A> class EventBase {
public:
    std::vector<A> actions;

    virtual ~EventBase() = default;

    virtual void Initialize() {
        for (A& action : actions)
            action.Initialize();
    }
};

} // namespace Vantrel::Events
