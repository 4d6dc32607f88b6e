#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vantrel {

// Reports when the object it sits on is enabled, disabled or destroyed, for code that runs elsewhere
// (a routine on a persistent host object) but must follow that object's life.
class ComponentWatcher final : public Engine::Component {
public:
    Engine::Event<> Enabled;
    Engine::Event<> Disabled;
    Engine::Event<> Destroyed;

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override { Enabled.Invoke(); }
    void OnDisable() override { Disabled.Invoke(); }
    void OnDestroy() override { Destroyed.Invoke(); }
};

} // namespace Vantrel
