// The lobby page from its packaged template over a real storage file: the rank bar and its reward
// tip, the battle-pass summary and pointer, the quests button, the cups after a race (tutorial, rank-up,
// demotion), the rank-up's wait for the new badge, the chapter and the play button, and the buttons'
// designer events.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/storage/Storage.h"
#include "game/menus/LobbyWindow.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/RankBadge.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/BattlePass.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/RankSystem.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::InterfaceType;
using Game::LobbyWindow;
using Game::RankSystem;
using Game::TutorialStep;
using Game::TutorialSystem;

// A tier of -1 marks a rank that opens no new tier: rank 3 at 300 cups stays in tier 1, opened by
// rank 2. Zero coins means that the rank has no reward to claim.
Game::RankConfig Rank(int id, int minCups, int tier, int coins) {
    Game::RankConfig rank;
    rank.id = id;
    rank.minCups = minCups;
    rank.tier = tier;
    rank.coins = coins;
    return rank;
}

Game::BattlePass::Reward Level(int id, int minFlags) {
    Game::BattlePass::Reward reward;
    reward.id = id;
    reward.minFlags = minFlags;
    reward.coins = {100, 0};
    return reward;
}

// Ranks 100 cups apart, tiers 0 to 2 opening at ranks 0, 2 and 4; ranks 1 to 4 pay coins. Battle-pass
// levels 10 flags apart, each paying coins on the free track. Three quests a day. Two chapters on the
// test map.
class LobbyPage : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        Engine::SceneFile::RegisterLoaders();
        // A copy of the active configuration is changed and then made active, so the object that
        // was active before is not altered.
        config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        // With ranks 100 cups apart, progress is easy to work out: 240 cups is rank 2 plus 40 of
        // the 100 cups to rank 3, or 2.4, in tier 1.
        config->rankSystem.ranks = {Rank(0, 0, 0, 0), Rank(1, 100, -1, 50), Rank(2, 200, 1, 60),
                                    Rank(3, 300, -1, 70), Rank(4, 400, 2, 80)};
        config->battlePass.rewards = {Level(0, 0), Level(1, 10), Level(2, 20), Level(3, 30)};
        config->questSystem.amount = 3;
        config->questSystem.quests = {{Game::QuestSystem::Type::RaceTimes, 3, 10, InterfaceType::Lobby},
                                      {Game::QuestSystem::Type::DriftMeters, 500, 15, InterfaceType::Lobby},
                                      {Game::QuestSystem::Type::NitroDuration, 20, 10, InterfaceType::Lobby}};
        Game::ChapterSystem::Chapter first;
        first.id = 0;
        first.stages = 6;
        // Only the first chapter has a goal, so it alone can hold a goal reward waiting to be
        // claimed.
        first.goals = {Game::ChapterSystem::Goal{}};
        Game::ChapterSystem::Chapter second;
        second.id = 1;
        second.stages = 7;
        config->chapterSystem.chapters = {first, second};
        Game::DefaultGameConfiguration::SetActive(config);
        // Runs after the new configuration is active, because the chapters are built from the two
        // set above.
        Game::ChapterSystem::Init();
        // The list is static and returned by reference; emptying it keeps quests of an earlier
        // test off the page.
        Game::QuestSystem::CurrentQuests().clear();
    }
    void TearDown() override {
        // The page goes first and gets a step while the event system and the chapters still exist.
        // The static chapter pointers and the interface state follow, as they would otherwise
        // carry over into the next test.
        if (lobby) Engine::Object::Destroy(lobby->gameObject());
        world->Step();
        if (eventSystem) Engine::Object::Destroy(eventSystem);
        Game::ChapterSystem::DetachEvents();
        Game::ChapterSystem::SetCurrentChapter(nullptr);
        Game::ChapterSystem::SetLatestChapter(nullptr);
        Game::UIManager::ResetStaticState();
        RaceFlow::TearDown();
    }

    // The page from its template, started.
    void Make() {
        // Tests set cups, flags, races and quests before this call, and the page draws them when
        // it starts. A later change has to reach it through an event or one of its own update
        // calls.
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Lobby");
        ASSERT_TRUE(prefab);
        lobby = Engine::Instantiate(*prefab)->GetComponent<LobbyWindow>();
        ASSERT_NE(lobby, nullptr);
        // The page starts during this step; after it the static instance must be this very page.
        world->Step();
        ASSERT_EQ(LobbyWindow::Instance(), lobby);
    }
    // Writes the counter under the game's own key and container, so the page reads it as if that
    // many races had been driven.
    static void SetRaces(unsigned races) {
        Tamsol::Storage::Storage::GetProperty<unsigned>(Game::RaceFlow::RaceCounterKey, 0u,
                                                        Game::RaceFlow::GeneralContainer)
            ->SetValue(races);
    }
    // The value is the progress made. It completes a quest when it reaches the configured target,
    // here 3 races, 500 metres or 20 for the nitro, and claiming is a separate flag.
    static std::shared_ptr<Game::QuestSystem::Quest> Quest(Game::QuestSystem::Type type, float value,
                                                           bool claimed) {
        auto quest = std::make_shared<Game::QuestSystem::Quest>();
        quest->type = type;
        quest->value = value;
        quest->claimed = claimed;
        return quest;
    }
    // Reads the object's own switch and ignores its parents, so it tells what the page decided for
    // this object. An empty reference counts as not shown.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // For labels given plain text; those showing a translation are checked through their key
    // instead.
    static std::string Text(const Engine::Ref<Vantrel::UI::Label>& label) {
        return label->LabelController().NonLocalizedText();
    }

    std::shared_ptr<Game::DefaultGameConfiguration> config;
    LobbyWindow* lobby = nullptr;
    Engine::GameObject* eventSystem = nullptr;
};

