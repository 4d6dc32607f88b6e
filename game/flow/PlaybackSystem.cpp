/*
 * Replays a recorded run with the player's car and cuts between cameras while it lasts.
 * SetupPlayback copies the samples and raises the playback flag, which nearly every callback here
 * checks first; from the game start on, Update follows the run, then directs the camera and feeds
 * the car, until race time passes the last sample. ChangeCamera is the one place that picks a
 * shot, and DirectCamera moves that shot along and decides when the next is due. The shot,
 * sequence and slow-motion state is static and shared by the static methods, while the samples and
 * camera moves belong to the scene's instance.
 */
#include "game/flow/PlaybackSystem.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameRecorder.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/flow/RaceManager.h"
#include "game/race/story/StoryPopup.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/racing/MapInfo.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <cmath>
#include <utility>

namespace Game {

ENGINE_REFLECT(PlaybackSystem::CameraMovement, "Game.PlaybackSystem+CameraMovement", FIELD(name), FIELD(startOffset),
               FIELD(endOffset), FIELD(startTargetPos), FIELD(endTargetPos), FIELD(startUp), FIELD(endUp),
               FIELD(rotationSmooth), FIELD(duration), FIELD(allowTimeScale));
ENGINE_REFLECT(PlaybackSystem::SequenceItem, "Game.PlaybackSystem+SequenceItem", FIELD(cameraIndex), FIELD(dialogue),
               FIELD(duration), FIELD(timeScale));
ENGINE_REFLECT_BASES(PlaybackSystem, "Game.PlaybackSystem", BASES(GhostBase), FIELD(changeInterval),
                     FIELD(skipCountdown), FIELD(movements));

PlaybackSystem::StaticState PlaybackSystem::s;

namespace {

Engine::Ref<PlaybackSystem>& Cached() {
    static Engine::Ref<PlaybackSystem> instance;
    return instance;
}

// Seconds of real time a jump waits after the last slow motion before it gets one again.
constexpr double kSlowMotionPause = 3.0;
// The time scale of a jump's slow motion.
constexpr float kJumpTimeScale = 0.2f;

PlayerCar* Car() {
    return PlayerCar::Instance();
}

} // namespace

PlaybackSystem* PlaybackSystem::Instance() {
    Engine::Ref<PlaybackSystem>& cached = Cached();
    static SceneSearchMiss miss;
    return FindSceneSingleton(cached, miss, true);
}

bool PlaybackSystem::SkipCountdown() {
    const PlaybackSystem* replay = Instance();
    return replay != nullptr && replay->skipCountdown;
}

const PlaybackSystem::CameraMovement* PlaybackSystem::CurrentMovement() {
    const PlaybackSystem* replay = Instance();
    // The index is static and the list belongs to the instance, so the range is checked at each
    // call. The pointer returned aims into that list and holds only while the list is unchanged.
    if (!replay || s.movement < 0 || s.movement >= static_cast<int>(replay->movements.size())) return nullptr;
    return &replay->movements[static_cast<std::size_t>(s.movement)];
}

void PlaybackSystem::Awake() {
    GhostBase::Awake();
    if (!movingTrans && carTrans) movingTrans = carTrans;
    // Camera moves overwrite both values later; ResetCamera and SetCamera put these copies back.
    if (const CameraController* camera = CameraController::Instance()) {
        s.worldUp = camera->worldUp;
        s.rotationSmoothing = camera->rotationSmoothing;
    }
    s.shotDuration = changeInterval;
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &PlaybackSystem::OnRaceEvent));
}

void PlaybackSystem::OnDestroy() {
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &PlaybackSystem::OnRaceEvent));
    if (Cached().get() == this) {
        Cached().Reset();
        // The index pointed into this instance's moves and means nothing for the next replay.
        s.movement = -1;
    }
    GhostBase::OnDestroy();
}

// ---- entering, restarting and leaving playback ---------------------------------------------------

