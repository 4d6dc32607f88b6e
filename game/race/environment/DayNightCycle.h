#pragma once
// Turns the map's day look into its storm look once activated: the sky, the main light, the fog, the
// reflections and the water blend towards `final`, and near the end of the blend rain falls around the
// camera and lightning strikes in the distance. Every countdown start brings the day look back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/race/environment/Particle.h"

#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
class Light;
class Material;
class Transform;
} // namespace Engine

namespace Game {

class PlayerCar;

class DayNightCycle final : public Engine::Component {
public:
    static constexpr std::string_view Blend = "_Blend";
    static constexpr std::string_view Exposure = "_Exposure";
    static constexpr std::string_view Water1 = "_DepthGradientShallow";
    static constexpr std::string_view Water2 = "_DepthGradientDeep";
    static constexpr std::string_view Rain = "RainEffect";

    // The look at full blend.
    struct Config {
        Engine::Color color = Engine::Color::white(); // the light and the fog
        float intensity = 1.0f;                       // reflections and water colours
        float exposure = 1.0f;                        // the sky
        float lightning = 1.0f;                       // highest sky exposure and light intensity of a flash
    };
    // A scene object with its transform.
    struct BaseObject {
        BaseObject() = default;
        explicit BaseObject(Engine::GameObject* object);
        Engine::Ref<Engine::GameObject> sceneObject;
        Engine::Ref<Engine::Transform> transform;
    };

    Config final;
    Engine::Ref<Engine::GameObject> lightning; // the bolt, off between strikes
    std::shared_ptr<Engine::Material> skybox;  // "_Blend" 0 day, 1 storm; "_Exposure"
    std::shared_ptr<Engine::Material> water;   // the two depth-gradient colours
    Engine::Ref<Engine::Light> light;          // the map's main light
    Engine::Color daylight = Engine::Color::white();
    Engine::Color water1 = Engine::Color::white();
    Engine::Color water2 = Engine::Color::white();
    Engine::Color fog = Engine::Color::white();
    float speed = 0.1f; // blend progress per second

    // Activating an inactive cycle logs it.
    void SetActive(bool active);
    bool Active() const { return _active; }
    float BlendValue() const { return _blend; }
    static PlayerCar* Car();
    // The day look; the cycle keeps its active flag.
    void Restore();
    const Particle& RainEffect() const { return _rain; }
    float LightningTick() const { return _lightningTick; }
    float LightningInterval() const { return _lightningInterval; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Storm(float m);
    void Tell(std::string_view what) const;

    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::Transform> _cameraTransform;
    Particle _rain;
    BaseObject _lightning;
    Engine::Vector3 _lightningOffset;
    float _blend = 0.0f;
    float _lightningTick = 0.0f;
    float _lightningInterval = 0.0f;
    bool _active = false;
    bool _storming = false; // the storm phase has begun since the last restore (logged once)
    bool _subscribed = false;
};

} // namespace Game