// ---- rank bar ----

struct RankBarCase {
    const char* name;
    int grantedRewardId; // the ladder's claims; at 240 cups ranks 1 and 2 are held
    // Counted in ranks like RankSystem::Progress(), so the whole part is the rank and the fraction
    // is the way to the next.
    float bar;
    bool rewardTip;
};
class LobbyRankBar : public LobbyPage, public ::testing::WithParamInterface<RankBarCase> {};

TEST_P(LobbyRankBar, AWaitingRewardHoldsTheBarShortOfItsRank) {
    RankSystem::AddCups(240);
    RankSystem::SetGrantedRewardId(GetParam().grantedRewardId);
    // Fixes the true progress at 2.4 in both cases, so a shorter bar can come only from the
    // unclaimed reward. With the claims at rank 0 the bar stops at 1.999, just below rank 2; with
    // rank 2 claimed it shows the full 2.4.
    ASSERT_FLOAT_EQ(RankSystem::Progress(), 2.4f);
    Make();
    EXPECT_FLOAT_EQ(lobby->rankProgress->fillValue, GetParam().bar);
    EXPECT_EQ(Shown(lobby->rankRewardTip), GetParam().rewardTip);
    // The cups lead the row while the reward tip stands beside them, and close it otherwise.
    Engine::Transform* cups = lobby->rankCups->transform();
    // Taken from the parent's child count, so the check does not depend on how many items the
    // template puts in the row.
    const int last = static_cast<int>(cups->parent()->childCount()) - 1;
    EXPECT_EQ(cups->GetSiblingIndex(), GetParam().rewardTip ? 0 : last);
    EXPECT_EQ(lobby->rankCups->Value(), 240.0f);
    // Rank 2 opens tier 1 at 200 cups and the next tier waits until 400, so 240 cups lie in tier
    // 1.
    EXPECT_EQ(lobby->rankBadge->Tier(), 1);
    EXPECT_EQ(lobby->rankName->LocalizedStringKey(), "TIER_1");
}

INSTANTIATE_TEST_SUITE_P(, LobbyRankBar,
                         ::testing::Values(RankBarCase{"RewardWaiting", 0, 1.999f, true},
                                           RankBarCase{"AllClaimed", 2, 2.4f, false}),
                         [](const ::testing::TestParamInfo<RankBarCase>& param) {
                             // The name becomes the end of the test's name, so it has to be unique
                             // within the suite and made of letters, digits or underscores. The
                             // other suites here do the same.
                             return std::string(param.param.name);
                         });

