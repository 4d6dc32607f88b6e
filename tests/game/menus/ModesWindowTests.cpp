// The modes screen from its packaged template: the cards' fade-in order when it opens (the cards
// beside the current one spaced out in time), the play button running the current card's events, and
// the cards' events opening their modes' screens.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/menus/ModesWindow.h"
#include "game/menus/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::InterfaceType;
using Game::ModesWindow;

class ModesScreen : public Vantrel::UI::Testing::UITest {
protected:
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        Game::UIManager::ResetStaticState();
        Engine::SceneFile::RegisterLoaders();
    }
    void TearDown() override {
        Game::UIManager::ResetStaticState();
        UITest::TearDown();
    }

    void Open() {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Modes");
        ASSERT_TRUE(prefab);
        FillCanvasWithRoot();
        Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
        window = root->GetComponent<ModesWindow>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->slider);
        Step(2);
    }
    // The screen opened again on a card: the frame each card's fade started in, counted from the opening.
    std::vector<int> ReopenOn(int index) {
        window->slider->ShowItem(index, false);
        Step(2);
        window->gameObject()->SetActive(false);
        window->gameObject()->SetActive(true);
        const std::size_t count = window->CardAnimations().size();
        std::vector<int> shownAt(count, -1);
        for (int frame = 0; frame < 20; ++frame) {
            for (std::size_t i = 0; i < count; ++i)
                if (shownAt[i] < 0 && window->CardAnimations()[i]->Active()) shownAt[i] = frame;
            Step(1);
        }
        return shownAt;
    }

    ModesWindow* window = nullptr;
};

struct ShowingCase {
    int current;
    std::vector<int> shownAt; // by card; 0.02 s is two frames of the 60 Hz step
};
class ModesShowing : public ModesScreen, public ::testing::WithParamInterface<ShowingCase> {};

// The cards fade in from the last to the first, and a card beside the current one (or the current one)
// is followed by a wait; the cards farther away come in the same frame as the next.
TEST_P(ModesShowing, CardsFadeInFromTheLastWithTheOnesNearTheCurrentSpacedOut) {
    Open();
    ASSERT_EQ(window->CardAnimations().size(), 5u);
    const std::vector<int> shownAt = ReopenOn(GetParam().current);
    for (int i : shownAt) ASSERT_GE(i, 0) << "a card never came";
    EXPECT_EQ(shownAt, GetParam().shownAt);
}

INSTANTIATE_TEST_SUITE_P(, ModesShowing,
                         ::testing::Values(ShowingCase{0, {2, 0, 0, 0, 0}}, ShowingCase{2, {6, 4, 2, 0, 0}},
                                           ShowingCase{4, {4, 4, 4, 2, 0}}));

TEST_F(ModesScreen, PlayRunsTheCurrentCardsEventsAndEachCardOpensItsMode) {
    Open();
    const std::vector<std::pair<int, InterfaceType>> cards = {
        {0, InterfaceType::Chapters}, {1, InterfaceType::License}, {3, InterfaceType::Tournament}};
    for (const auto& [index, screen] : cards) {
        Game::UIManager::ResetStaticState();
        window->slider->ShowItem(index, false);
        Step(2);
        window->OnPlayClick();
        EXPECT_EQ(Game::UIManager::CurrentInterface(), screen) << "card " << index;
    }
}

} // namespace
