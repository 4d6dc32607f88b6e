// The packaged race controls window: it loads without a warning, under the key the race shows it by,
// with every part the window drives bound, and the joystick the car steers with.
#include "engine/ui/UITestSupport.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/race/controls/GameControls.h"
#include "game/core/helpers/Joystick.h"

#include <gtest/gtest.h>

namespace {

class GameControlsContent : public Engine::Testing::UITest {};

// The capture is opened before the prefab loads, so the checks cover messages from loading, from
// building the objects and from the first frame. The loaders are registered first because the load
// depends on them.
TEST_F(GameControlsContent, TheWindowTemplateBindsEveryPart) {
    Engine::SceneFile::RegisterLoaders();
    Engine::Testing::LogCapture log;
    auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/GameControls");
    // The prefab is dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(prefab);
    Engine::Canvas* canvas = MakeCanvas();
    Engine::GameObject* go = Engine::Instantiate(*prefab);
    ASSERT_NE(go, nullptr);
    // The window joins the canvas without keeping its world pose, so the layout stored in the
    // template stays as it is.
    go->transform()->SetParent(canvas->transform(), false);
    Step();
    EXPECT_TRUE(log.Warnings().empty()) << (log.Warnings().empty() ? "" : log.Warnings()[0]);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors()[0]);

    auto* controls = go->GetComponent<Game::GameControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->key, "GameControls");
    EXPECT_TRUE(controls->winTrans && controls->nitroButton && controls->startButton && controls->timeScales);
    // The parts are checked in groups, so a failure points to the group and not to the one pointer
    // that is unbound.
    EXPECT_TRUE(controls->activeNitroIcon && controls->inactiveNitroIcon && controls->nitroLeftArea &&
                controls->nitroRightArea);
    EXPECT_TRUE(controls->leftButtonEffect && controls->rightButtonEffect && controls->tapHelper &&
                controls->driftHelper && controls->buffSelection && controls->buffCanvasGroup);
    EXPECT_EQ(controls->timeScaleButtons.size(), 3u);
    ASSERT_EQ(controls->buffButtons.size(), 3u) << "three offers at a gate";
    for (const auto& button : controls->buffButtons) {
        EXPECT_TRUE(button.label && button.bg && button.icon && button.animIcon && button.button);
        EXPECT_TRUE(button.grayStars && button.stars);
        EXPECT_EQ(button.starIcons.size(), 5u) << "one star per stage";
        // The check above reports a missing label but lets the test go on, so the label is tested
        // again before its font is read.
        if (button.label) {
            EXPECT_NE(button.label->font(), nullptr) << "the label names its font";
        }
    }
    auto* joystick = go->GetComponentInChildren<Game::VariableJoystick>(true);
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->background && joystick->handle);
    // The joystick reports sideways movement alone, which is what steering needs. Its image must
    // be off in the template itself, because nothing has run yet that would hide it.
    EXPECT_EQ(joystick->axisOptions, Game::AxisOptions::Horizontal);
    EXPECT_FALSE(joystick->GetComponent<Engine::Image>()->enabled()) << "opened one second into the race";
}

} // namespace
