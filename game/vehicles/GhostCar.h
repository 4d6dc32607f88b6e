#pragma once
// A see-through opponent that replays a recorded run: its body faded by distance and at the start, its
// wheels, tyre smoke, skid marks and nitro flame, a floating name and position label, lap counting on
// the track's volumes and a rubber band that changes its playback rate by where it is against the
// player car.
// Ghost cars are pooled for the process: the game modes ask for car 0, 1, 2 ... and give each a run.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/vehicles/GhostBase.h"
#include "game/vehicles/IRaceCar.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Collider;
class GameObject;
class Material;
class ParticleSystem;
class Shader;
class TextMesh;
class Transform;
} // namespace Engine

namespace Game {

class ActionTrigger;

class Body;
class RaceGhost;

// Rubber-band sections over a recorded run: playback rates for a ghost ahead of, beside and behind the
// player car, by the fraction of the run played (0 start, 1 end).
struct DynamicSpeedConfig {
    struct Params {
        float startThreshold = 0.0f;
        float endThreshold = 1.0f;
        float aheadSpeedFactor = 1.0f;
        float besideSpeedFactor = 1.0f;
        float behindSpeedFactor = 1.0f;

        Params() = default;
        Params(float ahead, float beside, float behind)
            : aheadSpeedFactor(ahead), besideSpeedFactor(beside), behindSpeedFactor(behind) {}
        Params(float start, float end, float ahead, float beside, float behind)
            : startThreshold(start), endThreshold(end), aheadSpeedFactor(ahead), besideSpeedFactor(beside),
              behindSpeedFactor(behind) {}
    };

    std::vector<Params> sections;

