#pragma once
// A text tip: it fades in with its text, stays for a number of seconds of game time (0: until hidden)
// and fades out. A tip of values that change every frame (a drift length) is shown "continuously": only
// while no ordinary tip holds the screen, so it never replaces one still showing. The hide waits while the
// game is held; the fades do not. A tip switched off or destroyed drops the hide it had scheduled.
#include "engine/core/Object.h"
#include "game/core/helpers/AlphaAnim.h"

#include <string>

namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaTip : public AlphaAnim {
public:
    Engine::Ref<Vantrel::UI::Label> info;

    // Shows the text of `key` (with `param` filled into {0} when given) for `seconds` (0: until hidden),
    // replacing what the tip showed and restarting its hide delay.
    void Show(const std::string& key, float seconds);
    void Show(const std::string& key, const std::string& param, float seconds);
    // Shows literal text (numbers, names) the same way.
    void ShowText(const std::string& text, float seconds);
    // Shows the tip with its current text.
    void Show(float seconds);
    // Shows the key continuously: nothing while an ordinary tip is on screen.
    void ShowContinuous(const std::string& key, const std::string& param, float seconds);
    // Shows literal text continuously.
    void ShowContinuousText(const std::string& text, float seconds);
    // Fades the tip out (or hides it at once); continuous tips are allowed again.
    void Hide();
    void Hide(bool immediately);

    // No ordinary tip holds the screen.
    bool AllowContinuous() const { return _allowContinuous; }
    void SetAllowContinuous(bool allow) { _allowContinuous = allow; }
    // The text on screen.
    std::string Text() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _allowContinuous = true;
};

} // namespace Game
