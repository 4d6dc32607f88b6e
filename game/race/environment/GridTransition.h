#pragma once
// The map builds up at the start of each race: the listed materials' "_CullDistance" grows from 0 by 30 per
// real second while the sky exposure and the scene light's shadows fade in over `duration`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Light;
class Material;
} // namespace Engine

namespace Game {

class GridTransition final : public Engine::Component {
public:
    static constexpr std::string_view Exposure = "_Exposure";
    static constexpr std::string_view CullDistance = "_CullDistance";
    static constexpr float GrowthPerSecond = 30.0f;
    static constexpr float FullCullDistance = 10000.0f;

    std::vector<std::shared_ptr<Engine::Material>> materials;
    float duration = 3.0f;

    void OnCountdownStart();
    void OnGameOver();
    // Ends the reveal with the whole map in view.
    void FinalizeMaterials();
    Engine::Light* SceneLight() const { return _light.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float _startTime = 0.0f;
    Engine::Ref<Engine::Light> _light;
    std::shared_ptr<Engine::Material> _skyBox;
    bool _subscribed = false;
};

} // namespace Game
