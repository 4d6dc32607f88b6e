// The licence windows from their packaged templates over a real storage file: which chapter cards are
// available, the grants a chapter window hands out on opening (the licence, then the box), the play
// button's level and the taps on level cards.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/storage/Storage.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/menus/BoxAnimation.h"
#include "game/menus/LevelPopup.h"
#include "game/menus/LicenseChapterCard.h"
#include "game/menus/LicenseChapterWindow.h"
#include "game/menus/LicenseGrantedPopup.h"
#include "game/menus/LicenseLevelCard.h"
#include "game/menus/LicenseWindow.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LicenseSystem.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Game::GoalType;
using Game::LevelSystem;
using Game::LicenseChapterWindow;
using Game::LicenseSystem;

LevelSystem::Goal G(GoalType type) {
    LevelSystem::Goal goal;
    goal.type = type;
    goal.target = 1;
    return goal;
}

// Three licence chapters of two levels each (levels 0 and 1, 2 and 3, 4 and 5), on the test map.
class LicenseScreens : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        Engine::SceneFile::RegisterLoaders();
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        for (int id = 0; id < 6; ++id) {
            LevelSystem::Level level;
            level.id = id;
            level.chapter = id / 2;
            level.goals = {G(GoalType::FinishRace), G(GoalType::NoReset), G(GoalType::BeatGhost)};
            config->licenseSystem.levels.push_back(level);
        }
        Game::BoxConfig advanced;
        advanced.type = Game::BoxType::Advanced;
        config->boxes = {advanced};
        Game::DefaultGameConfiguration::SetActive(config);
        LicenseSystem::Init();
        Game::TutorialSystem::FinishTutorial(Game::TutorialStep::FirstBox);
        clicks = [this](const std::string& label, const std::string& category, const std::string& value) {
            reports.emplace_back(label, category, value);
        };
        Game::UIManager::OnElementClick.Add(clicks);
        levelPopup = Load<Game::LevelPopup>("UI/LevelPopup");
        granted = Load<Game::LicenseGrantedPopup>("UI/LicenseGrantedPopup");
    }
    void TearDown() override {
        Game::UIManager::OnElementClick.Remove(clicks);
        LevelSystem::DetachEvents();
        LevelSystem::SetCurrentLevel(nullptr);
        for (Engine::Component* c : loaded)
            if (c) Engine::Object::Destroy(c->gameObject());
        world->Step();
        ui.windows.clear();
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(std::make_shared<Game::DefaultGameConfiguration>());
        LicenseSystem::Init();
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) {
        T* window = LoadWindow<T>(path, true);
        if (window) loaded.push_back(window);
        return window;
    }
    // Passes a level with `stars` stars.
    static void Pass(int id, int stars = 1) {
        auto& states = LicenseSystem::GetLevel(id)->State().goalStates;
        for (int i = 0; i < 3; ++i) states[static_cast<std::size_t>(i)] = i < stars;
        LicenseSystem::UpdateStates();
    }
    // Opens a licence chapter's window as a tap on its card does.
    void OpenChapter(int id) {
        if (!chapterWindow) chapterWindow = Load<LicenseChapterWindow>("UI/LicenseChapter");
        ASSERT_NE(chapterWindow, nullptr);
        LicenseChapterWindow::Show(LicenseSystem::Chapters().at(static_cast<std::size_t>(id)));
        world->Step(10);
        ASSERT_TRUE(chapterWindow->IsVisible());
    }
    void CloseChapter() {
        if (granted->IsVisible()) granted->OnCancelClick();
        chapterWindow->Hide();
        world->Step(10);
    }
    Game::LicenseLevelCard* LevelCard(int index) const {
        return chapterWindow->Cards().at(static_cast<std::size_t>(index)).get();
    }
    static std::vector<int> Granted(std::string_view key) {
        return Tamsol::Storage::Storage::GetProperty<std::vector<int>>(key, std::vector<int>{},
                                                                      LicenseSystem::DataContainerKey)
            ->Value();
    }
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }

    Game::LevelPopup* levelPopup = nullptr;
    Game::LicenseGrantedPopup* granted = nullptr;
    LicenseChapterWindow* chapterWindow = nullptr;
    std::vector<Engine::Component*> loaded;
    std::vector<std::tuple<std::string, std::string, std::string>> reports;
    Engine::Delegate<void(const std::string&, const std::string&, const std::string&)> clicks;
};

