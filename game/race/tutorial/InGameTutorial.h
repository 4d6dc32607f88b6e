#pragma once
// The HUD's in-race tutorial overlay: the nitro, release and well-done hints of the handling lessons and
// the skip buttons. It lives in the HUD or in a window of its own under the key "InGameTutorial"; its touch
// areas' events call the handlers whose names begin with On, and letting go of the steering ends the
// release hint. On desktop each lesson's hint names its key: Space is the nitro area's tap, and letting
// go of a steering key ends the release hint as lifting the finger does.
#include "engine/core/Object.h"
#include "game/vehicles/GameplayDependent.h"

#include <string>

namespace Engine {
class GameObject;
}
namespace Vantrel::Effects {
class Effect;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaTip;

class InGameTutorial final : public GameplayDependent {
public:
    static constexpr float WellDoneDuration = 1.0f;
    static constexpr const char* WindowKey = "InGameTutorial";

    Engine::Ref<Engine::GameObject> skipBtn;
    Engine::Ref<Engine::GameObject> touchTutorial;
    Engine::Ref<Engine::GameObject> touchArea;
    Engine::Ref<Engine::GameObject> nitroTutorial;
    Engine::Ref<Vantrel::UI::Label> nitroHintLabel;
    Engine::Ref<Vantrel::Effects::Effect> nitroHintEffect;
    Engine::Ref<Engine::GameObject> nitroTouchArea;
    Engine::Ref<Engine::GameObject> nitroSwipeArea;
    Engine::Ref<Engine::GameObject> nitroTouchPointer;
    Engine::Ref<Engine::GameObject> nitroSwipePointer;
    Engine::Ref<Engine::GameObject> nitroBlockerLeft;
    Engine::Ref<Engine::GameObject> nitroBlockerRight;
    Engine::Ref<Engine::GameObject> releaseTutorial;
    Engine::Ref<Vantrel::UI::Label> releaseHintLabel;
    Engine::Ref<Vantrel::Effects::Effect> releaseHintEffect;
    Engine::Ref<AlphaTip> wellDoneTip;

    // The overlay of the HUD on screen, else the one of the overlay's window, else the one that woke last;
    // null when there is none.
    static InGameTutorial* Instance();
    // Shows or hides the overlay's window (a race that teaches shows it from its countdown to its end).
    static void ShowWindow(bool show);
    // The overlay's skip button, for designer events.
    static void ShowSkip();
    static void HideSkip();

    void ShowSkipButton();
    void HideSkipButton();
    void HideAllTutorials();
    void ShowTouchTutorial(bool isLeft, const std::string& hintKey);
    void OnTouchDown();
    void OnTouchUp();
    void ShowNitroTutorial(const std::string& hintKey);
    void OnNitroDown();
    void OnNitroUp();
    void OnNitroDrag();
    void ShowReleaseTutorial(const std::string& hintKey);
    void HideReleaseTutorial();
    void ShowWellDone();
    // The nitro lesson waits for a press of its touch area; the release lesson for the steering to let go.
    bool NitroLessonShown() const;
    bool ReleaseLessonShown() const;
    // The text key of a lesson's hint: on a platform with a keyboard, `hintKey` + "_KEYS" (the hint that
    // names the key) when it is translated, else `hintKey`.
    static std::string KeyedHint(const std::string& hintKey);
    // The intro's skip: the race clock jumps to the replay's last recorded frame, which ends the replay.
    // Nothing while no replay with recorded frames runs.
    void OnSkipIntroClick();
    // The lesson's skip: the race held while a confirmation asks whether to quit it.
    void OnSkipTutorialClick();
    void OnSkipTutorialAccept();
    void OnSkipTutorialCancel();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void Hold();
    static void Release();
    void OnSteeringUp();

    bool _handbrakeTriggered = false;
};

} // namespace Game
