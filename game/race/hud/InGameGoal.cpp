/*
 * Paints a goal slot for its state by switching images on or off and tinting them. Setup writes
 * the text and starts the slot at Idle; later UpdateState calls repaint it. Each of the three
 * cases sets the visibility of all five images, so the result does not depend on the state shown
 * before. References left unassigned are skipped.
 */
#include "game/race/hud/InGameGoal.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"

namespace Game {

namespace {

// Leaves the colour alone; the overload below is for the badge and the stars, which are tinted
// whenever they are shown.
void Show(const Engine::Ref<Engine::Image>& image, bool on) {
    if (image) image->SetEnabled(on);
}

void Show(const Engine::Ref<Engine::Image>& image, bool on, const Engine::Color& color) {
    if (!image) return;
    image->SetEnabled(on);
    image->SetColor(color);
}

} // namespace

void InGameGoal::Setup(const LevelGoal& goal) {
    if (goalText) goalText->SetTextDirectly(goal.FullDescription);
    UpdateState(GoalState::Idle);
}

void InGameGoal::UpdateState(GoalState state) {
    switch (state) {
    case GoalState::Idle:
        Show(defaultBg, true);
        Show(specialBg, false);
        Show(specialBadge, false);
        // This star serves two states, in the default colour here and in the positive colour on
        // success; on failure negativeStar takes its place.
        Show(coloredStar, true, defaultColor);
        Show(negativeStar, false);
        if (goalText) goalText->SetColor(defaultColor);
        break;
    case GoalState::Succeeded:
        Show(defaultBg, false);
        Show(specialBg, true);
        Show(specialBadge, true, positiveColor);
        Show(coloredStar, true, positiveColor);
        Show(negativeStar, false);
        if (goalText) goalText->SetColor(positiveColor);
        break;
    case GoalState::Failed:
        Show(defaultBg, false);
        Show(specialBg, true);
        Show(specialBadge, true, negativeColor);
        Show(coloredStar, false);
        Show(negativeStar, true, negativeColor);
        if (goalText) goalText->SetColor(negativeColor);
        break;
    // Any other value leaves the slot as it was last painted.
    default:
        break;
    }
}

ENGINE_REFLECT_BASES(InGameGoal, "Game.InGameGoal", BASES(Engine::Component), FIELD(defaultBg),
                     FIELD(specialBg), FIELD(specialBadge), FIELD(coloredStar), FIELD(negativeStar),
                     FIELD(goalText), FIELD(defaultColor), FIELD(positiveColor), FIELD(negativeColor));

} // namespace Game