// The badge's symbols come from the template, one pair for each tier; a tier outside them changes
// neither the pictures nor the tier shown.
TEST_F(LobbyPage, TheBadgeShowsATiersSymbolsAndIgnoresTiersOutsideThem) {
    Make();
    Game::RankBadge* badge = lobby->rankBadge.get();
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(badge->symbols.size(), 6u);
    for (const Game::RankBadge::Symbol& symbol : badge->symbols) {
        EXPECT_TRUE(symbol.tier && symbol.tier->texture());
        EXPECT_TRUE(symbol.division && symbol.division->texture());
    }
    ASSERT_TRUE(badge->tierImage && badge->divisionImage);
    // With no cups the page starts at tier 0, so setting tier 2 is a real change and gives the
    // loop below something to preserve.
    badge->SetTier(2);
    EXPECT_EQ(badge->Tier(), 2);
    EXPECT_EQ(badge->tierImage->sprite(), badge->symbols[2].tier);
    EXPECT_EQ(badge->divisionImage->sprite(), badge->symbols[2].division);
    // Six symbols make tiers 0 to 5 valid; -1 and 6 are the nearest values on either side.
    for (int outside : {-1, 6}) {
        badge->SetTier(outside);
        EXPECT_EQ(badge->Tier(), 2) << outside;
        EXPECT_EQ(badge->tierImage->sprite(), badge->symbols[2].tier) << outside;
        EXPECT_EQ(badge->divisionImage->sprite(), badge->symbols[2].division) << outside;
    }
}

TEST_F(LobbyPage, ClaimingTheRankRewardReleasesTheBar) {
    RankSystem::AddCups(240);
    Make();
    ASSERT_FLOAT_EQ(lobby->rankProgress->fillValue, 1.999f);
    // The page is not told to update: the claims themselves must move the bar. With the rewards of
    // ranks 1 and 2 both given, nothing holds it back from 2.4.
    RankSystem::GiveReward(RankSystem::Ranks()[1], nullptr);
    RankSystem::GiveReward(RankSystem::Ranks()[2], nullptr);
    EXPECT_FLOAT_EQ(lobby->rankProgress->fillValue, 2.4f);
    EXPECT_FALSE(Shown(lobby->rankRewardTip));
}

// ---- battle pass ----

struct FlagsCase {
    const char* name;
    // The pointer is held back until three races are done, even when a level can already be
    // claimed.
    unsigned races;
    int flags;
    int grantedFreeId; // the first claimable level is the one above it, up to the flags' level
    // Set when the first claimable level is 0 or 1. Level 2 can still be claimed and highlighted,
    // but is no longer pointed at.
    bool pointer;
    bool highlight;
    // Names the level being worked towards, not the one reached: 15 flags are level 1 and show 2.
    // At the last level there is no next one, so it stays at 3.
    const char* level;
    // Flags gained since the current level over those needed for the next: 15 - 10 = 5 of 10. At
    // the last level only the surplus is shown, 34 - 30 = 4.
    const char* flagsText;
};
class LobbyBattlePass : public LobbyPage, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(LobbyBattlePass, TheSummaryShowsTheWayToTheNextLevelAndPointsAtEarlyClaims) {
    const FlagsCase& c = GetParam();
    SetRaces(c.races);
    Game::BattlePass::SetFlags(c.flags);
    Game::BattlePass::SetGrantedFreeRewardId(c.grantedFreeId);
    Make();
    EXPECT_EQ(Shown(lobby->battlePassPointer), c.pointer);
    EXPECT_EQ(Shown(lobby->battlePassHighlight), c.highlight);
    // The plain background and the highlight stand in for each other; exactly one of them is
    // shown.
    EXPECT_EQ(Shown(lobby->battlePassBg), !c.highlight);
    EXPECT_EQ(Text(lobby->battlePassLevel), c.level);
    EXPECT_EQ(Text(lobby->battlePassFlags), c.flagsText);
    EXPECT_FLOAT_EQ(lobby->battlePassProgress->fillValue, Game::BattlePass::Progress());
    EXPECT_EQ(lobby->battlePassBtn->Active(), c.flags > 0) << "the button waits for the first flags";
}

// The first two cases differ only in the race count, which isolates the three-race condition.
// LevelTwoIsPastTheFirstClaims and NothingToClaim differ only in the claims: with level 1 granted,
// level 2 keeps the highlight, and with level 2 granted the highlight goes too.
INSTANTIATE_TEST_SUITE_P(
    , LobbyBattlePass,
    ::testing::Values(FlagsCase{"ThirdRaceNotYetStarted", 2, 0, -1, false, true, "1", "0/10"},
                      FlagsCase{"LevelZeroAfterThreeRaces", 3, 0, -1, true, true, "1", "0/10"},
                      FlagsCase{"LevelOne", 5, 15, 0, true, true, "2", "5/10"},
                      FlagsCase{"LevelTwoIsPastTheFirstClaims", 5, 25, 1, false, true, "3", "5/10"},
                      FlagsCase{"NothingToClaim", 5, 25, 2, false, false, "3", "5/10"},
                      FlagsCase{"LastLevel", 5, 34, 3, false, false, "3", "4"}),
    [](const ::testing::TestParamInfo<FlagsCase>& param) { return std::string(param.param.name); });

