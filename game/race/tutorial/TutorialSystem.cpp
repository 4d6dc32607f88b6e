#include "game/race/tutorial/TutorialSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/storage/Storage.h"
#include "game/race/hud/HUD.h"
#include "game/race/tutorial/InGameTutorial.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {

ENGINE_REFLECT_ENUM(TutorialStep, "Game.TutorialStep", VALUE(Intro), VALUE(Handling), VALUE(FirstRace), VALUE(FirstBox),
                    VALUE(Strategy), VALUE(Rank), VALUE(InstallPart), VALUE(Review));
ENGINE_REFLECT(LicenseLevel, "Game.LicenseLevel", FIELD(id), FIELD(name), FIELD(map), FIELD(track));
ENGINE_REFLECT(TutorialSystemConfig, "Game.TutorialSystem", FIELD(initialLevel));

namespace {
auto FinishedProperty() {
    return Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(TutorialSystem::FinishedTutorialsKey, {},
                                                                            TutorialSystem::Container);
}
} // namespace

const TutorialSystemConfig& TutorialSystem::Config() {
    return ConfigSection<TutorialSystemConfig>::Active();
}

void TutorialSystem::SetTutorialStatus(TutorialStep step, std::string_view status) {
    OnTutorialChange.Invoke(step, std::string(status));
}

std::vector<std::string> TutorialSystem::FinishedTutorials() {
    return FinishedProperty()->Value();
}

std::string TutorialSystem::GetKey(TutorialStep step) {
    return std::string(Engine::EnumName(step));
}

bool TutorialSystem::CheckFinished(TutorialStep step) {
    const std::string name = GetKey(step);
    const std::vector<std::string> names = FinishedTutorials();
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

void TutorialSystem::FinishTutorial(TutorialStep step) {
    const std::string name = GetKey(step);
    if (name.empty()) return;
    // A step already stored is not stored again.
    if (!CheckFinished(step)) {
        auto finished = FinishedProperty();
        std::vector<std::string> names = finished->Value();
        names.push_back(name);
        finished->SetValue(std::move(names));
        finished->Save();
    }
    OnTutorialFinish.Invoke(step);
}

bool TutorialSystem::ShouldEnterTutorial() {
    return !CheckFinished(TutorialStep::Intro) && !CheckFinished(TutorialStep::Handling) &&
           !CheckFinished(TutorialStep::FirstRace);
}

void TutorialSystem::Init() {
    if (!_enterAtStartUp || _handling || !ShouldEnterTutorial()) return;
    StartHandling();
}

void TutorialSystem::StartHandling() {
    SetTutorialStatus(TutorialStep::Handling, "start");
    if (!LevelStart::StartLevel(GameMode::None, Config().initialLevel, true)) {
        Engine::Debug::LogError("The handling tutorial's level cannot be started");
        return;
    }
    _handling = true;
    RaceFlow::SetSkipSummary(true);
    ApplyNoDamage();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(&TutorialSystem::OnHandlingCountdown));
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(&TutorialSystem::OnHandlingRaceEnd));
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(&TutorialSystem::OnHandlingRaceEvent));
}

// The car may wake only once the race has loaded: its collisions cost nothing from then on, and the
// value it had is kept to be given back.
void TutorialSystem::ApplyNoDamage() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    if (!_damageSaved) {
        _savedCollisionDamage = car->collisionDamage;
        _damageSaved = true;
    }
    car->collisionDamage = 0.0f;
}

void TutorialSystem::OnHandlingCountdown() {
    ApplyNoDamage();
    InGameTutorial::ShowWindow(true);
}

void TutorialSystem::OnHandlingRaceEvent(const std::shared_ptr<RaceEvent>& raceEvent) {
    if (!raceEvent || raceEvent->type != RaceEvent::Type::Drift) return;
    const PlayerCar* car = PlayerCar::Instance();
    if (!car || car->InputSign() == 0 || car->TimeSinceDriftStarted() <= ReleaseHintDrift) return;
    if (RaceFlow::TimeScalePaused()) return;
    HUD::ShowTutorialTip("RELEASE_TIP", 1.0f);
}

void TutorialSystem::OnHandlingRaceEnd() {
    InGameTutorial::ShowWindow(false);
    FinishTutorial(TutorialStep::Handling);
    SetTutorialStatus(TutorialStep::Handling, "pass");
    if (PlayerCar* car = PlayerCar::Instance(); car && _damageSaved) car->collisionDamage = _savedCollisionDamage;
    _damageSaved = false;
    _handling = false;
    LevelStart::SetRelayGoals(false);
    Unsubscribe();
}

void TutorialSystem::Unsubscribe() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(&TutorialSystem::OnHandlingCountdown));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(&TutorialSystem::OnHandlingRaceEnd));
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(&TutorialSystem::OnHandlingRaceEvent));
}

void TutorialSystem::Reset() {
    Unsubscribe();
    if (PlayerCar* car = PlayerCar::Instance(); car && _damageSaved) car->collisionDamage = _savedCollisionDamage;
    _handling = false;
    _damageSaved = false;
    _enterAtStartUp = false;
    LevelStart::SetRelayGoals(false);
}

} // namespace Game
