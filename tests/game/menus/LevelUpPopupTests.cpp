// The level-up popup: closing it acknowledges the level reached with one Sponsored box, saved against a
// real preference file, and a close with no new level gives nothing; as packaged it fills in one line at
// a time, the reward's title only just before the reward.
#include "game/core/RaceFlowTestSupport.h"

#include "game/menus/UIManager.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/menus/LevelUpPopup.h"
#include "game/menus/CounterAnimation.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <map>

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
        auto config = std::make_shared<Game::DefaultGameConfiguration>();
        Game::BoxConfig sponsored;
        sponsored.type = BoxType::Sponsored;
        config->boxes = {sponsored};
        Game::DefaultGameConfiguration::SetActive(config);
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

// The popup as packaged: the real-time frame at which each of its lines first shows.
using LevelUpShow = RaceFlowTesting::RaceFlow;

TEST_F(LevelUpShow, TheLevelUpPopupShowsTheRewardsTitleOnlyWithItsReward) {
    Engine::SceneFile::RegisterLoaders();
    auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/LevelUpPopup");
    ASSERT_TRUE(prefab);
    Engine::GameObject* root = Engine::Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<Game::LevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->ShowWithoutTransition();
    const char* lines[] = {"Title", "Level", "RewardTitle", "RewardCard"};
    std::map<std::string, int> firstShown;
    for (int frame = 0; frame < 150; ++frame) {
        for (const char* line : lines) {
            Engine::Transform* t = root->transform()->Find(std::string("Panel/") + line);
            ASSERT_NE(t, nullptr) << line;
            if (t->gameObject()->activeInHierarchy() && !firstShown.contains(line)) firstShown[line] = frame;
        }
        world->Step();
    }
    for (const char* line : lines) ASSERT_TRUE(firstShown.contains(line)) << line << " never shows";
    EXPECT_LT(firstShown["Title"], firstShown["Level"]);
    EXPECT_LT(firstShown["Level"], firstShown["RewardTitle"]);
    EXPECT_LE(firstShown["RewardTitle"], firstShown["RewardCard"]);
    // At 60 frames a second: the title at once, the level after 0.8 s, the reward's title after 1.2 s
    // and the reward after 1.6 s.
    EXPECT_LE(firstShown["Title"], 2);
    EXPECT_NEAR(firstShown["RewardTitle"], 72, 3);
    EXPECT_NEAR(firstShown["RewardCard"], 96, 3);
    Engine::Object::Destroy(root);
    world->Step();
}

TEST_F(LevelUpShow, ThePopupsLinesWaitWhileARewardIsStillFlyingToItsCounter) {
    Engine::SceneFile::RegisterLoaders();
    // A counter overlay of the test's own: one coin icon, a slot to fly from.
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    auto* icon = Engine::RectTransform::Create("CoinsIcon", canvas->transform())->gameObject()->AddComponent<Engine::Image>();
    icon->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({300, 200});
    Engine::RectTransform* slot = Engine::RectTransform::Create("Slot", canvas->transform());
    Engine::RectTransform* overlayRect = Engine::RectTransform::Create("Overlay", canvas->transform());
    overlayRect->gameObject()->SetActive(false);
    auto* overlay = overlayRect->gameObject()->AddComponent<Game::CounterAnimation>();
    Game::CounterAnimation::Config coins;
    coins.icon = icon;
    overlay->configs = {coins};
    overlayRect->gameObject()->SetActive(true);

    auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/LevelUpPopup");
    ASSERT_TRUE(prefab);
    Engine::GameObject* root = Engine::Instantiate(*prefab);
    auto* popup = root->GetComponent<Game::LevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    bool arrived = false;
    Game::CounterAnimation::Play(Game::CounterType::Coins, 100, slot->transform(), [&] { arrived = true; });
    popup->ShowWithoutTransition();
    Engine::Transform* title = root->transform()->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    int frames = 0;
    while (!arrived && frames < 300) {
        EXPECT_FALSE(title->gameObject()->activeInHierarchy()) << "frame " << frames;
        world->Step();
        ++frames;
    }
    ASSERT_TRUE(arrived);
    EXPECT_GT(frames, 10);
    world->Step(2);
    EXPECT_TRUE(title->gameObject()->activeInHierarchy()) << "the title comes in once the first coin has landed";
    Engine::Object::Destroy(root);
    Engine::Object::Destroy(canvas->gameObject());
    world->Step();
}

} // namespace
