/*
 * Manages a nitro gauge and the burns fired from it. Driving, drifting and finished jumps fill the
 * collected amount; Use checks whether a press may fire, and Fire moves the whole gauge into the
 * using amount and adds a speed bonus. OnGameplayUpdate drains that amount each frame until Stop
 * ends the burn. Race events announce each stage, and the countdown and game callbacks set up and
 * close the state around a race.
 */
#include "game/vehicles/NitroManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/race/sound/SoundManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>

namespace Game {

using Engine::Mathf;
using Type = RaceEvent::Type;
using State = RaceEvent::State;

namespace {

// The gauge needed to fire while no nitro is in the scene.
constexpr float kDefaultReadyAmount = 0.2f;

// A static inside a function is built on first use, so code running during program start can reach
// it too.
Engine::Ref<NitroManager>& Cached() {
    static Engine::Ref<NitroManager> instance;
    return instance;
}

} // namespace

NitroManager* NitroManager::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(Cached(), miss, true);
}

void NitroManager::SetCollectedAmount(float amount) {
    _collectedAmount = Mathf::Clamp01(amount);
}

void NitroManager::SetUsingAmount(float amount) {
    _usingAmount = Mathf::Clamp01(amount);
}

bool NitroManager::ReadyToUse() {
    const NitroManager* self = Instance();
    return _collectedAmount >= (self ? self->readyAmount : kDefaultReadyAmount);
}

void NitroManager::Add(float amount) {
    SetCollectedAmount(_collectedAmount + std::max(amount, 0.0f));
}

// Takes a fraction of the full gauge, 0.25 being a quarter. Unlike Add it lets a negative value
// drain the gauge, down to 0.
void NitroManager::AddByPercentage(float percentage) {
    SetCollectedAmount(_collectedAmount + percentage);
}

void NitroManager::ResetState() {
    _collectedAmount = _usingAmount = 0.0f;
    _inUse = _fullInUse = _earlyStart = false;
    _currentAccelerationGrowth = _currentMaxSpeedGrowth = 0.0f;
    UseCount = 0;
    _startPromptShown = true;
    RaceView::ShowStartButton();
}

// ---- lifecycle ----

void NitroManager::Awake() {
    GameplayDependent::Awake();
    // The first manager to wake holds the cache; OnDestroy empties it just when the cached one
    // goes, so destroying a duplicate leaves the other in place.
    if (!Cached()) Cached() = this;
    PlayerCar::OnReset.Add(Engine::Delegate<void()>(this, &NitroManager::OnCarReset));
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &NitroManager::OnRaceEvent));
}

void NitroManager::OnDestroy() {
    GameplayDependent::OnDestroy();
    PlayerCar::OnReset.Remove(Engine::Delegate<void()>(this, &NitroManager::OnCarReset));
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &NitroManager::OnRaceEvent));
    if (Cached().get() == this) Cached().Reset();
}

void NitroManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) {
        // The key stands for the on-screen nitro, so that a lesson waiting for its tap goes on.
        if (RaceView::PressNitro)
            RaceView::PressNitro();
        else
            Use();
    }
    GameplayDependent::Update();
}

void NitroManager::OnCountdownStart() {
    UseCount = 0;
    _earlyStart = false;
    // A burn left over from the last race must not top up the first one of this race.
    _usingAmount = 0.0f;
    SetCollectedAmount(startAmount);
    _startPromptShown = true;
    RaceView::ShowStartButton();
}

void NitroManager::OnGameStart() {
    GameplayDependent::OnGameStart();
    // A press in the countdown's last second merely set the mark; the burn itself is fired here,
    // once the game has started.
    if (_earlyStart) Use();
}

void NitroManager::OnGameOver() {
    GameplayDependent::OnGameOver();
    Stop();
}

// ---- the button ----

void NitroManager::Use() {
    NitroManager* self = Instance();
    if (!self) return;
    // The start: the countdown's last second is an early start, earlier presses are refused.
    const float rest = RaceView::CountdownRestDuration();
    // With 0.6 s left a press counts as an early start, with 2.5 s left it gets the refusal sound.
    // Once the mark is set, further presses skip this block, so the event is sent once.
    if (!RaceFlow::SkipCountdown() && rest > 0.0f && !ReplayState::Playback() && !_earlyStart) {
        if (rest < 1.0f) {
            _earlyStart = true;
            RaceView::HideStartButton();
            RaceEventManager::Trigger(Type::EarlyStart, State::Complete);
        } else if (SoundManager* sound = SoundManager::Instance()) {
            sound->Play2D(SoundManager::Sound::Unavailable, 1.0f, 1.0f);
        }
    }
    if (RaceFlow::CurrentState() != GameState::Gameplay || !RaceFlow::FeatureEnabled(GameFeature::Nitro) ||
        !ReadyToUse())
        return;
    self->Fire();
}

