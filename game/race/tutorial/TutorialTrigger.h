#pragma once
// A volume of the handling tutorial level that scripts one lesson: when the player car drives in (or at
// the game start, for a trigger marked so) it can freeze the game and pose the camera and the car, show a
// hint or a dialogue, lock the drift direction, switch game features, play a voice line and run its
// designer events; then it watches the car until the lesson is done (a drift to a target heading, the
// handbrake released at the right moment, a nitro press) and passes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/kernel/events/Event.h"
#include "game/core/GameFeature.h"

#include <string>
#include <vector>

namespace Engine {
class Collider;
}

namespace Game {

class Checkpoint;
class InGameTutorial;

class TutorialTrigger final : public Engine::Component {
public:
    enum class TriggerAction {
        TurnLeft = 0,
        TurnRight = 1,
        AirTurnLeft = 2,
        AirTurnRight = 3,
        Nitro = 4,
        Dialogue = 5,
        None = 6
    };
    enum class TutorialState { Idle = 0, Prepare = 1, Prepared = 2, Progress = 3, Finish = 4 };
    struct FeatureToggle {
        GameFeature feature = GameFeature::Turn;
        bool enabled = false;
    };
    // Real seconds the pose eases before the hint shows.
    static constexpr float PrepareTime = 0.2f;
    // A heading this close to the target reaches it.
    static constexpr float ReachAngle = 5.0f;

    TriggerAction triggerAction = TriggerAction::TurnLeft;
    Engine::Ref<Checkpoint> checkpoint;
    bool triggerOnStart = false;
    bool enableAfterReset = false;
    std::string hint;
    std::string vocal;
    bool stopNitro = false;
    std::vector<FeatureToggle> featureToggles;
    bool firstTimeOnly = false;
    bool preparation = false;
    Engine::Vector3 cameraPosition;
    Engine::Vector3 cameraRotation;
    Engine::Vector3 carPosition;
    Engine::Vector3 carRotation;
    float driftAngle = -1.0f;
    float exceedAngle = 30.0f;
    std::string releaseHint;
    std::string releaseVocal;
    bool withNitro = true;
    std::string nitroHint;
    std::string nitroVocal;
    Vantrel::Events::Event<> events;

    InGameTutorial* Overlay();
    void Trigger();
    void ShowTutorial();
    void LockInput();
    void UnlockInput();
    void SetStatus(const std::string& status);
    void Init();

    TutorialState State() const { return _state; }
    bool DriftAngleReached() const { return _driftAngleReached; }
    bool DriftAngleExceeded() const { return _driftAngleExceeded; }
    const Engine::Vector3& TargetDir() const { return _targetDir; }
    static TutorialTrigger* CurrentTrigger() { return _currentTrigger.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnCheckpointPass(Checkpoint* passed);
    void OnCountdownStart();
    void OnGameStart();
    void OnCarReset();
    void UpdatePrepare();
    void UpdatePrepared();
    void UpdateProgress();
    void Pass();

    TutorialState _state = TutorialState::Idle;
    float _triggerTime = 0.0f;
    bool _moveCamera = false;
    bool _rotateCamera = false;
    bool _moveCar = false;
    bool _rotateCar = false;
    Engine::Quaternion _cameraRotation;
    Engine::Quaternion _carRotation;
    Engine::Vector3 _targetDir;
    int _driftAngleSign = 0;
    bool _driftAngleReached = false;
    bool _driftAngleExceeded = false;
    // The release hint has been shown in this lesson: the car's handbrake only lets go on its next
    // physics step, so the hint must not freeze the game again on the frame it is dismissed.
    bool _releaseShown = false;
    Engine::Ref<InGameTutorial> _inGameTutorial;
    bool _subscribed = false;

    static inline Engine::Ref<TutorialTrigger> _currentTrigger;
};

} // namespace Game
