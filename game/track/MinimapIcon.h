#pragma once
// A minimap icon: its renderer takes no light-probe lighting.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace Game {

class MinimapIcon final : public Engine::Component {
public:
    Engine::Ref<Engine::Renderer> renderer;

protected:
    void Awake() override {
        if (renderer) renderer->SetLightProbeUsage(Engine::LightProbeUsage::Off);
    }
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