void PlaybackSystem::SetupPlayback(Mode mode, const std::vector<RecordEntry>* data) {
    // Comes first: ChangeCamera, reached through SetCameraMode below, does nothing while the flag
    // is off, and the recorder stops adding samples once it is on.
    replayFlags.playback = true;
    if (PlaybackSystem* replay = Instance()) {
        if (data) {
            replay->records = *data;
        } else {
            const GameRecorder* recorder = GameRecorder::Instance();
            replay->records = recorder ? recorder->records : std::vector<RecordEntry>{};
        }
        // A movingTrans that is already set is kept; only an empty one falls back to the player's
        // car.
        if (!replay->movingTrans)
            if (PlayerCar* player = Car()) replay->movingTrans = player->transform();
    }
    SetCameraMode(mode);
}

void PlaybackSystem::Replay() {
    if (CameraController* camera = CameraController::Instance()) camera->Dim();
    if (PlayerCar* player = Car()) {
        // Clears the steering and boost that the last replayed frame left on the car.
        player->InputImer(0.0f);
        player->StopBoostingImmediately();
    }
    SetCameraMode(replayFlags.cameraMode);
    OnReplay.Invoke();
}

// Without samples the car stays where it is, but playback still ends. The camera and the sequence
// are not reset here; when an OnPlayEnd listener calls this, Update does that right afterwards.
void PlaybackSystem::CutOff() {
    PlaybackSystem* replay = Instance();
    PlayerCar* player = Car();
    if (replay && player && !replay->records.empty()) {
        const RecordEntry& last = replay->records.back();
        player->transform()->SetPositionAndRotation(last.position, Engine::Quaternion::Euler(last.rotation));
        player->ResetVelocity();
    }
    replayFlags.playback = false;
}

void PlaybackSystem::OnCountdownStart() {
    if (!replayFlags.playback) return;
    GhostBase::OnCountdownStart();
    // Forgets the last road-side mark and rewinds the script, so a restarted replay opens with the
    // script's first shot again.
    s.roadSideIndex = 0;
    s.sequenceIndex = 0;
    s.timeSinceChange = 0.0f;
    if (!replayFlags.fixedCamera) ChangeCamera(true);
}

void PlaybackSystem::OnGameStart() {
    if (!replayFlags.playback) return;
    gameStarted = true;
    // Starts the car at the average speed of the first stretch instead of from rest: samples 20
    // units apart and 1 second apart give 20 / 1 * 3.6 = 72.
    if (records.size() >= 2) {
        const RecordEntry& first = records[0];
        const RecordEntry& second = records[1];
        const float span = second.time - first.time;
        // Samples at one time give no speed.
        if (span > 0.0f)
            if (PlayerCar* player = Car())
                player->SetSpeed((second.position - first.position).magnitude() / span * 3.6f);
    }
    // Without this the first frame would steer by the difference from a yaw left over from an
    // earlier replay.
    s.lastYaw = records.empty() ? 0.0f : records[0].rotation.y;
}

void PlaybackSystem::OnGameOver() {
    GhostBase::OnGameOver();
    if (!replayFlags.playback) return;
    // Drops the scripted sequence too, so a later scripted replay has to set it again.
    Reset();
    replayFlags.playback = false;
}

// ---- each frame ------------------------------------------------------------------------------------

void PlaybackSystem::Update() {
    if (!replayFlags.playback || !gameStarted || GameManager::Paused() || records.empty()) return;
    OnGameplayUpdate();
    FollowRun();
    if (CurrentTime() > records.back().time) {
        OnPlayEnd.Invoke();
        StopSlowMotion();
        // Listeners of OnPlayEnd may have cut the replay off by now. If so the race goes on live
        // and only the camera state is reset; otherwise the end of the run ends the race.
        if (replayFlags.playback) {
            if (GameManager* manager = GameManager::Instance()) manager->EndRace(false, 0.0f, CameraType::Static);
        } else {
            Reset();
        }
        // Skips the camera and steering steps, which would otherwise act on a car just handed to
        // the player or a race just ended.
        return;
    }
    DirectCamera();
    FeedCar();
}

