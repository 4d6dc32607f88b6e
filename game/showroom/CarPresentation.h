#pragma once
// The garage stage: the lit stand of the "CarStand" scene with its own camera, which renders the
// player's car into a picture that the car screens show (through CarPreview). While no picture holds
// it, the stand shows the body of the car in use, as the main menu sees it behind its buttons. While
// held, the stage parks the player's race car on the stand, turns it by the drags across the picture
// (with a little momentum after the finger is lifted) and counts a press without a drag as a tap on the
// car.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/types/VisualType.h"

#include <limits>
#include <memory>

namespace Engine {
class Camera;
class PostProcessLayer;
class RenderTexture;
class Transform;
} // namespace Engine

namespace Game {

class Body;
class PlayerCar;
struct CarModel;
enum class CarStatusSource;

class CarPresentation final : public Engine::Component {
public:
    // How far a press may wander, in canvas units, and still count as a tap.
    static constexpr float TapDistance = 10.0f;

    Engine::Ref<Engine::Camera> carCamera;
    Engine::Ref<Engine::PostProcessLayer> postProcessLayer;
    int antiAliasing = 2; // samples of the picture
    // The stand's car spot: where the stand shows the car in use while the stage is free, and the
    // stage pose of the player's car while it is held (the car's own pose at start when not set).
    Engine::Ref<Engine::Transform> standCar;

    // The stage of the loaded scenes (set when it starts; looked up among inactive objects before).
    static CarPresentation* Instance();

    // Prepares the stage and returns its picture; the same picture while it is held.
    std::shared_ptr<Engine::RenderTexture> Setup();
    // Gives the picture back to the pool and puts the stage to rest: the stand shows the car in use.
    void Release();
    void StartControl();
    void StopControl();
    // Holds the car at the yaw from which a look of that kind is best seen; Reset goes back to free
    // turning.
    void SetPreviewAngle(VisualType type);
    void ResetPreviewAngle() { _previewAngle = std::numeric_limits<float>::infinity(); }
    static float PreviewAngle(VisualType type);
    // The pointer in local units of the UI's root rectangle (the full preview's stage reads it too).
    static Engine::Vector2 GetTouchPosition();
    void OnQualityLevelChanged();

    // State, for the screens and the checks.
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return _renderTexture; }
    bool Held() const { return _renderTexture != nullptr; }
    float HeldAngle() const { return _previewAngle; }
    bool Dragging() const { return _control; }
    bool CameraMoved() const { return _cameraMoved; }
    float TurnRate() const { return _angle; }
    const Engine::Vector3& StagePosition() const { return _carPosition; }
    // The body the stand shows while the stage is free; null while it is held.
    Body* StandBody() const { return _standBody.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCarStatusChange(const CarModel& car, int amount, CarStatusSource source);
    // The stand's own body of the car in use, shown while no picture holds the stage.
    void ShowStandCar();

    Engine::Ref<PlayerCar> _car;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    Engine::Vector3 _carPosition;
    Engine::Quaternion _carRotation;
    Engine::Vector3 _carScale{1, 1, 1};
    Engine::Vector2 _startPos;
    Engine::Vector2 _currentPos;
    Engine::Vector2 _prevPos;
    float _angle = 0.0f;
    float _velocity = 0.0f;
    float _directionSign = -1.0f;
    bool _control = false;
    bool _cameraMoved = false;
    float _previewAngle = std::numeric_limits<float>::infinity();
    Engine::Ref<Body> _standBody;
    int _standId = -1;
    bool _started = false;
    static inline Engine::Ref<CarPresentation> s_instance;
};

} // namespace Game
