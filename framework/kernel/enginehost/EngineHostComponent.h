#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vantrel {

// The one persistent component of the engine-host service: it turns its engine callbacks into events
// and drains the main-thread queue after each frame's update event.
class EngineHostComponent final : public ::Engine::Component {
public:
    ::Engine::Event<> UpdateEvent;
    ::Engine::Event<> LateUpdateEvent;
    ::Engine::Event<bool> ApplicationPauseEvent;
    ::Engine::Event<bool> ApplicationFocusEvent;
    ::Engine::Event<> ApplicationQuitEvent;
    ::Engine::Event<> DisableEvent;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;
};

} // namespace Vantrel
