#pragma once
// A HUD tip for goal messages, on a positive or a negative background; it hides at once at each
// countdown start.
#include "engine/core/Object.h"
#include "game/race/hud/AlphaTip.h"

#include <string>

namespace Engine {
class Image;
}

namespace Game {

class LevelGoalTip final : public AlphaTip {
public:
    Engine::Ref<Engine::Image> positiveBg;
    Engine::Ref<Engine::Image> negativeBg;

    // The text for `duration` seconds on the positive or the negative background.
    void Show(const std::string& text, bool positive, float duration);
    // The same, shown continuously, and only while continuous tips are allowed.
    void ShowContinuous(const std::string& text, bool positive, float duration);
    using AlphaTip::Show;
    using AlphaTip::ShowContinuous;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetBackground(bool positive);
    void OnCountdownStart();

    bool _subscribed = false;
};

} // namespace Game