TEST_F(LicenseScreens, WithTheLatestLevelInChapterOneTheFirstTwoCardsAreAvailableAndTheThirdIsDimmed) {
    Pass(0);
    Pass(1);
    ASSERT_EQ(LicenseSystem::LatestLevel()->id, 2);
    auto* window = Load<Game::LicenseWindow>("UI/License");
    window->Show();
    world->Step(30);
    ASSERT_EQ(window->Cards().size(), 3u);
    EXPECT_TRUE(window->Cards()[0]->Available());
    EXPECT_TRUE(window->Cards()[1]->Available());
    Game::LicenseChapterCard* third = window->Cards()[2].get();
    EXPECT_FALSE(third->Available());
    EXPECT_FLOAT_EQ(third->licenseName->color().a, 0.4f);
    EXPECT_FLOAT_EQ(third->tierIcon->color().a, 0.4f);
    EXPECT_FLOAT_EQ(window->Cards()[1]->licenseName->color().a, 1.0f);
    EXPECT_TRUE(Shown(third->lockedBg));
    EXPECT_EQ(third->tierIcon->sprite(), third->tierIcons.at(2).sprite);
    EXPECT_FLOAT_EQ(window->Cards()[1]->progressSlider->fillValue, 0.0f);
    EXPECT_FLOAT_EQ(window->Cards()[0]->progressSlider->fillValue, 1.0f);
    third->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_NE(Game::UIManager::CurrentInterface(), Game::InterfaceType::LicenseChapter)
        << "a locked chapter opens nothing";
    window->Cards()[1]->GetComponent<Engine::Button>()->onClick.Invoke();
    world->Step(2);
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::LicenseChapter);
    EXPECT_EQ(LicenseChapterWindow::ShownChapter()->id, 1);
}

TEST_F(LicenseScreens, WithoutLicenceLevelsTheWindowShowsNoCards) {
    auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
    config->licenseSystem.levels.clear();
    Game::DefaultGameConfiguration::SetActive(config);
    LicenseSystem::Init();
    auto* window = Load<Game::LicenseWindow>("UI/License");
    window->Show();
    world->Step(10);
    EXPECT_TRUE(window->Cards().empty());
}

TEST_F(LicenseScreens, TheFirstOpeningOfAPassedChapterGrantsItsLicenceOnce) {
    Pass(0);
    Pass(1);
    OpenChapter(0);
    EXPECT_TRUE(granted->IsVisible());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::LicenseGranted);
    EXPECT_EQ(granted->descLabel->LocalizedStringKey(), "REWARD_GRANTED");
    EXPECT_EQ(Granted(LicenseSystem::GrantedLevelsKey), std::vector<int>{0});
    EXPECT_TRUE(Shown(chapterWindow->licenseClaimedButton));
    EXPECT_FALSE(Shown(chapterWindow->licenseLockedButton));
    CloseChapter();
    OpenChapter(0);
    EXPECT_FALSE(granted->IsVisible());
    EXPECT_EQ(Granted(LicenseSystem::GrantedLevelsKey), std::vector<int>{0});
    EXPECT_EQ(Game::BoxSystem::WaitingBox().type, Game::BoxType::None) << "one star a level earns no box";
}

TEST_F(LicenseScreens, AFullyStarredChapterWithItsLicenceGivesTheAdvancedBoxOnceAndTheOverlayOpensIt) {
    auto* overlayRoot = Engine::Instantiate(*Engine::Resources::Load<Engine::Prefab>("UI/BoxAnimation"));
    Game::BoxAnimation* overlay = overlayRoot->GetComponent<Game::BoxAnimation>();
    ASSERT_NE(overlay, nullptr);
    loaded.push_back(overlay);
    std::vector<Game::BoxType> opened;
    Engine::Delegate<void(Game::BoxType, const std::string&)> onOpen = [&](Game::BoxType type, const std::string&) {
        opened.push_back(type);
    };
    Game::BoxSystem::OnBoxOpen.Add(onOpen);
    Pass(0, 3);
    Pass(1, 3);
    LicenseSystem::GiveLicenseLevel(0);
    OpenChapter(0);
    EXPECT_FALSE(granted->IsVisible());
    EXPECT_EQ(Granted(LicenseSystem::GrantedBoxesKey), std::vector<int>{0});
    EXPECT_EQ(Game::BoxSystem::WaitingBox().type, Game::BoxType::Advanced);
    EXPECT_TRUE(overlay->Playing() || overlay->Waiting());
    EXPECT_TRUE(Shown(chapterWindow->boxOpenedImage));
    for (int i = 0; i < 120 && !overlay->Waiting(); ++i) world->Step();
    ASSERT_TRUE(overlay->Waiting());
    overlay->OnClick();
    EXPECT_EQ(opened, std::vector<Game::BoxType>{Game::BoxType::Advanced});
    CloseChapter();
    OpenChapter(0);
    EXPECT_EQ(Granted(LicenseSystem::GrantedBoxesKey), std::vector<int>{0});
    EXPECT_FALSE(overlay->Playing() || overlay->Waiting()) << "the box plays once";
    Game::BoxSystem::OnBoxOpen.Remove(onOpen);
}

