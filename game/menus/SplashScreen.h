#pragma once
// The picture that covers the game's first start: it stays until the menu scenes have loaded (on a first
// run, until the tutorial's race has loaded, or failed to), then fades out and destroys itself. For the
// Chinese languages it also shows the health advice. While it waits for the menu, the windows over the
// popups (a race's loading window, the notices) are drawn over it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/device/SystemLanguage.h"

#include <vector>

namespace Vantrel::Effects {
class Effect;
}
namespace Vantrel::UI {
class HudWindow;
}

namespace Game {

class SplashScreen final : public Engine::Component {
public:
    // Real seconds the splash stays after the tutorial's race has loaded.
    static constexpr float TutorialDelay = 0.5f;

    float duration = 0.75f; // real seconds the splash stays once the menu scenes are in
    Engine::Ref<Vantrel::Effects::Effect> splashEffect; // fades the splash out
    Engine::Ref<Engine::GameObject> splashImage;
    Engine::Ref<Engine::GameObject> loadingIcon;
    Engine::Ref<Engine::GameObject> chineseAdvice;

    // Runs the hide sequence after `duration`, or after `delay` real seconds.
    void Hide();
    void Hide(float delay);

    // Whether the advice shows for a language: Chinese and Chinese Simplified, not Chinese Traditional.
    static bool ShowsAdvice(Engine::SystemLanguage language);
    // The splash waits for the tutorial's race.
    bool WaitsForTutorial() const { return _waitsForTutorial; }
    // The hide sequence has started.
    bool Hiding() const { return _hiding; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnAllSubscenesLoaded();
    void OnGameLoaded();
    // The tutorial's race could not be loaded (or its start timed out): the game is back in the menu.
    void OnRaceNotLoaded();
    void Unsubscribe();
    Engine::Routine HideSequence(float delay);

    bool _waitsForTutorial = false;
    bool _hiding = false;
    int _sortingOrder = 0; // the splash canvas's own order, over everything
    std::vector<Vantrel::UI::HudWindow*> _overlays; // looked up each frame, kept for its capacity
};

} // namespace Game
