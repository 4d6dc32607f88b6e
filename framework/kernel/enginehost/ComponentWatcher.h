#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vantrel {

// Reports the destruction, enabling and disabling of the object it is attached to.
class ComponentWatcher final : public ::Engine::Component {
public:
    ::Engine::Event<> Destroyed;
    ::Engine::Event<> Enabled;
    ::Engine::Event<> Disabled;

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnDestroy() override { Destroyed.Invoke(); }
    void OnEnable() override { Enabled.Invoke(); }
    void OnDisable() override { Disabled.Invoke(); }
};

} // namespace Vantrel