void PlaybackSystem::DirectCamera() {
    // Scaled time, so slow motion stretches a shot: at time scale 0.2 a 5 second shot lasts 25
    // real seconds.
    s.timeSinceChange += Engine::Time::deltaTime();
    CameraController* camera = CameraController::Instance();
    PlayerCar* player = Car();
    if (const CameraMovement* move = CurrentMovement()) {
        // Progress through the shot from 0 to 1: 2 seconds into a 5 second shot gives 0.4. A shot
        // without length sits at its end pose, which also avoids dividing by zero. Past the end
        // the pose is held until the camera changes.
        const float a = s.shotDuration > 0.0f ? Engine::Mathf::Clamp01(s.timeSinceChange / s.shotDuration) : 1.0f;
        if (camera) {
            camera->SetPositionOffset(move->startOffset + (move->endOffset - move->startOffset) * a);
            camera->worldUp = Engine::Vector3::Slerp(move->startUp, move->endUp, a);
        }
        if (player && player->cameraTarget)
            player->cameraTarget->SetLocalPosition(move->startTargetPos + (move->endTargetPos - move->startTargetPos) * a);
    }
    StoryPopup* popup = StoryPopup::Instance();
    // The narration starts to fade in early enough to be on screen as the shot ends.
    const float fadeIn = popup ? popup->showTransitionTime : 0.0f;
    // With a 5 second shot and a fade of 0.5 the narration starts at 4.5 seconds.
    if (!s.dialogue.empty() && s.shotDuration <= s.timeSinceChange + fadeIn) ShowDialogue();
    // While the narration is up no cut happens here; the narration's second callback makes it.
    if (popup && (popup->Showing() || popup->Visible())) return;
    if (s.timeSinceChange < s.shotDuration) return;
    // A finished shot is held on while the car slips, is in the air or has been grounded for a
    // second or less, so no cut falls into a jump or a slide. A road-side shot ends on time
    // regardless.
    const bool settled = !replayFlags.fixedCamera && player && !player->Slipping() && player->Grounded() &&
                         player->TimeSinceGroundedChange() > 1.0f;
    if (settled || s.cameraIndex == RoadSideIndex) ChangeCamera(true);
}

void PlaybackSystem::FeedCar() {
    PlayerCar* player = Car();
    const float yaw = pathEntry.rotation.y;
    // The shorter way round: a turn through north steers a degree, not a full circle the other way.
    if (player) player->InputImer(Engine::Mathf::DeltaAngle(s.lastYaw, yaw));
    // Fires when the flag turns on, and again whenever the samples still show nitro but the car's
    // has run out, so a long recorded boost does not stop early.
    if (pathEntry.nitro && (!s.lastNitro || !NitroManager::InUse())) NitroManager::Use();
    s.lastYaw = yaw;
    s.lastNitro = pathEntry.nitro;
}

void PlaybackSystem::ShowDialogue() {
    // Emptying the pending line as it is taken keeps DirectCamera from starting it again next
    // frame.
    const std::string key = std::exchange(s.dialogue, std::string());
    StoryPopup::Tell(
        StoryPopup::Type::Narration, key, DialogueDuration, [] { GameManager::SetTimeScalePaused(true, 0.0f); },
        [] {
            // Cuts while time still stands, so the next shot is in place when the race moves
            // again. ChangeCamera also loads the next item's line.
            ChangeCamera(true);
            GameManager::SetTimeScalePaused(false, 0.0f);
        });
}

// ---- the camera director ---------------------------------------------------------------------------

void PlaybackSystem::SetCameraMode(Mode mode) {
    // Both flags are set before ChangeCamera, which reads them to choose the shot.
    replayFlags.fixedCamera = mode == Mode::Car;
    replayFlags.cameraMode = mode;
    ChangeCamera(true);
}