TEST_F(LobbyPage, NewFlagsCountTheBarUpFromWhereItStood) {
    Game::BattlePass::SetFlags(5);
    Make();
    // Five flags fill half of the first level, so the bar stands at 0.5 before the new flags come.
    const float before = lobby->battlePassProgress->fillValue;
    Game::BattlePass::AddFlags(10);
    lobby->UpdateFlags();
    EXPECT_EQ(Text(lobby->battlePassFlags), "5/10");
    // The bar has two values: fillValue is the target and jumps to 1.5 at once (15 flags at 10 a
    // level), while DrawnValue is what the player sees and moves there over the following frames.
    EXPECT_FLOAT_EQ(lobby->battlePassProgress->fillValue, 1.5f);
    ASSERT_TRUE(lobby->battlePassProgress->Animating());
    EXPECT_GE(lobby->battlePassProgress->DrawnValue(), before);
    EXPECT_LT(lobby->battlePassProgress->DrawnValue(), 1.0f) << "the count starts from the old level";
    // Two seconds, enough for the count to finish.
    world->Step(120);
    EXPECT_FLOAT_EQ(lobby->battlePassProgress->DrawnValue(), 1.5f);
}

TEST_F(LobbyPage, ASeasonChangeEmptiesTheSummary) {
    Game::BattlePass::SetFlags(15);
    Make();
    // No update is called on the page, so it has to follow the reset by itself. Before it, 15
    // flags read 5/10 with the button active, so both checks need a real change.
    Game::BattlePass::ResetSeason();
    EXPECT_EQ(Text(lobby->battlePassFlags), "0/10");
    EXPECT_FALSE(lobby->battlePassBtn->Active());
}

// ---- quests ----

TEST_F(LobbyPage, TheQuestsLabelIsDisabledOnceAllQuestsOfTheDayAreClaimed) {
    using Type = Game::QuestSystem::Type;
    // All three quests have reached their targets but only two are claimed. The label counts
    // claims, so it reads 2/3 and not 3/3.
    Game::QuestSystem::CurrentQuests() = {Quest(Type::RaceTimes, 3, true),
                                          Quest(Type::DriftMeters, 500, false),
                                          Quest(Type::NitroDuration, 20, true)};
    Make();
    EXPECT_EQ(Text(lobby->questsProgress), "2/3");
    EXPECT_TRUE(lobby->questsProgress->enabled());
    EXPECT_TRUE(Shown(lobby->questsHighlight)) << "the completed quest waits to be claimed";
    EXPECT_FALSE(Shown(lobby->questsBg));

    // Claimed on the quest itself, without a call to the page; the label, highlight and background
    // must follow from that alone.
    Game::QuestSystem::CurrentQuests()[1]->GiveReward(1);
    EXPECT_EQ(Text(lobby->questsProgress), "3/3");
    EXPECT_FALSE(lobby->questsProgress->enabled());
    EXPECT_FALSE(Shown(lobby->questsHighlight));
    EXPECT_TRUE(Shown(lobby->questsBg));
}

// ---- cups after a race ----

struct CupsCase {
    const char* name;
    int startCups;
    int change;
    // While the rank tutorial is open, the first reward reached leads to its tip.
    bool rankTutorialDone;
    bool tutorialTip;
    // Set when the change enters a higher tier; a new rank within the same tier does not count.
    bool rankUp;
    int badgeTier; // right after the update
};
class LobbyCups : public LobbyPage, public ::testing::WithParamInterface<CupsCase> {};

TEST_P(LobbyCups, TheCupsAfterARaceLeadToTheTutorialARankUpOrADemotion) {
    const CupsCase& c = GetParam();
    if (c.rankTutorialDone) TutorialSystem::FinishTutorial(TutorialStep::Rank);
    RankSystem::AddCups(c.startCups);
    // Claims everything earned so far, so a reward waiting after the race can come only from the
    // cups the race added.
    RankSystem::SetGrantedRewardId(RankSystem::CurrentId());
    Make();
    // Added after the page has drawn the starting cups, so that UpdateCups has an old standing to
    // compare with the new one.
    RankSystem::AddCups(c.change);
    lobby->UpdateCups();
    EXPECT_EQ(lobby->rankTutorialTip->Active(), c.tutorialTip);
    EXPECT_EQ(lobby->RankUpPending(), c.rankUp);
    EXPECT_EQ(lobby->rankUpAnimation->isPlaying(), c.rankUp);
    EXPECT_EQ(lobby->promotionTip->Active(), c.rankUp);
    // The rank button is locked exactly as long as a rank-up is pending.
    EXPECT_EQ(lobby->rankButton->interactable(), !c.rankUp);
    EXPECT_EQ(lobby->rankBadge->Tier(), c.badgeTier);
    EXPECT_EQ(lobby->rankName->LocalizedStringKey(), "TIER_" + std::to_string(c.badgeTier));
    EXPECT_EQ(lobby->rankCups->Value(), static_cast<float>(c.startCups + c.change));
}