void NitroManager::Fire() {
    // Kept because the gauge is emptied below, while the full-gauge bonus still depends on what it
    // held.
    const float amount = _collectedAmount;
    const float now = RaceTimeManager::CurrentTime();
    // The first use of a race counts as a launch within twice the threshold: at 0.3 s, before 0.6
    // s. Later uses are judged by landing and gauge instead.
    const bool launch = UseCount == 0 && now < 2.0f * perfectTimeThreshold;
    ++UseCount;
    _inUse = true;
    // Stays set when a smaller charge is added during a full burn, so the longer duration lasts
    // until Stop.
    _fullInUse = _fullInUse || amount >= 1.0f;
    // A burn can be topped up while it runs, but no further than 1: 0.5 left plus 0.8 collected
    // gives 1.
    SetUsingAmount(_usingAmount + _collectedAmount);
    _collectedAmount = 0.0f;
    _currentMaxSpeedGrowth = maxSpeedGrowth;
    _currentAccelerationGrowth = accelerationGrowth;
    RaceEventManager::Trigger(Type::Nitro, State::Start);

    PlayerCar* player = PlayerCar::Instance();
    const float launchSpeed = player ? player->GetPerfParams().launchSpeed : 0.0f;
    float bonus = 0.0f;
    if (!launch) {
        if (player && player->Grounded() && player->TimeSinceGroundedChange() < perfectTimeThreshold) {
            bonus = speedySpeedGrowth;
            RaceEventManager::Trigger(Type::SpeedyLanding, State::Complete);
        }
        // A full gauge replaces the landing bonus instead of adding to it, though both events are
        // sent.
        if (amount >= 1.0f) {
            bonus = fullSpeedGrowth;
            RaceEventManager::Trigger(Type::FullNitro, State::Complete);
        }
    } else if (_earlyStart) {
        bonus = launchSpeed;
    } else {
        bonus = launchSpeed;
        if (now <= perfectTimeThreshold) {
            bonus += perfectSpeedGrowth;
            RaceEventManager::Trigger(Type::PerfectStart, State::Complete);
        } else {
            RaceEventManager::Trigger(Type::LateStart, State::Complete);
        }
        RaceView::HideStartButton();
    }
    // Without a car the gauge is still spent and the events are sent; just the boost is left out.
    if (!player) return;
    if (bonus > 0.0f)
        player->StartBoosting(true, enhancedSize, enhancedColor);
    else
        player->StartBoosting(true, normalSize, normalColor);
    player->SetSpeed(player->CurrentSpeed() + bonus);
}

void NitroManager::Stop() {
    // Makes a second call harmless, so each burn sends a single end event.
    if (!_inUse) return;
    _inUse = _fullInUse = false;
    if (PlayerCar* player = PlayerCar::Instance()) player->StopBoosting(true);
    RaceEventManager::Trigger(Type::Nitro, State::End);
}

// ---- each frame of the race ----

void NitroManager::OnGameplayUpdate() {
    if (RaceFlow::Paused()) return;
    // Once no launch can be made any more (its moment has passed, or the nitro was fired), the prompt
    // to fire it goes.
    if (_startPromptShown && (UseCount > 0 || RaceTimeManager::CurrentTime() >= 2.0f * perfectTimeThreshold)) {
        _startPromptShown = false;
        RaceView::HideStartButton();
    }
    const float dt = Engine::Time::deltaTime();
    PlayerCar* player = PlayerCar::Instance();
    if (player && !player->Crashing() && _collectedAmount < 1.0f) {
        // Drifting replaces the basic rate instead of adding to it. Speed 50 at a slip angle of 45
        // with a drift factor of 0.4 collects 0.5 * 0.5 * 0.4 = 0.1 per second.
        float rate = minCollectAmount;
        if (player->Slipping() && !player->NitroCountering()) {
            const float f = player->SpeedyDrift() ? speedyFactor * driftFactor : driftFactor;
            rate = (player->CurrentSpeed() / 100.0f) * (player->SlipAngle() / 90.0f) * f;
        }
        SetCollectedAmount(_collectedAmount + rate * dt);
    }
    if (!_inUse) return;
    const float nitroDuration = player ? player->GetPerfParams().nitroDuration : 0.0f;
    // The duration is that of a whole gauge: with 2 s plus 1 s for a full burn, an amount of 1
    // lasts 3 s and what is left at 0.5 lasts 1.5 s.
    const float d = nitroDuration + (_fullInUse ? fullDurationGrowth : 0.0f);
    // A burn without a duration ends at once.
    SetUsingAmount(d > 0.0f ? _usingAmount - dt / d : 0.0f);
    RaceEventManager::Trigger(Type::Nitro, State::Progress);
    // The last frame of a burn therefore sends Progress and then End.
    if (_usingAmount <= 0.0f) Stop();
}

void NitroManager::OnRaceEvent(const std::shared_ptr<RaceEvent>& event) {
    if (!event || event->type != Type::Jump || event->state != State::End) return;
    const PlayerCar* player = PlayerCar::Instance();
    const float speedy = player && player->SpeedyJumping() ? speedyFactor : 1.0f;
    // A 2 s jump at a land factor of 0.1 adds 0.2, multiplied by the speedy factor after a speedy
    // jump.
    SetCollectedAmount(_collectedAmount + event->duration * landFactor * speedy);
    // Every finished jump leaves the nitro ready to fire.
    SetCollectedAmount(std::max(_collectedAmount, readyAmount));
}

ENGINE_REFLECT_BASES(NitroManager, "Game.NitroManager", BASES(GameplayDependent), FIELD(driftFactor),
                     FIELD(landFactor), FIELD(speedyFactor), FIELD(maxSpeedGrowth), FIELD(accelerationGrowth),
                     FIELD(perfectTimeThreshold), FIELD(perfectSpeedGrowth), FIELD(speedySpeedGrowth),
                     FIELD(fullSpeedGrowth), FIELD(fullDurationGrowth), FIELD(readyAmount), FIELD(startAmount),
                     FIELD(minCollectAmount), FIELD(normalSize), FIELD(enhancedSize), FIELD(normalColor),
                     FIELD(enhancedColor));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// Initialising this constant runs the lambda, which installs the hook without any call from
// elsewhere; the value itself is not read.
[[maybe_unused]] const bool kNitroManagerHooksFilled = [] {
    SoundManager::NitroInUse = [] { return NitroManager::InUse(); };
    return true;
}();
} // namespace

} // namespace Game
