// The level-up popup: closing it acknowledges the level reached with one Sponsored box, saved against a
// real preference file, and a close with no new level gives nothing.
#include "game/core/RaceFlowTestSupport.h"

#include "game/menus/UIManager.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/menus/LevelUpPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Game::BoxType;
using Game::ExpSystem;

class LevelUpClose : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        popup = Engine::GameObject::Create("LevelUpPopup")->AddComponent<Game::LevelUpPopup>();
        popup->key = "LevelUpPopup";
        handler = [this](BoxType type, const std::string& source) { boxes.emplace_back(type, source); };
        Game::BoxSystem::OnBoxOpen.Add(handler);
    }
    void TearDown() override {
        Game::BoxSystem::OnBoxOpen.Remove(handler);
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        RaceFlow::TearDown();
    }

    // Shows the popup, then closes it.
    void ShowAndClose() {
        popup->ShowPopup();
        popup->ShowWithoutTransition();
        world->Step(2);
        ASSERT_TRUE(popup->IsVisible());
        EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::LevelUp);
        popup->HideWithoutTransition();
        world->Step(2);
        EXPECT_FALSE(popup->IsVisible());
    }

    Game::LevelUpPopup* popup = nullptr;
    std::vector<std::pair<BoxType, std::string>> boxes;
    Engine::Event<BoxType, const std::string&>::Handler handler;
};

TEST_F(LevelUpClose, GivesOneSponsoredBoxAndClearsTheSavedFlag) {
    ExpSystem::SetNewLevelReached(true);
    ShowAndClose();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, BoxType::Sponsored);
    EXPECT_EQ(boxes[0].second, "LevelUp");
    EXPECT_FALSE(ExpSystem::NewLevelReached());
    Restart(); // a new process on the same file
    EXPECT_FALSE(ExpSystem::NewLevelReached()) << "the cleared flag is saved";
}

TEST_F(LevelUpClose, AgainWithoutANewLevelGivesNothingAndClosesThePopup) {
    ExpSystem::SetNewLevelReached(true);
    ShowAndClose();
    ShowAndClose();
    EXPECT_EQ(boxes.size(), 1u) << "one box per level acknowledged";
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
}

} // namespace
