#pragma once
// The full car preview's 3D stage in the "CarStand" scene: a platform with its own camera rig, camera
// and light, rendered into a picture that the preview window shows. The rig circles the car slowly
// until the player first drags across the picture; a drag turns it by the finger's travel, and after
// one the rig rests when the finger is lifted.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace Engine {
class Animation;
class Camera;
class GameObject;
class Light;
class PostProcessLayer;
class RenderTexture;
class Transform;
} // namespace Engine

namespace Game {

class Body;

class FullCarPresentation final : public Engine::Component {
public:
    // The idle turn rate of a new display, degrees per second (the rig turns the negative way).
    static constexpr float IdleTurnRate = 10.0f;
    // How far above the stage the body is put down, world units.
    static constexpr float DropHeight = 0.5f;

    Engine::Ref<Engine::Transform> cameraHolder; // the rig the drags turn
    Engine::Ref<Engine::Camera> carCamera;
    Engine::Ref<Engine::Light> cameraLight;
    Engine::Ref<Engine::PostProcessLayer> postProcessLayer;
    Engine::Ref<Engine::GameObject> platform;
    Engine::Ref<Engine::Animation> platformAnimation;
    int antiAliasing = 2; // samples of the picture

    // The stage of the loaded scenes, found on first use (inactive ones included) and kept.
    static FullCarPresentation* Instance();

    // Displays the body and returns the stage's picture; the held picture, car untouched, while one is held.
    std::shared_ptr<Engine::RenderTexture> Setup(Body* car);
    // Destroys the picture and ends the display; nothing without a picture.
    void Release();
    void DisplayCar(Body* car);
    void EndDisplay();
    void StartControl();
    void StopControl();
    void OnQualityLevelChanged();

    // State, for the window and the checks.
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return _renderTexture; }
    Body* Car() const { return _car.get(); }
    bool Dragging() const { return _control; }
    float TurnRate() const { return _angle; }

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Body> _car;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    Engine::Vector2 _startPos;
    Engine::Vector2 _currentPos;
    Engine::Vector2 _prevPos;
    float _angle = -IdleTurnRate;
    float _velocity = IdleTurnRate;
    bool _control = false;
    bool _subscribed = false;
    static inline Engine::Ref<FullCarPresentation> s_instance;
};

} // namespace Game