void PlaybackSystem::SetSequence(std::vector<SequenceItem> sequence) {
    // Takes effect at the next ChangeCamera; the current shot stays. An empty list hands the
    // choice back to the camera mode.
    s.sequence = std::move(sequence);
    s.sequenceIndex = 0;
}

// Chooses a camera index from the script, the Car mode or the free choice, in that order of
// precedence, then applies it. With a script, `random` has no effect. Outside playback, or without
// a map or a replay in the scene, the current shot stays untouched.
void PlaybackSystem::ChangeCamera(bool random) {
    MapInfo* map = RaceManager::GetMapInfo();
    PlaybackSystem* replay = Instance();
    if (!replayFlags.playback || !map || !replay) return;
    const int r = map->GetRoadSideMarkIndex(RoadSideThreshold);
    const int m = static_cast<int>(replay->movements.size());
    s.movement = -1;
    s.dialogue.clear();
    s.shotDuration = replay->changeInterval;
    const bool scripted = !s.sequence.empty();
    if (scripted) {
        // The index wraps, so a script loops: three items play 0, 1, 2, 0.
        const SequenceItem item = s.sequence[static_cast<std::size_t>(s.sequenceIndex) % s.sequence.size()];
        s.dialogue = item.dialogue;
        s.cameraIndex = item.cameraIndex;
        s.shotDuration = item.duration;
        // A slow motion already under way reads this each frame and bends toward the new value.
        s.slowMotionTarget = item.timeScale;
        s.sequenceIndex = (s.sequenceIndex + 1) % static_cast<int>(s.sequence.size());
        // Only a scale clearly different from 1 is worth a routine.
        if (std::fabs(item.timeScale - 1.0f) > 0.01f) replay->RestartSlowMotion();
    } else if (replayFlags.cameraMode == Mode::Car) {
        s.cameraIndex = GameplayIndex;
    } else {
        // The road-side camera is a candidate only when the car is near a mark.
        const int b = r < 0 ? 1 : 2;
        const int count = m + b;
        if (!random) {
            // Shifts the index up by b so the candidates start at 0, steps on by one, wraps and
            // shifts back. With 3 moves and b = 2, index 2 becomes 5 % 5 - 2 = -2. The second
            // modulo keeps the result in range for an index below -b.
            s.cameraIndex = ((s.cameraIndex + b + 1) % count + count) % count - b;
        } else if (!(replayFlags.fixedCamera && s.cameraIndex == RoadSideIndex)) {
            const int c = Engine::Random::Range(0, count);
            // A draw that repeats the current camera moves on to the next one: with 3 moves, b = 2
            // and camera 1, a draw of 3 would give 1 again, so it becomes 4 % 5 - 2 = 2. With a
            // single candidate the same camera stays.
            s.cameraIndex = c - b == s.cameraIndex ? (c + 1) % count - b : c - b;
        }
    }

    CameraController* camera = CameraController::Instance();
    const int index = s.cameraIndex;
    if (index == RoadSideIndex) {
        // The mark filmed last is not used again until another mark has been used or a countdown
        // starts; the chase camera fills in. The camera index stays at the road-side value, so
        // DirectCamera still ends this shot on time.
        if (r < 1 || r == s.roadSideIndex) {
            ResetCamera();
        } else {
            s.roadSideIndex = r;
            s.shotDuration = scripted ? s.shotDuration : RoadSideShotDuration;
            if (camera) camera->cameraType = CameraType::RoadSide;
            map->SetupRoadSideCamera(r);
        }
    } else if (index >= 0 && index < m) {
        // From here on DirectCamera finds the move and carries it along; the start pose is applied
        // at once so the cut does not show the previous shot's offset.
        s.movement = index;
        const CameraMovement& move = replay->movements[static_cast<std::size_t>(index)];
        if (camera) {
            camera->cameraType = CameraType::Following;
            camera->SetPositionOffset(move.startOffset);
            camera->rotationSmoothing = move.rotationSmooth;
        }
        if (PlayerCar* player = Car(); player && player->cameraTarget)
            player->cameraTarget->SetLocalPosition(move.startTargetPos);
        // A scripted shot keeps the length its item gave it.
        if (!scripted && move.duration > 0.0f) s.shotDuration = move.duration;
    } else if (index >= m) {
        PlayerCar* player = Car();
        // With 3 moves, index 4 means the second mount on the car body. A mount the car lacks
        // leaves the static camera without a parent.
        const std::size_t spot = static_cast<std::size_t>(index - m);
        Engine::Transform* parent =
            player && spot < player->cameraParents.size() ? player->cameraParents[spot].get() : nullptr;
        SetCamera(CameraType::Static, parent);
    } else {
        // The chase camera, and the fallback for a negative index that names no camera.
        ResetCamera();
    }
    s.timeSinceChange = 0.0f;
}

