#pragma once
// The visible, loadable part of a car: one template per car model (the game manager's `cars`),
// instantiated under the player car, a ghost car or the garage stand. It knows the car's size and
// chassis height, its wheels (each a CarWheel with its visual wheel), its lights, its exhaust flame, the
// objects shown only for one look choice and the slots of its attachments.
//
// Templates are built with their nose along local +z; `localRot` turns them to their car's nose.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/types/VisualType.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider;
class GameObject;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

class BodyAttachments;
class CarCustomizer;
class CarWheel;

class Body final : public Engine::Component {
public:
    struct Wheel {
        Engine::Ref<Engine::Transform> trans; // the visual wheel
        Engine::Ref<CarWheel> collider;
        Engine::Ref<Engine::ParticleSystem> fire;
        bool Left = false, Right = false, Front = false, Rear = false;
    };
    struct VisualDependent {
        VisualType type = VisualType::BodyColor;
        Engine::Ref<Engine::GameObject> sceneObject;
        int requiredIndex = 0;
    };
    struct ExhaustFire {
        std::vector<Engine::Ref<Engine::ParticleSystem>> particles;
        bool _isPlaying = false;
        float _basicLifetime = 0.04f;

        void SetSize(float size);
        void SetColor(const Engine::Color& color);
        void Play(float size, const Engine::Color& color);
        void Stop();
    };

    static const Engine::Quaternion FrontWheelsRot;
    static const Engine::Quaternion DefWheelsRot;
    static constexpr const char* BrakeIntensity = "_Intensity";

    Engine::Ref<CarCustomizer> customizer;
    // Width, height and length of the body, metres.
    Engine::Vector3 size{1.9f, 1.4f, 4.2f};
    float chassisHeight = 0.3f;
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    // Front left, front right, rear left, rear right; the first two steer on the garage stand.
    std::vector<Wheel> wheels;
    ExhaustFire exhaustFire;
    Engine::Color exhaustFireColor{0.0f, 0.737f, 1.0f, 1.0f};
    std::vector<VisualDependent> visualDependents;
    Engine::Vector3 localPos = Engine::Vector3::zero();
    Engine::Quaternion localRot = Engine::Quaternion::identity();
    Engine::Vector3 localScale = Engine::Vector3::one();
    Engine::Ref<BodyAttachments> attachments;
    std::vector<Engine::Ref<Engine::Transform>> cameraParents;

    // Instantiates the template of car model `id` under `parent`, on `layer`, shadows off. Without a
    // template for the id (or without a game manager) it makes a plain body with four wheels.
    static Body* Load(int id, int layer, Engine::Transform* parent);

    Engine::GameObject* GameObj() const { return _gameObj.get(); }
    Engine::Transform* Trans() const { return _trans.get(); }
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& Renderers() const { return _renderers; }
    Engine::MeshRenderer* BodyRenderer() const { return _bodyRenderer.get(); }
    const std::vector<Engine::Ref<Engine::Light>>& HeadLights() const { return _headLights; }
    bool HeadLightsOn() const;
    float BrakeLightIntensity() const;

    // How many wheels are grounded.
    int GroundedCount() const;
    // The collider under a wheel; null in the air or for an index out of range.
    Engine::Collider* GroundCollider(size_t wheel) const;
    // The mean ground normal under the grounded wheels; the body's up with every wheel in the air.
    Engine::Vector3 GetGroundNormal() const;
    Engine::Vector3 GroundNormal() const { return GetGroundNormal(); }
    // The velocity of the first moving ground under the wheels; zero on still ground.
    Engine::Vector3 GetGroundVelocity() const;
    Engine::Vector3 GroundVelocity() const { return GetGroundVelocity(); }

    void UpdateWheels(bool force);
    void ResetWheels();
    void SetHeadLights(bool active);
    void SetBrakeLights(bool active);
    void SetReflectionProbeUsage(bool on);
    void SetExhaustFireSize(float size);
    void SetExhaustFireColor(const Engine::Color& color);
    void PlayExhaustFire(float size);
    void PlayExhaustFire(float size, const Engine::Color& color);
    void StopExhaustFire();
    void PlayWheelFires();
    void StopWheelFires();
    void SetWaterEffect(bool active);
    // Runs once; Load and the body's own wake call it.
    void Init();
    // Each look dependent shown exactly when the look chooses its index.
    void ApplyVisualDependents();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void MakeWheels();

    Engine::Ref<Engine::GameObject> _gameObj;
    Engine::Ref<Engine::Transform> _trans;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;
    Engine::Ref<Engine::MeshRenderer> _bodyRenderer;
    std::vector<std::shared_ptr<Engine::Material>> _bodyMaterials;
    std::vector<Engine::Ref<Engine::Light>> _headLights;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _waterEffects;
    bool _subscribed = false;
};

} // namespace Game
