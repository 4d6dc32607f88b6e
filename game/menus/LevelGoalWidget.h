#pragma once
// One goal row of a licence level: a goal without a target text fills one wide field; a goal with one
// shows its description beside its target. A full star marks a goal achieved in the best passed run.
// (The level's goal record is `LevelGoal`; this is its row.)
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/race/hud/LevelGoals.h"

namespace Engine {
class GameObject;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class LevelGoalWidget final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> fullBg;
    Engine::Ref<Engine::GameObject> descBg;
    Engine::Ref<Engine::GameObject> paramBg;
    Engine::Ref<Vantrel::UI::Label> fullLabel;
    Engine::Ref<Vantrel::UI::Label> descLabel;
    Engine::Ref<Vantrel::UI::Label> paramLabel;
    Engine::Ref<Engine::GameObject> star;
    Engine::Ref<Engine::GameObject> emptyStar;

    // The goal's texts as its record holds them, and its star.
    void SetData(const LevelGoal& goal, bool finished);

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
