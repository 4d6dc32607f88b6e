#pragma once
// A text tip of the HUD: it fades in with its text, stays for a number of seconds (0: until hidden) and
// fades out. A tip of values that change every frame (a drift length) is shown "continuously": only
// while no ordinary tip holds the screen, so it never replaces one still showing.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/helpers/AlphaAnim.h"

#include <string>

namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaTip final : public AlphaAnim {
public:
    Engine::Ref<Vantrel::UI::Label> info;

    // Shows the text of `key` (with `param` filled into {0} when given) for `seconds` (0: until hidden),
    // replacing what the tip showed and restarting its hide delay.
    void Show(const std::string& key, float seconds);
    void Show(const std::string& key, const std::string& param, float seconds);
    // Shows literal text (numbers) the same way.
    void ShowText(const std::string& text, float seconds);
    // Shows the key continuously: nothing while an ordinary tip is on screen.
    void ShowContinuous(const std::string& key, const std::string& param, float seconds);
    // Shows literal text continuously.
    void ShowContinuousText(const std::string& text, float seconds);
    void Hide(bool immediately);

    // No ordinary tip holds the screen.
    bool AllowContinuous() const { return _allowContinuous; }
    // The text on screen.
    std::string Text() const;

private:
    void Present(float seconds);
    Engine::Routine HideAfter(float seconds);

    bool _allowContinuous = true;
};

} // namespace Game
