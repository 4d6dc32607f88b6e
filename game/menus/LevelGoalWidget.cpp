/*
 * Draws a goal and its star into a row of optional parts; the caller decides what `finished`
 * means, as the row keeps no state of its own.
 */
#include "game/menus/LevelGoalWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Label.h"

namespace Game {

ENGINE_REFLECT(LevelGoalWidget, "Game.LevelGoalWidget", FIELD(fullBg), FIELD(descBg), FIELD(paramBg), FIELD(fullLabel),
               FIELD(descLabel), FIELD(paramLabel), FIELD(star), FIELD(emptyStar));

namespace {

void ShowRowPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowRowLabel(const Engine::Ref<Vantrel::UI::Label>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

} // namespace

void LevelGoalWidget::SetData(const LevelGoal& goal, bool finished) {
    // The target text alone picks the layout: with "Drift" and "500" the two narrow fields show,
    // with "Drift" and an empty target only the wide one.
    const bool wide = goal.TargetText.empty();
    ShowRowPart(fullBg, wide);
    ShowRowPart(descBg, !wide);
    ShowRowPart(paramBg, !wide);
    ShowRowLabel(fullLabel, wide);
    ShowRowLabel(descLabel, !wide);
    ShowRowLabel(paramLabel, !wide);
    if (wide) {
        if (fullLabel) fullLabel->SetTextDirectly(goal.DescText);
    } else {
        if (descLabel) descLabel->SetTextDirectly(goal.DescText);
        if (paramLabel) paramLabel->SetTextDirectly(goal.TargetText);
    }
    // The two stars are set as opposites, so a refilled row never keeps both lit.
    ShowRowPart(star, finished);
    ShowRowPart(emptyStar, !finished);
}

} // namespace Game
