#pragma once
// One goal row of a licence level: its description and target (or the description alone across the
// row), with the earned or the empty star. The level's summary fills its rows with it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

struct LevelGoal;

class LevelGoalRow final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> fullBg;
    Engine::Ref<Engine::GameObject> descBg;
    Engine::Ref<Engine::GameObject> paramBg;
    Engine::Ref<Vantrel::UI::Label> fullLabel;
    Engine::Ref<Vantrel::UI::Label> descLabel;
    Engine::Ref<Vantrel::UI::Label> paramLabel;
    Engine::Ref<Engine::GameObject> star;
    Engine::Ref<Engine::GameObject> emptyStar;

    void SetData(const LevelGoal& goal, bool finished);
};

} // namespace Game