// 50 + 60 = 110 reaches rank 1, the first with a reward, but stays in tier 0. 150 + 60 = 210
// enters tier 1, yet the badge still shows 0 because the animation brings the new one. 250 - 100 =
// 150 falls back to rank 1, and the badge drops to tier 0 without waiting. 210 + 20 = 230 stays
// within rank 2.
INSTANTIATE_TEST_SUITE_P(
    , LobbyCups,
    ::testing::Values(CupsCase{"FirstRewardStartsTheRankTutorial", 50, 60, false, true, false, 0},
                      CupsCase{"Promotion", 150, 60, true, false, true, 0},
                      CupsCase{"DemotionSetsTheBadgeAtOnce", 250, -100, true, false, false, 0},
                      CupsCase{"SameTier", 210, 20, true, false, false, 1}),
    [](const ::testing::TestParamInfo<CupsCase>& param) { return std::string(param.param.name); });

TEST_F(LobbyPage, ARankUpHoldsTheRankButtonUntilTheNewBadgeComes) {
    TutorialSystem::FinishTutorial(TutorialStep::Rank);
    RankSystem::AddCups(150);
    Make();
    // 250 cups lie in tier 1, while the page still shows tier 0 from the 150 it started with.
    RankSystem::AddCups(100);
    lobby->PlayRankUp();
    // The starting screen for the tap below: staying off the ranks screen then means that the tap
    // was ignored.
    EXPECT_EQ(Game::UIManager::CurrentInterface(), InterfaceType::Lobby);
    // 1.3 s of 60 frames a second: the badge is still the old one and a tap on the rank changes nothing.
    world->Step(78);
    EXPECT_FALSE(lobby->rankButton->interactable());
    EXPECT_EQ(lobby->rankBadge->Tier(), 0);
    lobby->OnRankClick();
    EXPECT_NE(Game::UIManager::CurrentInterface(), InterfaceType::Ranks)
        << "ignored while the animation plays";
    // This makes 81 frames, or 1.35 s, so the two groups of checks place the new badge between 1.3
    // and 1.35 s. The button's release and the firework belong to the same moment.
    world->Step(3);
    EXPECT_TRUE(lobby->rankButton->interactable());
    EXPECT_EQ(lobby->rankBadge->Tier(), 1);
    EXPECT_EQ(lobby->rankName->LocalizedStringKey(), "TIER_1");
    EXPECT_TRUE(lobby->rankFirework->isPlaying());
    EXPECT_FALSE(lobby->RankUpPending());
}

TEST_F(LobbyPage, LeavingTheScreenDuringARankUpGivesTheNewBadgeAtOnce) {
    TutorialSystem::FinishTutorial(TutorialStep::Rank);
    RankSystem::AddCups(150);
    Make();
    RankSystem::AddCups(100);
    lobby->PlayRankUp();
    // No step runs after the rank-up starts, so the animation cannot have brought the badge.
    // Switching the page off has to finish the job itself, or the player would come back to an old
    // badge and a locked button.
    lobby->gameObject()->SetActive(false);
    EXPECT_EQ(lobby->rankBadge->Tier(), 1);
    EXPECT_TRUE(lobby->rankButton->interactable());
    EXPECT_FALSE(lobby->RankUpPending());
}

// ---- chapter and play ----

