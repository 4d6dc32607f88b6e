#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game {

// Base of components that react when remote parameters may have changed (Services::OnParametersUpdate).
class Configurable : public Engine::Component {
public:
    // Raised when the remote parameters change (by the start-up services).
    static inline Engine::Event<> OnParametersUpdate;

    // Called by the subclass when it is ready: Initialize(), then UpdateParameters at every announcement.
    void InternalInit();

protected:
    virtual void UpdateParameters() = 0;
    virtual void Initialize() {}

    void OnDestroy() override;
};

} // namespace Game
