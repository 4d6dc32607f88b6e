// The quests popup from its packaged template: the order of its cards, what a card shows, claims, the go
// button, and what closes or refills it.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/menus/LobbyWindow.h"
#include "game/menus/MainMenu.h"
#include "game/menus/QuestCard.h"
#include "game/menus/QuestsPopup.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/BattlePass.h"
#include "game/progression/QuestSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::InterfaceType;
using Game::QuestCard;
using Game::QuestSystem;
using Type = QuestSystem::Type;

// What a label was asked to show: its literal text, or "key:" and its text key with its parameters.
std::string Shown(Vantrel::UI::Label* label) {
    // Literal text wins: the key and parameters are read when no literal is set, so a result
    // starting with "key:" also proves that the label is localized. For example, key QUEST_0 with
    // the parameter 3 gives "key:QUEST_0 3".
    auto& controller = label->LabelController();
    if (!controller.NonLocalizedText().empty()) return controller.NonLocalizedText();
    std::string text = "key:" + controller.LocalizedStringKey();
    for (const std::string& parameter : label->Parameters()) text += " " + parameter;
    return text;
}

// Builds a quest with its progress set directly, past the normal counting. `value` is the progress
// so far; the target comes from the configured entry of the same type, not from the quest.
std::shared_ptr<QuestSystem::Quest> MakeQuest(Type type, float value, bool claimed = false) {
    auto quest = std::make_shared<QuestSystem::Quest>();
    quest->type = type;
    quest->value = value;
    quest->claimed = claimed;
    return quest;
}

// Puts a fixed configuration and quest set in place, then creates the popup from its template but
// leaves it closed, so a test can still replace the quests before calling Open().
class QuestsPopupTest : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        Engine::SceneFile::RegisterLoaders();
        // Works on a copy of the active configuration, so settings that are not overridden here
        // keep their values.
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        // An entry holds the kind, the target, the flags paid and the screen its go button leads
        // to. CarUpgradeTimes is configured but has no quest in the set below.
        config->questSystem.quests = {{Type::RaceTimes, 3, 10, InterfaceType::Lobby},
                                      {Type::DriftMeters, 500, 15, InterfaceType::Lobby},
                                      {Type::NitroDuration, 20, 10, InterfaceType::Lobby},
                                      {Type::BoxOpenTimes, 1, 10, InterfaceType::Shop},
                                      {Type::ConsumeCoins, 1000, 20, InterfaceType::Modify},
                                      {Type::CarUpgradeTimes, 1, 15, InterfaceType::Cars}};
        Game::DefaultGameConfiguration::SetActive(config);
        // Deliberately out of display order: the open quests stand at 100/500, 15/20 and 0/1000,
        // and the two claimed ones are mixed in between. Tests that index CurrentQuests() rely on
        // these positions.
        QuestSystem::CurrentQuests() = {MakeQuest(Type::RaceTimes, 3, true), MakeQuest(Type::DriftMeters, 100),
                                        MakeQuest(Type::NitroDuration, 15), MakeQuest(Type::BoxOpenTimes, 1, true),
                                        MakeQuest(Type::ConsumeCoins, 0)};
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/QuestsPopup");
        ASSERT_TRUE(prefab);
        popup = Engine::Instantiate(*prefab)->GetComponent<Game::QuestsPopup>();
        ASSERT_NE(popup, nullptr);
        // Registers the popup under its own key in the UI manager's window table; TearDown clears
        // the table again once the popup is destroyed.
        ui.windows[popup->key] = popup;
        // Claims are checked as a difference from this count, so flags held before the test do not
        // matter.
        flagsBefore = Game::BattlePass::Flags();
    }
    void TearDown() override {
        // The lobby exists just in the tests that call MakeLobby(), and the popup may be null if
        // SetUp stopped at an assertion. The step after the Destroy calls lets the engine finish
        // with both before the shared UI state is reset.
        if (lobby) Engine::Object::Destroy(lobby->gameObject());
        if (popup) Engine::Object::Destroy(popup->gameObject());
        world->Step();
        ui.windows.clear();
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::UIManager::ResetStaticState();
        RaceFlow::TearDown();
    }
    // The lobby page from its template, started, with battle-pass levels every 20 flags.
    Game::LobbyWindow* MakeLobby() {
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        config->battlePass.rewards.resize(3);
        // The levels begin at 0, 20 and 40 flags, so a player with 10 flags is halfway through the
        // first one and the bar reads "10/20".
        for (int i = 0; i < 3; ++i) {
            config->battlePass.rewards[static_cast<std::size_t>(i)].id = i;
            config->battlePass.rewards[static_cast<std::size_t>(i)].minFlags = 20 * i;
        }
        Game::DefaultGameConfiguration::SetActive(config);
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Lobby");
        // ASSERT macros cannot be used in a function that returns a value, so a missing template
        // comes back as null and the caller asserts on it.
        if (!prefab) return nullptr;
        lobby = Engine::Instantiate(*prefab)->GetComponent<Game::LobbyWindow>();
        world->Step();
        return lobby;
    }
    // The 30 frames give the popup time to finish showing. A failed assertion here leaves this
    // helper but not the calling test.
    void Open() {
        popup->ShowPopup();
        world->Step(30);
        ASSERT_TRUE(popup->IsVisible());
    }
    // Keeps the popup's display order, which the sorting tests compare.
    std::vector<Type> CardTypes() const {
        std::vector<Type> types;
        for (QuestCard* card : popup->ShownCards()) types.push_back(card->Quest()->type);
        return types;
    }
    // Returns null when no card of the type is shown, which is also how a test checks that a quest
    // was left off.
    QuestCard* CardOf(Type type) const {
        for (QuestCard* card : popup->ShownCards())
            if (card->Quest()->type == type) return card;
        return nullptr;
    }
    // Demands a button that is visible with all its parents, so a test cannot press something the
    // player could not reach. Handlers behind hidden buttons have to be called directly instead.
    static void Click(const Engine::Ref<Engine::GameObject>& button) {
        ASSERT_TRUE(button && button->activeInHierarchy());
        button->GetComponent<Engine::Button>()->onClick.Invoke();
    }

    Game::QuestsPopup* popup = nullptr;
    Game::LobbyWindow* lobby = nullptr;
    int flagsBefore = 0;
};