void PlaybackSystem::SetCamera(CameraType type, Engine::Transform* parent) {
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    camera->ResetOffset();
    camera->cameraType = type;
    // Undoes what a camera move may have changed, so its tilt and smoothing do not leak into this
    // shot.
    camera->worldUp = s.worldUp;
    camera->rotationSmoothing = s.rotationSmoothing;
    camera->SetParent(parent);
    camera->ResetCamera();
}

void PlaybackSystem::SetCamera(CameraType type, const Engine::Vector3& position) {
    SetCamera(type, nullptr);
    if (CameraController* camera = CameraController::Instance()) camera->SetLocalPosition(position);
}

// Leaves the current move's index alone: while one is set, DirectCamera goes on applying its
// offsets. Reset and ChangeCamera clear the index.
void PlaybackSystem::ResetCamera() {
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    camera->cameraType = CameraType::Gameplay;
    camera->SetParent(nullptr);
    camera->worldUp = s.worldUp;
    camera->rotationSmoothing = s.rotationSmoothing;
    camera->ResetOffset();
    camera->ResetCamera();
}

void PlaybackSystem::Reset() {
    ResetCamera();
    s.sequence.clear();
    s.sequenceIndex = 0;
    s.movement = -1;
    s.dialogue.clear();
    const PlaybackSystem* replay = Instance();
    s.shotDuration = replay ? replay->changeInterval : 5.0f;
}

// ---- slow motion on jumps ----------------------------------------------------------------------------

void PlaybackSystem::OnRaceEvent(const std::shared_ptr<RaceEvent>& event) {
    if (!replayFlags.playback || !event || event->type != RaceEvent::Type::Jump) return;
    if (event->state == RaceEvent::State::Start) {
        const int m = static_cast<int>(movements.size());
        const CameraMovement* move = CurrentMovement();
        // A camera move decides by its own flag. Without one, only the cameras on the car body
        // allow it, not the chase or road-side camera.
        const bool allowed = move ? move->allowTimeScale : s.cameraIndex >= m;
        // Real time, so the pause does not depend on the time scale. The end time starts far in
        // the past, which lets the first jump through, and is written only by a slow motion that
        // ran to its end; one cut short by a landing starts no pause.
        if (allowed && Engine::Time::realtimeSinceStartupAsDouble() - s.slowMotionEnd > kSlowMotionPause) {
            s.slowMotionTarget = kJumpTimeScale;
            RestartSlowMotion();
        }
    } else if (event->state == RaceEvent::State::End) {
        CancelTimeScale();
    }
}

void PlaybackSystem::CancelTimeScale() {
    if (!replayFlags.playback) return;
    // Stopping the routine leaves the time scale wherever the easing had brought it, so normal
    // speed is set explicitly.
    Engine::Time::SetTimeScale(1.0f);
    if (PlaybackSystem* replay = Instance()) replay->StopSlowMotion();
}

void PlaybackSystem::RestartSlowMotion() {
    // Two routines easing the same time scale would pull against each other.
    StopSlowMotion();
    if (isActiveAndEnabled()) _slowMotion = StartRoutine(SlowMotion());
}

void PlaybackSystem::StopSlowMotion() {
    if (_slowMotion.IsValid()) StopRoutine(_slowMotion);
    _slowMotion = {};
}

