#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
}

namespace Game {

// The sky, ambient light and fog of a scene, applied to the render settings when the scene's object
// wakes, so that a scene file can carry its own look.
class SceneEnvironment final : public Engine::Component {
public:
    // The sky's shader; empty: no sky.
    std::string skyboxShader = "Engine/Skybox";
    // The scene's own sky material (one the scene's dressing also changes); when set, used in place of
    // a new material of `skyboxShader`.
    std::shared_ptr<Engine::Material> skybox;
    Engine::Color ambientLight{0.35f, 0.38f, 0.45f, 1.0f};
    bool fog = true;
    Engine::Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 120.0f;

protected:
    void Awake() override;
};

} // namespace Game
