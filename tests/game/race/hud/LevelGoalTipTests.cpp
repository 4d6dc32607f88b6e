// The goal tip: the text on the positive or the negative background, continuous shows only while
// allowed, and the hide at each countdown start.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/race/hud/LevelGoalTip.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh tip, built by hand under one root: two background images and a label,
// wired straight into the component's fields.
class GoalTip : public ::testing::Test {
protected:
    void SetUp() override {
        root = Make("Tip", nullptr);
        // The root stays inactive until both backgrounds and the label are set, so nothing that
        // runs on activation meets a null field.
        root->SetActive(false);
        tip = root->AddComponent<Game::LevelGoalTip>();
        tip->positiveBg = Make("Positive", root)->AddComponent<Engine::Image>();
        tip->negativeBg = Make("Negative", root)->AddComponent<Engine::Image>();
        auto* label = Make("Info", root)->AddComponent<Vantrel::UI::Label>();
        label->Engine::Text::SetFont(Engine::Resources::Load<Engine::Font>("fonts/NotoSansCJK-Regular"));
        tip->info = label;
        root->SetActive(true);
        tip->SetActive(false, true);
        world.Step();
    }
    void TearDown() override {
        Engine::Object::Destroy(root);
        world.Step();
    }
    // A null parent leaves the object at the top level, as for the root.
    static Engine::GameObject* Make(const char* name, Engine::GameObject* under) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        if (under) go->transform()->SetParent(under->transform(), false);
        return go;
    }

    Engine::Testing::TestWorld world;
    Engine::GameObject* root = nullptr;
    Game::LevelGoalTip* tip = nullptr;
};

TEST_F(GoalTip, EachShowTakesExactlyOneBackground) {
    // No hide comes between the shows, so each one must also switch off the background the
    // previous show left on.
    for (bool positive : {true, false, true}) {
        tip->Show("Drift 3 times", positive, 2.0f);
        world.Step();
        EXPECT_EQ(tip->positiveBg->enabled(), positive);
        EXPECT_EQ(tip->negativeBg->enabled(), !positive);
        EXPECT_EQ(tip->Text(), "Drift 3 times");
    }
}

TEST_F(GoalTip, AContinuousShowWaitsWhileAnOrdinaryTipHoldsTheScreen) {
    tip->Show("Goal reached", true, 0.0f);
    world.Step();
    // Text and background both differ from the tip on screen, so a show that got through even
    // partly would be noticed.
    tip->ShowContinuous("120 m", false, 1.0f);
    EXPECT_EQ(tip->Text(), "Goal reached");
    EXPECT_TRUE(tip->positiveBg->enabled()) << "the refused show keeps the background";
}

TEST_F(GoalTip, ACountdownStartHidesItAtOnce) {
    tip->Show("Goal reached", true, 0.0f);
    // A tip shown with 0 is still up after 30 frames, so the hide below can only come from the
    // countdown.
    world.Step(30);
    ASSERT_TRUE(root->activeSelf());
    Game::RaceFlow::OnCountdownStart.Invoke();
    // No frame is stepped after the event, so the hide must happen inside the call itself.
    EXPECT_FALSE(root->activeSelf());
}

} // namespace