TEST_F(LobbyPage, TheChapterIsTheLatestWithItsStagesAndWaitingRewards) {
    // The key is built from the chapter's id, so this names the second chapter, which has id 1.
    localization.translations["CHAPTER_1"] = "Bends ahead";
    auto chapters = Game::ChapterSystem::Chapters();
    // The finished first chapter makes the second the latest, but only once UpdateStates has run,
    // so all the states are set before it.
    chapters[0]->State().finished = true;
    chapters[0]->State().goalStates = {Game::ChapterSystem::GoalState::Finished};
    chapters[1]->State().topStage = 2;
    Game::ChapterSystem::UpdateStates();
    Make();
    EXPECT_EQ(Text(lobby->chapterName), "Bends ahead");
    // Top stage 2 of the second chapter's 7 stages, passed as a parameter to the translated text.
    EXPECT_EQ(lobby->chapterLevel->Parameters().at(0), "2/7");
    EXPECT_EQ(lobby->chapterLevel->LocalizedStringKey(), "LOBBY_CHAPTER_STAGES");
    // The waiting reward belongs to the first chapter, whose goal is finished but not claimed; the
    // tip covers it although the page shows the second.
    EXPECT_TRUE(Shown(lobby->chapterRewardTip));
}

TEST_F(LobbyPage, ThePlayButtonStartsTheLatestChapterOnceAndEndsTheFirstRaceTip) {
    // The two earlier tutorial steps are finished before the page starts, which leaves the first
    // race as the step to lead to.
    TutorialSystem::FinishTutorial(TutorialStep::Intro);
    TutorialSystem::FinishTutorial(TutorialStep::Handling);
    Make();
    EXPECT_TRUE(lobby->playTutorialTip->Active()) << "a player who has not raced yet is led to the button";
    EXPECT_EQ(Game::UIManager::CurrentInterface(), InterfaceType::Lobby);

    ::testing::internal::CaptureStdout();
    const bool started = lobby->OnRaceClick();
    // Pressed again with no step in between, so the refusal must come from the first press itself
    // and not from something a later frame does.
    const bool again = lobby->OnRaceClick();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(started);
    EXPECT_FALSE(again) << "a race is on its way";
    // Both presses fall within the captured output, so a single line shows that the second one
    // stopped before printing.
    EXPECT_EQ(printed, "Start pressed\n");
    ASSERT_NE(Game::ChapterSystem::CurrentChapter(), nullptr);
    // No chapter is finished here, so the latest is still the first, with id 0.
    EXPECT_EQ(Game::ChapterSystem::CurrentChapter()->id, 0);
    EXPECT_TRUE(TutorialSystem::CheckFinished(TutorialStep::FirstRace));
    EXPECT_FALSE(lobby->playTutorialTip->Active());
}

TEST_F(LobbyPage, ShownThePageMakesThePlayButtonTheKeyboardsSelection) {
    // Kept in the fixture so that TearDown destroys it after the page. The step below lets it
    // become the current event system before the page looks for one.
    eventSystem = Engine::GameObject::Create("EventSystem");
    eventSystem->AddComponent<Engine::EventSystem>();
    world->Step();
    Make();
    // Make() only starts the page; the test reports it as shown by hand, and that call is what
    // moves the selection to the play button.
    lobby->InvokeShown();
    ASSERT_NE(Engine::EventSystem::current(), nullptr);
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), lobby->PlayButton()->gameObject());
}

struct ButtonCase {
    const char* name;
    // A function instead of a button, because the cases are built before any page exists. It is
    // called with the page once Make() has created it.
    Engine::Ref<Game::AnimatedEffectButton> (*button)(LobbyWindow&);
    InterfaceType screen;
};
class LobbyButtons : public LobbyPage, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LobbyButtons, AButtonShowsItsScreen) {
    // The battle-pass button stays inactive without flags, so a few are given before the page
    // starts.
    Game::BattlePass::SetFlags(5);
    Make();
    world->Step(30);
    Game::AnimatedEffectButton* button = GetParam().button(*lobby).get();
    ASSERT_NE(button, nullptr);
    Engine::BaseEventData submit(nullptr);
    // Submitting goes through the button's own handler and the events set on it in the template,
    // so a missing link there fails the test, which calling OnRankClick() directly would not show.
    button->OnSubmit(submit);
    EXPECT_EQ(Game::UIManager::CurrentInterface(), GetParam().screen);
}

// The rank button is held by the page as it is. The battle-pass one is reached through another
// component on the same object, so its case has to fetch the button from there.
INSTANTIATE_TEST_SUITE_P(
    , LobbyButtons,
    ::testing::Values(ButtonCase{"Rank", [](LobbyWindow& l) { return l.rankButton; }, InterfaceType::Ranks},
                      ButtonCase{"BattlePass",
                                 [](LobbyWindow& l) {
                                     return Engine::Ref<Game::AnimatedEffectButton>(
                                         l.battlePassBtn->GetComponent<Game::AnimatedEffectButton>());
                                 },
                                 InterfaceType::BattlePass}),
    [](const ::testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.name); });

} // namespace
