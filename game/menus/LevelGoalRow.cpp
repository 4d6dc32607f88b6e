/*
 * Fills one goal row by switching its ready-made parts on and off. SetData picks the one-field or
 * the two-field layout from the goal's target text, writes the labels that layout uses, then sets
 * the star pair. Unassigned parts are skipped, so a row may lack some of them.
 */
#include "game/menus/LevelGoalRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Label.h"
#include "game/race/hud/LevelGoals.h"

namespace Game {

ENGINE_REFLECT_BASES(LevelGoalRow, "Game.LevelGoalRow", BASES(Engine::Component), FIELD(fullBg), FIELD(descBg),
                     FIELD(paramBg), FIELD(fullLabel), FIELD(descLabel), FIELD(paramLabel), FIELD(star),
                     FIELD(emptyStar));

namespace {
void Shown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void Shown(const Engine::Ref<Vantrel::UI::Label>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}
} // namespace

void LevelGoalRow::SetData(const LevelGoal& goal, bool finished) {
    // Both layouts are switched on every call, so a row filled again with another kind of goal
    // drops its former look.
    const bool full = goal.TargetText.empty();
    Shown(fullBg, full);
    Shown(descBg, !full);
    Shown(paramBg, !full);
    Shown(fullLabel, full);
    Shown(descLabel, !full);
    Shown(paramLabel, !full);
    if (full) {
        if (fullLabel) fullLabel->SetTextDirectly(goal.DescText);
    } else {
        if (descLabel) descLabel->SetTextDirectly(goal.DescText);
        if (paramLabel) paramLabel->SetTextDirectly(goal.TargetText);
    }
    Shown(star, finished);
    Shown(emptyStar, !finished);
}

} // namespace Game
