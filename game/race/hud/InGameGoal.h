#pragma once
// One goal slot of a licence level on the HUD: the goal's description on a plain background while it is
// open, on a special background with a badge and a star in the result colour once it is decided.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/race/hud/LevelGoals.h"

namespace Engine {
class Image;
}

namespace Vantrel::UI {
class Label;
}

namespace Game {

class InGameGoal final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> defaultBg;
    Engine::Ref<Engine::Image> specialBg;
    Engine::Ref<Engine::Image> specialBadge;
    Engine::Ref<Engine::Image> coloredStar;
    Engine::Ref<Engine::Image> negativeStar;
    Engine::Ref<Vantrel::UI::Label> goalText;
    Engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color positiveColor{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color negativeColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Shows the goal's whole description as an open goal.
    void Setup(const LevelGoal& goal);
    void UpdateState(GoalState state);

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
