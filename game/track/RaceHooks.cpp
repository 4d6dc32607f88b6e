#include "game/track/RaceHooks.h"

#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/helpers/EffectsManager.h"

namespace Game {

// The hooks on the race flow, the driving events and the graphics settings, which sit below the track.
namespace {
[[maybe_unused]] const bool kRaceHooksFilled = [] {
    RaceHooks::InGameplay = [] { return RaceFlow::CurrentState() == GameState::Gameplay; };
    RaceHooks::InMenu = [] { return RaceFlow::CurrentState() == GameState::Menu; };
    RaceHooks::WinRace = [] { RaceFlow::WinRace(); };
    RaceHooks::PostGameOver = [] { RaceFlow::PostGameOver(); };
    RaceHooks::StartTimedOut = [](std::string_view what) { RaceFlow::RaceStartTimedOut(what); };
    RaceHooks::TriggerBeat = [] { RaceEventManager::Trigger(RaceEvent::Type::Beat, RaceEvent::State::Complete); };
    // The graphics quality the player chose.
    RaceHooks::QualityLevel = [] { return static_cast<int>(EffectsManager::QualityLevel()); };
    RaceHooks::Playback = [] { return ReplayState::Playback(); };
    RaceHooks::CurrentMap = [] { return RaceFlow::CurrentMap(); };
    // The HUD fills its seconds and tip hooks itself; the licence levels do not say which level is being
    // raced yet, so that hook stays empty.
    return true;
}();
} // namespace

} // namespace Game
