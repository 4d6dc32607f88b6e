#pragma once

#include "engine/core/Event.h"
#include "game/core/ReplayState.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/GhostBase.h"
#include "game/core/RecordEntry.h"
#include "game/race/camera/CameraController.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class RaceEvent;

// The replay: drives the player car itself along a recorded run (the race just driven, another
// player's ghost, a prerecorded introduction), feeds the car's steering and nitro from the samples and
// directs the camera like a broadcast: road-side cameras, camera moves around the car, fixed cameras on
// the car body, scripted sequences with narration, and slow motion on jumps. While `Playback()` is on,
// scoring, recording and saving code leaves the race alone.
class PlaybackSystem final : public GhostBase, public ReplayState {
public:

    // The chase camera, and a road-side camera of the map; 0 .. m-1 pick a camera move, m and above a
    // fixed camera on the car body (m: the number of moves).
    static constexpr int GameplayIndex = -1;
    static constexpr int RoadSideIndex = -2;
    // Distance to a road-side mark below which the next mark is taken.
    static constexpr float RoadSideThreshold = 50.0f;
    // Shot length of a road-side camera, in seconds.
    static constexpr float RoadSideShotDuration = 3.0f;
    // Seconds of narration per dialogue line.
    static constexpr float DialogueDuration = 1.2f;

    // A camera move around the car over one shot.
    struct CameraMovement {
        std::string name;
        Engine::Vector3 startOffset = Engine::Vector3::zero();
        Engine::Vector3 endOffset = Engine::Vector3::zero();
        // Local positions of the car's camera target.
        Engine::Vector3 startTargetPos = Engine::Vector3::zero();
        Engine::Vector3 endTargetPos = Engine::Vector3::zero();
        Engine::Vector3 startUp = Engine::Vector3::up();
        Engine::Vector3 endUp = Engine::Vector3::up();
        float rotationSmooth = 10000.0f;
        // Seconds; 0 or less keeps the default shot length.
        float duration = 0.0f;
        // Jump slow motion is allowed in this shot.
        bool allowTimeScale = false;
    };

    // One shot of a scripted sequence.
    using SequenceItem = detail::ReplaySequenceItem;

    // Shot length in seconds when nothing else sets one.
    float changeInterval = 5.0f;
    // A replay starts without the countdown.
    bool skipCountdown = true;
    std::vector<CameraMovement> movements;

    // Raised when the replay reaches the end of its run.
    static inline Engine::Event<> OnPlayEnd;

    // The scene's replay, looked up on first use and cached; null when there is none.
    static PlaybackSystem* Instance();

    // A replay is running.
    // The scene's replay skips the countdown; off when the scene has no replay.
    static bool SkipCountdown();
    // Fixed camera: no timed camera changes (Car mode).
    static int CameraIndex() { return s.cameraIndex; }
    static const CameraMovement* CurrentMovement();
    static float ShotDuration() { return s.shotDuration; }
    static const std::vector<SequenceItem>& Sequence() { return s.sequence; }

    // Enters playback of `data` (null: a copy of the recorder's samples) in camera mode `mode`.
    static void SetupPlayback(Mode mode, const std::vector<RecordEntry>* data = nullptr);
    // Starts the running replay again from its beginning.
    static void Replay();
    static void SetCameraMode(Mode mode);
    // The next camera: drawn at random, or the next in order.
    static void ChangeCamera(bool random);
    // Ends playback with the car where the run ends; the race goes on live.
    static void CutOff();
    // Ends the replay's own slow motion.
    static void CancelTimeScale();

    static void SetSequence(std::vector<SequenceItem> sequence);
    static void SetCamera(CameraType type, Engine::Transform* parent);
    static void SetCamera(CameraType type, const Engine::Vector3& position);
    // The chase camera, with the world-up and smoothing the camera had when the replay was created.
    static void ResetCamera();
    // The chase camera, no sequence, no move, no pending narration, the default shot length.
    static void Reset();

    // Back to the state of a new process (tests).
    static void ResetStaticState();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCountdownStart() override;
    void OnGameStart() override;
    void OnGameOver() override;

private:
    struct StaticState {
        Engine::Vector3 worldUp = Engine::Vector3::up();
        float rotationSmoothing = 10.0f;
        int movement = -1; // index into the replay's movements; -1 for none
        std::vector<SequenceItem> sequence;
        int sequenceIndex = 0;
        std::string dialogue;
        float shotDuration = 5.0f;
        float timeSinceChange = 0.0f;
        float slowMotionTarget = 1.0f;
        double slowMotionEnd = -1.0e9;
        int cameraIndex = GameplayIndex;
        int roadSideIndex = 0;
        float lastYaw = 0.0f;
        bool lastNitro = false;
    };
    static StaticState s;

    void OnRaceEvent(const std::shared_ptr<RaceEvent>& event);
    void DirectCamera();
    void FeedCar();
    void RestartSlowMotion();
    void StopSlowMotion();
    Engine::Routine SlowMotion();
    static void ShowDialogue();

    Engine::Routine _slowMotion;
};

} // namespace Game