    // The first section with startThreshold < progress <= endThreshold; the rates 1, 1, 1 when none.
    Params GetParams(float progress) const;
    // A copy whose three rates are multiplied by `difficulty`.
    DynamicSpeedConfig ScaleDifficulty(float difficulty) const;

private:
    Params _defaultParams{0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

// A see-through shader pair: bodies drawn with `from` are drawn with `to` on a ghost.
struct ShaderReplacement {
    std::string from;
    std::string to;
};

class GhostCar final : public GhostBase, public IRaceCar {
public:
    // The track volumes a ghost counts laps by.
    enum class TriggerType { Checkpoint = 0, TrackEnd = 1, Suture = 2, Reset = 3, Cancel = 4 };

    // ---- set in the template ----------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> holder;       // parent of the body; shown and hidden with the ghost
    Engine::Ref<Engine::GameObject> minimapIcon;  // shown and hidden with the ghost
    Engine::Ref<Engine::GameObject> infoObj;      // the floating label
    Engine::Ref<Engine::Transform> infoTrans;     // the label's root, turned toward the camera
    Engine::Ref<Engine::Transform> posTrans;
    Engine::Ref<Engine::Transform> posShadowTrans;
    Engine::Ref<Engine::TextMesh> posMesh;
    Engine::Ref<Engine::TextMesh> posShadowMesh;
    Engine::Ref<Engine::TextMesh> nameMesh;
    Engine::Ref<Engine::ParticleSystem> smokeFront;
    Engine::Ref<Engine::ParticleSystem> smokeRear;
    float maxSmokeEmission = 1000.0f;
    // Materials of this shader fade through their colour alpha, the others through "_Fade".
    std::string standardShader = "Engine/Lit";
    std::vector<ShaderReplacement> shaderReplacements;

    // ---- the pool ---------------------------------------------------------------------------------
    // Ghost car `i`; the pool first grows to i + 1 cars, made from the game manager's ghost car
    // template. Null without a template or for a negative index.
    static GhostCar* GetInstance(int i);
    // The first active ghost car whose transform is `trans` or one of its parents; null when none.
    static GhostCar* GetInstance(const Engine::Transform* trans);
    // The ghost cars holding a run, in the order they took it.
    static std::vector<GhostCar*>& ActiveCars();
    static const std::vector<GhostCar*>& GetActiveInstances() { return ActiveCars(); }
    // Every ghost car made so far that still exists, in creation order.
    static std::vector<GhostCar*> PoolCars();

    // ---- the run ----------------------------------------------------------------------------------
    void SetGhost(std::shared_ptr<RaceGhost> ghost);
    void SetRealtimeGhost(std::shared_ptr<RaceGhost> ghost, float smoothing, float timeOffset);
    void SetGhostTime(float time);
    void SetSpeedConfig(std::shared_ptr<const DynamicSpeedConfig> config);
    void SetAutoDynamic(bool on);
    void SetConstantSpeed(float speed);
    void ClearGhost();
    void SetVisible(bool visible);

    // This ghost's progress mark minus the player car's; positive when the ghost is ahead.
    int ProgressOffset() const;
    // A rubber-band mode is set.
    bool Dynamic() const;
    // The rubber band's profile (none without one) and whether it follows the player car by itself.
    const std::shared_ptr<const DynamicSpeedConfig>& SpeedConfig() const { return _speedConfig; }
    bool AutoDynamic() const { return _autoDynamic; }
    Engine::Vector3 Velocity() const { return velocity; }
    float CurrentFade() const { return _fade; }
    float SignedSlipAngle() const { return _signedSlipAngle; }
    bool NitroInUse() const { return _nitroInuse; }
    Engine::Vector3 HidingPos() const { return _hidingPos; }
    // Waiting at its hiding point: from countdown start until it first fades in, and while it is
    // hidden near the player at the start. A parked ghost is not where its run is.
    bool Parked() const { return _parked; }

    // A track volume of `type` was entered by `source`; ignored in the menu and for colliders that are
    // not this car's.
    void OnActionTrigger(TriggerType type, Engine::Collider* source);
    // The handler of the track's action volumes.
    void ActionTriggerEnter(ActionTrigger* trigger, Engine::Collider* source);

    // ---- IRaceCar ---------------------------------------------------------------------------------
    Engine::Transform* Trans() override;
    int ModelId() const override { return _modelId; }
    Body* CurrentBody() const override;
    float RaceTime() const override;
    int ProgressIndex() const override { return _progressIndex; }
    void SetProgressIndex(int index) override { _progressIndex = index; }
    int Laps() const override { return _laps; }
    int RacePosition() const override { return _racePosition; }
    void SetRacePosition(int position) override { _racePosition = position; }
    bool CheckpointReached() const override { return _checkpointReached; }
    void SetCheckpointReached(bool reached) override { _checkpointReached = reached; }
    bool SutureReached() const override { return _sutureReached; }
    void SetSutureReached(bool reached) override { _sutureReached = reached; }
    bool FinishLineReached() const override { return _finishLineReached; }
    const std::shared_ptr<RaceGhost>& Ghost() const override { return _ghost; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCountdownStart() override;
    void OnRaceEnd() override;
    void OnGameOver() override;
    void OnPostGameOver() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    friend struct GhostCarTestAccess;

    void TakeRun(std::shared_ptr<RaceGhost> ghost);
    void GhostUpdate();
    void UpdateTimeScale();
    void UpdateWheels();
    void UpdateInfo();
    void SetAlpha(float alpha);
    void SetNitro(bool active);
    void SetSmokeEmission(float emission);
    void SetupCar(int carId);
    void SetupMaterials();
    void SetNameText(const std::string& name);
    bool Owns(const Engine::Collider* collider) const;

    int _modelId = -1;
    Engine::Ref<Body> _currentBody;
    std::shared_ptr<RaceGhost> _ghost;
    int _progressIndex = -1;
    int _laps = 1;
    int _racePosition = 0;
    bool _checkpointReached = false;
    bool _sutureReached = false;
    bool _finishLineReached = false;

    std::set<std::shared_ptr<Engine::Material>> _fadeMaterials;
    std::set<std::shared_ptr<Engine::Material>> _standardMaterials;
    std::map<std::shared_ptr<Engine::Material>, float> _defAlphaByMat;
    std::map<std::string, std::string> _shaderReplacements;
    std::shared_ptr<const DynamicSpeedConfig> _speedConfig;
    bool _autoDynamic = false;
    float _constantSpeed = 0.0f;
    float _fade = 0.0f;
    bool _nitroInuse = false;
    float _signedSlipAngle = 0.0f;
    Engine::Vector2 _wheelAngles = Engine::Vector2::zero();
    // Per wheel, the skid-mark strip the last mark continued (-1: none).
    std::vector<int> _skidmarkIds;
    // Scratch of the wheels' fade, kept across frames.
    Engine::MaterialPropertyBlock _fadeBlock;
    int _lastPosition = -1;
    Engine::Vector3 _hidingPos = Engine::Vector3::zero();
    bool _parked = false;
};

} // namespace Game