// Waits, eases down to the target, holds it and eases back to 1. The waits and steps use real
// time, since scaled time would slow down along with the scale being changed.
Engine::Routine PlaybackSystem::SlowMotion() {
    co_yield Engine::Wait::SecondsRealtime(0.5);
    const auto ease = [](float target) {
        const float scale = Engine::Time::timeScale();
        // Closes a share of the remaining gap each frame: at 0.02 seconds per frame that is a
        // tenth, so from 1 toward 0.2 the scale goes 0.92, then 0.848. It nears the target without
        // reaching it, hence the 0.01 tolerance and the exact value set after each loop.
        Engine::Time::SetTimeScale(scale +
                                   (target - scale) * Engine::Mathf::Clamp01(5.0f * Engine::Time::unscaledDeltaTime()));
    };
    // A target above the current scale gets one easing step, then the target itself.
    do {
        ease(s.slowMotionTarget);
        co_yield Engine::Wait::NextFrame();
    } while (Engine::Time::timeScale() - s.slowMotionTarget > 0.01f);
    Engine::Time::SetTimeScale(s.slowMotionTarget);
    co_yield Engine::Wait::SecondsRealtime(1.2);
    // A target above 1 skips this loop and drops straight back to normal speed.
    while (1.0f - Engine::Time::timeScale() > 0.01f) {
        ease(1.0f);
        co_yield Engine::Wait::NextFrame();
    }
    Engine::Time::SetTimeScale(1.0f);
    s.slowMotionEnd = Engine::Time::realtimeSinceStartupAsDouble();
}

void PlaybackSystem::ResetStaticState() {
    // The cached instance and the listeners of OnPlayEnd are kept.
    s = StaticState{};
    replayFlags = State{};
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
[[maybe_unused]] const bool kPlaybackSystemHooksFilled = [] {
    ReplayState::SetCameraMode = [](ReplayState::Mode mode) { PlaybackSystem::SetCameraMode(mode); };
    ReplayState::ChangeCamera = [](bool random) { PlaybackSystem::ChangeCamera(random); };
    ReplayState::SetupPlayback = [](ReplayState::Mode mode, const std::vector<RecordEntry>& records) {
        // Passing the address is enough, because SetupPlayback copies the samples before it
        // returns.
        PlaybackSystem::SetupPlayback(mode, &records);
    };
    // The tutorial's intro: a cinematic replay of a configured run, handed over to the player at its end.
    TutorialSystem::SetupIntroReplay = [](const std::vector<RecordEntry>& records,
                                          const std::vector<PlaybackSystem::SequenceItem>& sequence) {
        PlaybackSystem::SetupPlayback(PlaybackSystem::Mode::Cinematic, &records);
        // Set after SetupPlayback, whose own camera change would otherwise use up the first item.
        PlaybackSystem::SetSequence(sequence);
    };
    TutorialSystem::CutOffReplay = [] { PlaybackSystem::CutOff(); };
    TutorialSystem::StartRecorder = [] {
        // Has an effect only once playback is off, so the replay must be cut off first.
        if (GameRecorder* recorder = GameRecorder::Instance()) recorder->StartRecording();
    };
    TutorialSystem::WatchReplayEnd = [](bool on) {
        const Engine::Delegate<void()> handler(&TutorialSystem::OnIntroReplayEnd);
        if (on)
            PlaybackSystem::OnPlayEnd.Add(handler);
        else
            PlaybackSystem::OnPlayEnd.Remove(handler);
    };
    TutorialSystem::ReplayEndTime = []() -> float {
        const PlaybackSystem* replay = PlaybackSystem::Instance();
        // -1 stands for no replay running or no samples; otherwise the result is the race time at
        // which the run ends.
        if (!PlaybackSystem::Playback() || !replay || replay->records.empty()) return -1.0f;
        return replay->records.back().time;
    };
    return true;
}();
} // namespace

} // namespace Game