TEST_F(QuestsPopupTest, ListsOpenQuestsByProgressThenTheClaimedOnes) {
    Open();
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::Quests);
    const std::vector<Type> types = CardTypes();
    ASSERT_EQ(types.size(), 5u);
    // Sorted by the share of the target reached, highest first: 15/20 is 0.75, 100/500 is 0.2 and
    // 0/1000 is 0. Sorting by raw value would put DriftMeters first.
    EXPECT_EQ(std::vector<Type>(types.begin(), types.begin() + 3),
              (std::vector<Type>{Type::NitroDuration, Type::DriftMeters, Type::ConsumeCoins}));
    // The claimed quests must come last, but their order among themselves is left open, so either
    // type is accepted in both places.
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_TRUE(types[i] == Type::RaceTimes || types[i] == Type::BoxOpenTimes);
        QuestCard* card = popup->ShownCards()[i];
        EXPECT_TRUE(card->claimedTip->activeSelf());
        EXPECT_FALSE(card->goButton->activeSelf());
        EXPECT_FALSE(card->claimButton->activeSelf());
    }
}

TEST_F(QuestsPopupTest, ACardShowsItsTextFlagsAndWholeProgress) {
    // Fractional progress on purpose: 2.6 must read as 2, since rounding up would show "3/3" on a
    // quest that cannot be claimed yet.
    QuestSystem::CurrentQuests() = {MakeQuest(Type::RaceTimes, 2.6f), MakeQuest(Type::ConsumeCoins, 340.5f)};
    Open();
    QuestCard* races = CardOf(Type::RaceTimes);
    ASSERT_NE(races, nullptr);
    EXPECT_EQ(Shown(races->progressLabel.get()), "2/3");
    // The bar uses the exact progress, 2.6 / 3 = 0.867, and not the whole number on the label,
    // which would give 0.667.
    EXPECT_NEAR(races->progressBar->fillValue, 0.87f, 0.005f);
    EXPECT_EQ(Shown(races->nameLabel.get()), "key:QUEST_0 3");
    EXPECT_EQ(Shown(races->flagsLabel.get()), "10");
    EXPECT_TRUE(races->goButton->activeSelf());
    EXPECT_FALSE(races->claimButton->activeSelf());
    EXPECT_FALSE(races->doubleButton->activeSelf());
    QuestCard* coins = CardOf(Type::ConsumeCoins);
    EXPECT_EQ(Shown(coins->nameLabel.get()), "key:QUEST_11 1,000") << "the target with its thousands grouped";
    // Unlike the target in the quest's name, the progress label shows its numbers without
    // grouping, and 340.5 is cut to 340.
    EXPECT_EQ(Shown(coins->progressLabel.get()), "340/1000");
}

TEST_F(QuestsPopupTest, AClaimPaysTheFlagsOnceAndLeavesTheClaimedMark) {
    QuestSystem::CurrentQuests() = {MakeQuest(Type::RaceTimes, 3)};
    // The lobby has to exist before the claim, because its battle-pass bar is checked right after
    // the click.
    ASSERT_NE(MakeLobby(), nullptr);
    Open();
    QuestCard* card = CardOf(Type::RaceTimes);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->claimButton->activeSelf());
    EXPECT_FALSE(card->doubleButton->activeSelf()) << "claiming twice is never offered";
    Click(card->claimButton);
    EXPECT_EQ(Game::BattlePass::Flags() - flagsBefore, 10);
    EXPECT_TRUE(QuestSystem::CurrentQuests()[0]->claimed);
    EXPECT_FALSE(card->claimButton->activeSelf());
    EXPECT_FALSE(card->goButton->activeSelf());
    EXPECT_FALSE(card->doubleButton->activeSelf());
    EXPECT_TRUE(card->claimedTip->activeSelf());
    // The flags' counter ends in the lobby, whose battle-pass bar counts up to them.
    EXPECT_EQ(lobby->battlePassFlags->LabelController().NonLocalizedText(), "10/20");
    // The fill value is already at its goal, 10 / 20 = 0.5, while the animation towards it is
    // still running, so no frames need to pass before this check.
    EXPECT_FLOAT_EQ(lobby->battlePassProgress->fillValue, 0.5f);
    EXPECT_TRUE(lobby->battlePassProgress->Animating());
    // The buttons are hidden by now, so the handlers are called directly: the handlers themselves
    // must refuse a second payment, not just the hidden buttons.
    card->OnClaimClick();
    card->OnDoubleClick();
    EXPECT_EQ(Game::BattlePass::Flags() - flagsBefore, 10) << "paid once";
    EXPECT_NE(OnDisk("Storage$$Quests").find("true"), std::string::npos) << "the claim is saved";
}

