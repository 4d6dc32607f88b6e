#pragma once
// A scene's sky, sun, ambient light and fog, made the world's render settings while the scene's object
// is active (a map scene's settings apply from the moment its race shows it).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <memory>

namespace Game {

class SceneLighting final : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> skybox;
    Engine::Ref<Engine::Light> sun;
    Engine::Color ambientLight{0.45f, 0.47f, 0.5f, 1.0f};
    bool fog = false;
    Engine::Color fogColor{0.7f, 0.78f, 0.86f, 1.0f};
    int fogMode = 1; // 1 linear, 2 exponential, 3 exponential squared
    float fogStartDistance = 150.0f;
    float fogEndDistance = 600.0f;
    float fogDensity = 0.01f;

    void Apply() const;

protected:
    void OnEnable() override { Apply(); }
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