TEST_F(LicenseScreens, BothDueAtOnceTheLicenceComesOnThisShowingAndTheBoxOnTheNext) {
    Pass(0, 3);
    Pass(1, 3);
    OpenChapter(0);
    EXPECT_TRUE(granted->IsVisible());
    EXPECT_EQ(Granted(LicenseSystem::GrantedLevelsKey), std::vector<int>{0});
    EXPECT_TRUE(Granted(LicenseSystem::GrantedBoxesKey).empty());
    CloseChapter();
    OpenChapter(0);
    EXPECT_FALSE(granted->IsVisible());
    EXPECT_EQ(Granted(LicenseSystem::GrantedBoxesKey), std::vector<int>{0});
}

TEST_F(LicenseScreens, PlayOnAChapterWithEveryLevelPassedStartsItsLastLevel) {
    Pass(0);
    Pass(1);
    LicenseSystem::GiveLicenseLevel(0);
    OpenChapter(0);
    chapterWindow->playButton->onClick.Invoke();
    world->Step(3);
    ASSERT_TRUE(levelPopup->IsVisible());
    levelPopup->okButton->onClick.Invoke();
    world->Step(2);
    ASSERT_NE(LevelSystem::CurrentLevel(), nullptr);
    EXPECT_EQ(LevelSystem::CurrentLevel()->id, 1);
    EXPECT_TRUE(LevelSystem::RelayGoals());
}

TEST_F(LicenseScreens, TheLevelCardsShowNumbersStarsAndLocks) {
    Pass(0, 2);
    OpenChapter(0);
    ASSERT_GE(chapterWindow->Cards().size(), 2u);
    EXPECT_EQ(LevelCard(0)->label->LabelController().NonLocalizedText(), "01");
    EXPECT_EQ(LevelCard(1)->label->LabelController().NonLocalizedText(), "02");
    EXPECT_TRUE(Shown(LevelCard(0)->finishedBg));
    EXPECT_TRUE(LevelCard(0)->stars[1]->enabled());
    EXPECT_FALSE(LevelCard(0)->stars[2]->enabled());
    EXPECT_TRUE(Shown(LevelCard(1)->defaultBg)) << "the latest level is open";
    EXPECT_NE(LevelCard(1)->stars[0].get(), LevelCard(0)->stars[0].get()) << "each card has its own stars";
    CloseChapter();
    OpenChapter(1);
    EXPECT_EQ(LevelCard(0)->Level()->id, 2);
    EXPECT_TRUE(Shown(LevelCard(0)->lockedBg));
    EXPECT_TRUE(LevelCard(0)->lockedIcon->enabled());
    EXPECT_FALSE(Shown(LevelCard(0)->starsParent));
    EXPECT_FLOAT_EQ(LevelCard(0)->levelName->color().a, 0.4f);
}

TEST_F(LicenseScreens, ATapOnALockedLevelCardOnlyReportsTheClick) {
    Pass(0);
    Pass(1);
    OpenChapter(1);
    reports.clear();
    LevelCard(1)->GetComponent<Engine::Button>()->onClick.Invoke();
    world->Step(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_tuple(std::string("level"), std::string("chapter_1"), std::string("level_3")));
    EXPECT_FALSE(levelPopup->IsVisible());
    EXPECT_EQ(LevelSystem::CurrentLevel(), nullptr);
    // An open one shows the level popup, and reports the click too.
    LevelCard(0)->GetComponent<Engine::Button>()->onClick.Invoke();
    world->Step(3);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(levelPopup->IsVisible());
}

TEST_F(LicenseScreens, TheGrantedPopupShowsNoIconForALicenceOutsideItsPictures) {
    auto* catalogue = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
    for (int id = 0; id < 3; ++id)
        catalogue->licenseSprites.push_back(
            Engine::Resources::Load<Engine::Sprite>("UI/Licenses/License" + std::to_string(id)));
    loaded.push_back(catalogue);
    granted->Show(2, nullptr);
    world->Step(2);
    EXPECT_TRUE(granted->licenseIcon->enabled());
    EXPECT_EQ(granted->licenseIcon->sprite(), catalogue->licenseSprites[2]);
    granted->OnCancelClick();
    world->Step(2);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
    StorageTesting::Warnings warnings;
    granted->Show(7, nullptr);
    world->Step(2);
    EXPECT_FALSE(granted->licenseIcon->enabled());
    EXPECT_FALSE(warnings.lines.empty());
}

} // namespace
