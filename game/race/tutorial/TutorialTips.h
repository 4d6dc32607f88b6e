#pragma once
// The HUD's tutorial and objective tips as the tutorials reach them: each call goes to the HUD's own
// operation once the HUD has filled it in; until then it shows nothing.
#include "engine/math/Color.h"

#include <functional>
#include <string>

namespace Game {

struct TutorialTips {
    static inline std::function<void(const std::string& localeKey, float duration)> ShowTutorialTip;
    static inline std::function<void(bool immediately)> HideTutorialTip;
    static inline std::function<void(const std::string& text, const std::string& titleKey, const Engine::Color& color,
                                     float duration, int priority)>
        ShowObjectiveTip;
    static inline std::function<void(bool immediately)> HideObjectiveTip;
};

} // namespace Game
