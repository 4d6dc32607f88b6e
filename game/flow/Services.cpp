#include "game/flow/Services.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "framework/ads/plexo/PLEXO.h"
#include "game/flow/GameManager.h"
#include "game/race/tutorial/TutorialSystem.h"

namespace Game {

ENGINE_REFLECT_BASES(Services, "Game.Services", BASES(Engine::Component));

using Orvik::HyperCasual::PLEXO;

void Services::Awake() {
    if (TutorialSystem::CheckFinished(TutorialStep::FirstRace)) {
        Init();
    } else {
        GameManager::OnPostGameOver.Add(Engine::Delegate<void()>(this, &Services::Init));
    }
}

// A destroyed component leaves no handler behind on the static events.
void Services::OnDestroy() {
    GameManager::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &Services::Init));
    PLEXO::InitializationStartEvent.Remove(Engine::Delegate<void()>(this, &Services::OnPLEXOInitialized));
}

void Services::Init() {
    InitPLEXO();
    // The platform's share sheet needs no object of its own here: OpenSharePanel works at any time.
    GameManager::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &Services::Init));
}

void Services::InitPLEXO() {
    PLEXO::InitializationStartEvent.Add(Engine::Delegate<void()>(this, &Services::OnPLEXOInitialized));
    PLEXO::StartPLEXO();
}

void Services::OnPLEXOInitialized() {
    OnParametersUpdate.Invoke();
    PLEXO::InitializationStartEvent.Remove(Engine::Delegate<void()>(this, &Services::OnPLEXOInitialized));
}

void Services::OpenSharePanel(std::string_view title, std::string_view content) {
    Engine::Device::Share(title, content);
}

} // namespace Game
