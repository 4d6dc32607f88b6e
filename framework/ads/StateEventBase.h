#pragma once

#include "framework/ads/IAdState.h"

#include <memory>

namespace Vantrel::Advertisements {

namespace Configuration {
class AdvertisementsConfigNode;
}

// The state holder that providers derive from: they report each state through SetState.
class StateEventBase : public virtual IAdState {
public:
    AdState State() const override { return _state; }
    AdStateCallback StateChanged() const override { return _stateChanged; }
    void SetStateChanged(AdStateCallback value) override { _stateChanged = std::move(value); }

    // Stores the state, then tells every listener, also for a repeated state. A listener that throws
    // is logged and the listeners after it still run; no exception reaches the caller.
    void SetState(AdState newState);
    // Stores a state without telling the listeners (logged).
    void SetStateWithoutNotify(AdState newState);

protected:
    StateEventBase() = default;

    // Stores the value, then calls the listeners with it; no log, exceptions pass through.
    void SetStateAndNotify(AdState value);

private:
    static std::shared_ptr<Configuration::AdvertisementsConfigNode> ConfigNode();

    AdStateCallback _stateChanged;
    AdState _state = AdState::PreInitialization;
};

} // namespace Vantrel::Advertisements