TEST_F(QuestsPopupTest, AQuestCompletedWhileClosedOffersItsClaimAtTheNextOpening) {
    Open();
    EXPECT_TRUE(CardOf(Type::NitroDuration)->goButton->activeSelf());
    popup->Hide();
    world->Step(30);
    // Index 2 is the NitroDuration quest. Ten more take it from 15 to 25, past its target of 20,
    // while the popup is closed and its cards are not in use.
    QuestSystem::CurrentQuests()[2]->Update(10.0f);
    Open();
    EXPECT_EQ(CardTypes().front(), Type::NitroDuration);
    EXPECT_TRUE(CardOf(Type::NitroDuration)->claimButton->activeSelf());
    EXPECT_FALSE(CardOf(Type::NitroDuration)->goButton->activeSelf());
}

TEST_F(QuestsPopupTest, TheGoButtonShowsTheQuestsScreenAndHidesThePopup) {
    Open();
    Click(CardOf(Type::ConsumeCoins)->goButton);
    world->Step(30);
    // Modify is the screen configured for ConsumeCoins in SetUp.
    EXPECT_EQ(Game::UIManager::CurrentInterface(), InterfaceType::Modify);
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(QuestsPopupTest, OnTheLobbyTheGoButtonBouncesThePlayButton) {
    ASSERT_NE(MakeLobby(), nullptr);
    Engine::Transform* play = lobby->PlayButton();
    ASSERT_NE(play, nullptr);
    Open();
    Click(CardOf(Type::DriftMeters)->goButton);
    EXPECT_EQ(Game::UIManager::CurrentInterface(), InterfaceType::Lobby);
    // Keeps the peak scale, because the bounce returns to normal and a single sample at the end
    // could miss it.
    float largest = 1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world->Step();
        largest = std::max(largest, play->localScale().x);
        // At 60 frames a second 0.3 s is 18 frames; checking the first 15 leaves a small margin
        // before the bounce starts.
        if (frame < 15) {
            EXPECT_EQ(play->localScale().x, 1.0f) << "the bounce waits 0.3 s";
        }
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(QuestsPopupTest, SwitchingMainMenuPagesClosesThePopup) {
    Open();
    // The page change and the tab click are separate events, so the popup is opened afresh for the
    // second one and must close on both.
    Game::MainMenu::OnWindowWillShow.Invoke();
    world->Step(30);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
    Open();
    Game::MainMenu::OnTabClick.Invoke();
    world->Step(30);
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(QuestsPopupTest, ANewSetWhileOpenRefillsTheCards) {
    Open();
    ASSERT_EQ(popup->ShownCards().size(), 5u);
    auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
    config->questSystem.amount = 3;
    Game::DefaultGameConfiguration::SetActive(config);
    // No frame is stepped between the refresh and the reading of the cards, so the refill has to
    // happen within this call. The amount of 3 differs from the five cards shown before, which
    // makes a stale list visible.
    QuestSystem::Refresh();
    const std::vector<Type> types = CardTypes();
    ASSERT_EQ(types.size(), 3u);
    for (QuestCard* card : popup->ShownCards()) {
        EXPECT_FALSE(card->Quest()->claimed);
        EXPECT_EQ(Shown(card->progressLabel.get()).substr(0, 2), "0/");
    }
}

TEST_F(QuestsPopupTest, QuestsOfKindsNoLongerConfiguredAreLeftOff) {
    // JumpDuration is missing from the configured entries, so there is no target or screen for it.
    // The set now holds six quests, yet five cards are expected.
    QuestSystem::CurrentQuests().push_back(MakeQuest(Type::JumpDuration, 4));
    Open();
    EXPECT_EQ(popup->ShownCards().size(), 5u);
    EXPECT_EQ(CardOf(Type::JumpDuration), nullptr);
}

TEST_F(QuestsPopupTest, TheCountdownShowsTheTimeToTheNextSet) {
    // 3725 s is 1 h, 2 min and 5 s. The clock may move on by a second while the popup opens, so
    // 01:02:04 is accepted too.
    QuestSystem::SetRefreshTime(Game::DateTimeManager::CurrentTime() + std::chrono::seconds(3725));
    Open();
    const std::string shown = Shown(popup->countdownLabel.get());
    EXPECT_TRUE(shown == "key:QUESTS_REFRESH 01:02:05" || shown == "key:QUESTS_REFRESH 01:02:04") << shown;
}

} // namespace
