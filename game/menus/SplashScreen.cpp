/*
 * Chooses at Awake which load event ends the splash, then waits for it while LateUpdate keeps the
 * canvas at the right depth. The event handlers drop the subscriptions and call Hide, which starts
 * one routine that waits, plays the effect and destroys the object. The choice made at Awake is
 * kept in a flag that also tells LateUpdate whether the splash may give way to other windows.
 */
#include "game/menus/SplashScreen.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "framework/effects/Effect.h"
#include "game/core/RaceFlow.h"
#include "game/core/storage/Storage.h"
#include "framework/ui/HudWindow.h"
#include "game/menus/LoadingWindow.h"
#include "game/menus/UIManager.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(SplashScreen, "Game.SplashScreen", BASES(Engine::Component), FIELD(duration),
                     FIELD(splashEffect), FIELD(splashImage), FIELD(loadingIcon), FIELD(chineseAdvice));

namespace {
// The stored game language, with the same default the game manager reads it with.
Engine::SystemLanguage StoredLanguage() {
    auto stored = Tamsol::Storage::Storage::GetProperty<int>(
        RaceFlow::LanguageKey, static_cast<int>(Engine::Device::systemLanguage()), RaceFlow::GeneralContainer);
    return static_cast<Engine::SystemLanguage>(stored->Value());
}
} // namespace

bool SplashScreen::ShowsAdvice(Engine::SystemLanguage language) {
    return language == Engine::SystemLanguage::Chinese || language == Engine::SystemLanguage::ChineseSimplified;
}

// The canvas order is read here, before LateUpdate can lower it, because later frames start again
// from this value. A tutorial start listens for both success and failure, so that either outcome
// removes the splash.
void SplashScreen::Awake() {
    if (auto* canvas = GetComponent<Engine::Canvas>()) _sortingOrder = canvas->sortingOrder();
    if (splashImage) splashImage->SetActive(true);
    if (chineseAdvice) chineseAdvice->SetActive(ShowsAdvice(StoredLanguage()));
    _waitsForTutorial = TutorialSystem::EntersAtStartUp();
    if (loadingIcon) loadingIcon->SetActive(_waitsForTutorial);
    if (_waitsForTutorial) {
        // The first race is loaded at once, under the splash.
        RaceFlow::OnGameLoaded.Add(Engine::Delegate<void()>(this, &SplashScreen::OnGameLoaded));
        RaceFlow::OnPostGameOver.Add(Engine::Delegate<void()>(this, &SplashScreen::OnRaceNotLoaded));
    } else {
        RaceFlow::OnAllSubscenesLoaded.Add(Engine::Delegate<void()>(this, &SplashScreen::OnAllSubscenesLoaded));
    }
}

void SplashScreen::LateUpdate() {
    auto* canvas = GetComponent<Engine::Canvas>();
    // While the tutorial's race loads, the splash keeps its own order and so stays above that
    // race's loading window.
    if (!canvas || _waitsForTutorial) return;
    // The windows over the popups (the loading window of a race that starts meanwhile, the notices) are
    // drawn over the splash; it covers the menu screens only.
    int order = _sortingOrder;
    _overlays.clear();
    Engine::FindObjectsOfType(_overlays);
    for (const Vantrel::UI::HudWindow* window : _overlays) {
        if (window->hudLayer != Vantrel::UI::HudLayer::OverModal || !(window->IsShowing() || window->IsVisible()))
            continue;
        // The lowest overlay decides: with an own order of 100 and overlays at 50 and 40, the
        // splash goes to 49 and then 39. Once both are gone it returns to 100.
        if (auto* over = window->GetComponentInParent<Engine::Canvas>()) order = std::min(order, over->sortingOrder() - 1);
    }
    if (canvas->sortingOrder() != order) canvas->SetSortingOrder(order);
}

void SplashScreen::OnDestroy() {
    Unsubscribe();
}

// Removes all three handlers whichever branch Awake took. The delegates are built anew from the
// same object and method, so they must match the ones added there. It runs when an event arrives
// and again on destruction.
void SplashScreen::Unsubscribe() {
    RaceFlow::OnGameLoaded.Remove(Engine::Delegate<void()>(this, &SplashScreen::OnGameLoaded));
    RaceFlow::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &SplashScreen::OnRaceNotLoaded));
    RaceFlow::OnAllSubscenesLoaded.Remove(Engine::Delegate<void()>(this, &SplashScreen::OnAllSubscenesLoaded));
}

void SplashScreen::OnAllSubscenesLoaded() {
    Unsubscribe();
    Hide();
}

void SplashScreen::OnGameLoaded() {
    Unsubscribe();
    // The race's own loading window goes at once: the splash covers it until the race shows.
    if (UIManager* ui = UIManager::Instance())
        if (LoadingWindow* loading = ui->Loading()) loading->HideWithoutTransition();
    Hide(TutorialDelay);
}

void SplashScreen::OnRaceNotLoaded() {
    Unsubscribe();
    Hide(TutorialDelay);
}

void SplashScreen::Hide() {
    Hide(duration);
}

// The first accepted call sets the delay: after Hide(0.5), a later Hide() changes nothing. A call
// on an inactive object returns before the flag is set, so a later one can still start the
// sequence.
void SplashScreen::Hide(float delay) {
    if (_hiding || !gameObject()->activeInHierarchy()) return;
    _hiding = true;
    StartRoutine(HideSequence(delay));
}

// Both waits count real time, so a changed game time scale doesn't stretch them. With a delay of
// 0.75 and an effect of 0.4 seconds, the object goes after about 1.15 seconds; without an effect
// it goes right after the delay.
Engine::Routine SplashScreen::HideSequence(float delay) {
    if (delay > 0.0f) co_yield Engine::Wait::SecondsRealtime(delay);
    float fade = 0.0f;
    if (splashEffect) {
        splashEffect->Play();
        fade = splashEffect->DurationTime();
    }
    if (fade > 0.0f) co_yield Engine::Wait::SecondsRealtime(fade);
    gameObject()->SetActive(false);
    Engine::Object::Destroy(gameObject());
}

} // namespace Game
