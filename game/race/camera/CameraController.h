#pragma once
// The race camera: one component in the race scene that owns the gameplay camera and the minimap
// camera. After all per-frame updates it places and aims its own transform (the gameplay camera sits
// on it or below it) for the current CameraType and sets the field of view. Around that it plays the
// intro flights at countdown start, drives the speed lines, fades a full-screen dimmer, widens the
// view on boosts and narrows it in drifts, switches the post-processing volumes and gives the minimap
// camera its texture.
#include "engine/core/Component.h"
#include "game/core/CameraType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class ParticleSystem;
class PostProcessLayer;
class PostProcessProfile;
class PostProcessVolume;
class RenderTexture;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Game {

class CinematicSetup;
class PlayerCar;

// The race camera's behaviour.
class CameraController final : public Engine::Component {
public:
    // The minimap camera's texture: pixels a side.
    static constexpr int MinimapSize = 250;

    Engine::Ref<Engine::Camera> gameCamera;
    Engine::Ref<Engine::Camera> minimapCamera;
    CameraType cameraType = CameraType::Gameplay;
    Engine::Vector3 portraitOffset{0.0f, 5.0f, -6.0f};
    Engine::Vector3 landscapeOffset{0.0f, 2.5f, -6.0f};
    Engine::Vector3 worldUp = Engine::Vector3::up();
    float rotationSmoothing = 6.0f; // per second
    float slipAngleDelta = 30.0f;   // degrees a full drift swings the chase direction
    Engine::Ref<Engine::PostProcessLayer> postProcessLayer;
    Engine::Ref<Engine::PostProcessVolume> postProcessVolume;
    Engine::Ref<Engine::PostProcessVolume> underwaterVolume;
    Engine::Ref<Engine::PostProcessVolume> boostingVolume;
    Engine::Ref<Engine::SpriteRenderer> dimmer;
    float warpMaxSpeed = 150.0f; // km/h at which the speed share of the speed lines is full
    Engine::Ref<Engine::ParticleSystem> warpEffect;
    Engine::Vector3 defaultTargetPos{0.0f, 0.0f, -2.0f};
    float targetTransfer = 1.0f;
    float targetSmoothing = 3.0f;
    Engine::Vector3 jumpOffset{0.0f, 0.0f, -2.0f};
    float ascendingJumpSmoothing = 0.5f;
    float descendingJumpSmoothing = 20.0f;
    float portraitFov = 120.0f;
    float landscapeFov = 80.0f;
    float ascendingFovSmoothing = 8.0f;
    float descendingFovSmoothing = 5.0f;
    float roadSideFovFactor = 2.0f; // degrees removed per metre of distance
    float slipFovOffset = -8.0f;
    float normalNitroFovOffset = 18.0f;
    float fullNitroFovOffset = 24.0f;
    float boosterFovOffset = 24.0f;
    // Intro flights used when the map has none.
    std::vector<Engine::Ref<CinematicSetup>> cinematicSetups;

    // The scene's controller, looked up while none is cached; null when the scene has none.
    static CameraController* Instance();
    static Engine::Transform* Trans();
    static Engine::Camera* GameCamera();
    static Engine::Camera* MinimapCamera();

    const Engine::Vector3& PositionOffset() const { return _positionOffset; }
    void SetPositionOffset(const Engine::Vector3& offset) { _positionOffset = offset; }
    bool LookingAtCustomPos() const { return static_cast<bool>(_lookingTrans); }
    // Static turns towards `trans`; null clears it.
    void LookAt(Engine::Transform* trans);
    // The offset of the current orientation.
    void ResetOffset();
    // Snaps the camera for the current type and clears the transient effects.
    void ResetCamera();
    // The main volume's profile; null restores the one it had at creation.
    void SetPostProcess(std::shared_ptr<Engine::PostProcessProfile> profile);
    void TogglePostProcess();
    bool IsPostProcessEnabled() const;
    void SetUnderwater(bool underwater);
    bool Underwater() const;
    // Fades from opaque black to clear over a third of a second of real time.
    void Dim();
    // Fades to black of `alpha`, the dimmer drawn at sorting order `order`.
    void ShowMask(float alpha, int order);
    void HideMask();

    // Puts the camera under `parent` at its origin (null: free where it is).
    void SetParent(Engine::Transform* parent);
    Engine::Transform* Parent() const;
    void SetLocalPosition(const Engine::Vector3& position);

    // What the camera works with now.
    float DefaultFov() const { return _defaultFov; }
    float SlipFov() const { return _slipFov; }
    float BoostingFov() const { return _boostingFov; }
    const Engine::Vector3& JumpOffset() const { return _jumpOffset; }
    const Engine::Vector3& CurrentDir() const { return _currentDir; }
    const Engine::Vector3& CurrentUp() const { return _currentUp; }
    CinematicSetup* CurrentSetup() const { return _currentSetup.get(); }
    int CinematicIndex() const { return _cinematicIndex; }
    const std::shared_ptr<Engine::RenderTexture>& MinimapTexture() const { return _minimapTexture; }
    bool Portrait() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnCarReset();
    void OnCarBoost();
    void OnCountdownStarted();
    void OnGameOver();
    void OnOrientationChange();
    void OnQualityLevelChanged();

    void UpdateCinematic();
    void UpdateGameplay(float dt);
    void UpdateFollowing(float dt);
    void UpdateStatic(float dt);
    void UpdateRoadSide(float dt);
    // Keeps what stands between the gameplay camera and the car out of its picture while it follows
    // the car; nothing is left out otherwise.
    void UpdateSightLine(bool following);
    void InitializeCinematic();
    void SetFov(float fov);
    float Fov() const;
    void SetWarpRate(float rate);
    Engine::Transform* CarTarget() const;
    Engine::Routine BoostMove();
    Engine::Routine DimCoroutine(Engine::Color from, Engine::Color to);
    void StartDim(const Engine::Color& from, const Engine::Color& to);

    static inline Engine::Ref<CameraController> _instance;
    static inline std::shared_ptr<Engine::PostProcessProfile> _postProcessProfile;

    Engine::Ref<PlayerCar> _car;
    float _defaultFov = 120.0f;
    float _slipFov = 0.0f;
    float _boostingFov = 0.0f;
    Engine::Vector3 _currentDir = Engine::Vector3::forward();
    Engine::Vector3 _currentUp = Engine::Vector3::up();
    Engine::Vector3 _jumpOffset = Engine::Vector3::zero();
    Engine::Ref<Engine::Transform> _lookingTrans;
    Engine::Routine _dimCoroutine;
    int _cinematicIndex = 0;
    float _cinematicStartTime = 0.0f;
    Engine::Ref<CinematicSetup> _currentSetup;
    std::vector<Engine::Ref<CinematicSetup>> _cinematicSetups;
    Engine::Vector3 _positionOffset{0.0f, 5.0f, -6.0f};
    std::shared_ptr<Engine::RenderTexture> _minimapTexture;
    bool _subscribed = false;
};

} // namespace Game
