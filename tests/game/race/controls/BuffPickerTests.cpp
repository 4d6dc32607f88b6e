// The buff-selection gate and the race controls' picker: what is offered, the hold at a crawl while
// the reels spin in real time, picking, and the gate in a replay.
#include "../../track/ElementTestSupport.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameState.h"
#include "game/flow/PlaybackSystem.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/race/controls/GameControls.h"
#include "game/vehicles/BuffSelectionTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace Game::Testing {
namespace {

// The tests drive a car through a gate, read what the gate made the controls offer, and pick by
// calling the button handler directly. The outcome shows in the buff system, the time scale and
// the tutorial, which are static, so the fixture puts shared state back after each test.
class BuffPicker : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        // The tutorial's finished steps live in a game storage of the test's own.
        folder = std::filesystem::temp_directory_path() / ("racer-picker-" + std::to_string(::getpid()));
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder. The folder has to exist before the store opens its database in it.
        std::filesystem::create_directories(folder);
        store = std::make_unique<Engine::PreferenceStore>(folder / "preferences.db");
        // Storage is static, so whatever an earlier test left in it is dropped before this test's
        // provider goes in.
        Tamsol::Storage::Storage::Reset();
        Tamsol::Storage::Storage::Settings settings;
        settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
        Tamsol::Storage::Storage::Init(std::move(settings));
        car = MakePlayerCar({0.0f, 0.5f, 0.0f});
        controls = MakeControls();
        // One frame passes with the window and the car in place before the state turns to
        // Gameplay.
        world->Step();
        GameManager::ChangeGameState(GameState::Gameplay);
    }
    void TearDown() override {
        // The replay test turns playback on, and the flag is static; left on, it would keep the
        // gates of later tests from offering anything.
        PlaybackSystem::SetPlayback(false);
        GameManager::ResetStaticState();
        ElementTest::TearDown();
        // The order matters: the storage's provider is built on the store, so the storage lets go
        // of it first, then the store closes, and the folder with its file is removed last.
        Tamsol::Storage::Storage::Reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }

    // The controls window with three picker buttons, each a 100 x 100 reel; built inactive so it wakes
    // with its fields set.
    GameControls* MakeControls() {
        Engine::GameObject* root = Engine::GameObject::Create("GameControls");
        root->SetActive(false);
        root->AddComponent<Engine::RectTransform>();
        auto* window = root->AddComponent<GameControls>();
        auto* picker = Engine::GameObject::Create("BuffSelection");
        picker->transform()->SetParent(root->transform());
        picker->AddComponent<Engine::RectTransform>();
        window->buffCanvasGroup = picker->AddComponent<Engine::CanvasGroup>();
        for (int i = 0; i < 3; ++i) {
            GameControls::BuffButton button;
            auto* go = Engine::GameObject::Create("Buff");
            go->transform()->SetParent(picker->transform());
            go->AddComponent<Engine::RectTransform>();
            button.bg = go->AddComponent<Engine::Image>();
            button.button = go->AddComponent<AnimatedEffectButton>();
            // The loop runs over the addresses of the two image fields, so the assignment at its
            // end writes into the button itself. The icon and the animated icon thus get a picture
            // object of their own.
            for (auto* image : {&button.icon, &button.animIcon}) {
                auto* picture = Engine::GameObject::Create("Icon");
                picture->transform()->SetParent(go->transform());
                picture->AddComponent<Engine::RectTransform>()->SetSizeDelta({100.0f, 100.0f});
                *image = picture->AddComponent<Engine::Image>();
            }
            // The list takes a copy, so a field set on the local button after this line would not
            // reach the window.
            window->buffButtons.push_back(button);
        }
        root->SetActive(true);
        return window;
    }
    // The gate stands at z = 10 and the tests drive the car to z = 11, just past it. The two lists
    // are filled after creation and must be in place before the car gets there.
    BuffSelectionTrigger* MakeGate(std::vector<BuffType> constant, std::vector<BuffType> random) {
        auto* gate = MakeTriggerElement<BuffSelectionTrigger>("Gate", {0.0f, 0.5f, 10.0f}, 1.5f);
        gate->constantTypes = std::move(constant);
        gate->randomTypes = std::move(random);
        return gate;
    }
    // A multiset lets tests compare offers without relying on their order, while a type offered
    // twice still counts twice.
    std::multiset<BuffType> Offered() const {
        std::multiset<BuffType> types;
        for (const Buff& buff : controls->OfferedBuffs())
            types.insert(buff.type);
        return types;
    }

    // The index of the offer of `type`; -1 when none.
    int IndexOf(BuffType type) const {
        const auto& offers = controls->OfferedBuffs();
        for (size_t i = 0; i < offers.size(); ++i)
            if (offers[i].type == type) return static_cast<int>(i);
        return -1;
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    PlayerCar* car = nullptr;
    GameControls* controls = nullptr;
};

// The gate also lists Speed as a random type. It must not turn up, because three constant types
// already fill the three places.
TEST_F(BuffPicker, AGateOfThreeConstantTypesOffersExactlyThose) {
    BuffSelectionTrigger* gate = MakeGate({BuffType::Repair, BuffType::Shield, BuffType::TimeBank}, {BuffType::Speed});
    DriveTo(car, {0.0f, 0.5f, 11.0f});
    EXPECT_EQ(Offered(), (std::multiset<BuffType>{BuffType::Repair, BuffType::Shield, BuffType::TimeBank}));
    const auto timeBank = std::find_if(controls->OfferedBuffs().begin(), controls->OfferedBuffs().end(),
                                       [](const Buff& buff) { return buff.type == BuffType::TimeBank; });
    // Without an offer of the time bank the iterator would be the end of the list, and reading its
    // stage below would be invalid.
    ASSERT_NE(timeBank, controls->OfferedBuffs().end());
    EXPECT_EQ(timeBank->stage, 2) << "the time bank comes at stage 2";
    EXPECT_FALSE(gate->gameObject()->activeSelf()) << "passed once";
    EXPECT_EQ(record.wellDone, 1);
    // The gate switched itself off when it was passed, so this checks that it still hears the
    // countdown while inactive.
    GameManager::OnCountdownStarted.Invoke();
    EXPECT_TRUE(gate->gameObject()->activeSelf()) << "back for the next race";
}

// One gate setup and what its offers must satisfy. An empty exact set means that the types are
// drawn at random, so the number of offers and their being distinct is what can be tested.
struct OfferCase {
    std::vector<BuffType> constant;
    std::vector<BuffType> random;
    bool distinct;
    std::multiset<BuffType> exactly; // when not empty
};
class GateOffers : public BuffPicker, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(GateOffers, MakeUpThreeOffers) {
    MakeGate(GetParam().constant, GetParam().random);
    DriveTo(car, {0.0f, 0.5f, 11.0f});
    const std::multiset<BuffType> offered = Offered();
    ASSERT_EQ(offered.size(), 3u);
    if (GetParam().distinct) {
        // A set drops repeats, so three entries left out of three offers means that no type came
        // twice.
        EXPECT_EQ(std::set<BuffType>(offered.begin(), offered.end()).size(), 3u);
    }
    if (!GetParam().exactly.empty()) {
        EXPECT_EQ(offered, GetParam().exactly);
    }
}

// With both lists empty the draw is open to any type. A single random type has to fill the three
// places by itself, which is why that row is not distinct. One constant and two random types leave
// no choice, so the result is known exactly.
INSTANTIATE_TEST_SUITE_P(
    , GateOffers,
    ::testing::Values(OfferCase{{}, {}, true, {}},  // three distinct of all 18
                      OfferCase{{}, {BuffType::Nitro}, false, {BuffType::Nitro, BuffType::Nitro, BuffType::Nitro}},
                      OfferCase{{BuffType::Missile}, {BuffType::Speed, BuffType::Time}, true,
                                {BuffType::Missile, BuffType::Speed, BuffType::Time}}));

TEST_F(BuffPicker, PassingAGateHoldsTheRaceAtACrawlWhileTheReelsSpinInRealTime) {
    MakeGate({BuffType::Repair, BuffType::Shield, BuffType::Missile}, {});
    DriveTo(car, {0.0f, 0.5f, 11.0f});
    EXPECT_TRUE(GameManager::TimeScalePaused());
    // The frames stepped here last 1/60 s of real time each, while game time barely moves at the
    // crawl. Reels that ran on game time would still be near their start when the test ends.
    world->Step(3);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), GameControls::BuffTimeScale);
    GameControls::BuffButton& first = controls->buffButtons[0];
    EXPECT_FALSE(first.button->interactable()) << "not before its reel settles";
    world->Step(10);
    // A negative y means that the strip is still moving. After 13 frames neither the first reel
    // nor the third has settled, so no button tested here may be pressed yet.
    EXPECT_LT(first.icon->rectTransform()->anchoredPosition().y, 0.0f) << "the reel runs on real time";
    EXPECT_FALSE(controls->buffButtons[2].button->interactable());
    world->Step(90); // 1.5 s of real time: every reel has settled
    for (const auto& button : controls->buffButtons) {
        EXPECT_TRUE(button.button->interactable());
        // A settled reel rests at exactly zero, so its icon stands squarely in the button rather
        // than a fraction off.
        EXPECT_EQ(button.icon->rectTransform()->anchoredPosition().y, 0.0f);
    }
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), GameControls::BuffTimeScale) << "held until a pick";
}

TEST_F(BuffPicker, PickingAppliesTheBuffAndReleasesTheHold) {
    MakeGate({BuffType::Repair, BuffType::Shield, BuffType::Missile}, {});
    DriveTo(car, {0.0f, 0.5f, 11.0f});
    // This is a copy, not a reference, so the comparisons below hold even if the pick changes the
    // list of offers.
    const Buff offered = controls->OfferedBuffs()[1];
    controls->OnBuffClick(1);
    ASSERT_EQ(BuffSystem::CollectedBuffs.size(), 1u);
    EXPECT_EQ(BuffSystem::CollectedBuffs[0].type, offered.type);
    // The stages are an array indexed by the number of the buff type, and a first pick stores the
    // stage that was offered.
    EXPECT_EQ(BuffSystem::BuffStages[static_cast<size_t>(offered.type)], offered.stage);
    EXPECT_EQ(RaceEventManager::GetStatus(RaceEvent::Type::CollectBuff).times, 1);
    EXPECT_FALSE(GameManager::TimeScalePaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(controls->buffCanvasGroup->interactable());
    // Just three offers exist, so index 7 has nothing behind it. The count stays at the one buff
    // picked before.
    controls->OnBuffClick(7);
    EXPECT_EQ(BuffSystem::CollectedBuffs.size(), 1u) << "an index out of range picks nothing";
}

// The gate still counts as passed, with its well-done record and its switching off, but it must
// neither offer buffs nor slow time, as nobody picks during a replay.
TEST_F(BuffPicker, InAReplayTheGateOnlyPlaysItsSound) {
    BuffSelectionTrigger* gate = MakeGate({BuffType::Repair}, {});
    PlaybackSystem::SetPlayback(true);
    DriveTo(car, {0.0f, 0.5f, 11.0f});
    EXPECT_TRUE(controls->OfferedBuffs().empty());
    EXPECT_FALSE(GameManager::TimeScalePaused());
    EXPECT_EQ(record.wellDone, 1);
    EXPECT_FALSE(gate->gameObject()->activeSelf());
}

// Both picks are recorded as a status; what differs is whether the pick finishes the strategy
// step, which takes the repair.
struct StrategyCase {
    BuffType picked;
    bool finishes;
};
class StrategyPick : public BuffPicker, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(StrategyPick, AHurtCarOfferedARepairRecordsThePickForTheStrategyStep) {
    CarState::SetHealth(car, 100);
    // Damage of 60 from a full 100 leaves 40, low enough for the strategy step to apply. The
    // health is set first so that the result does not depend on the car's starting value.
    car->Damage(60.0f); // 40 % health
    std::vector<std::string> statuses;
    const Engine::Delegate<void(TutorialStep, const std::string&)> listen(
        [&](TutorialStep step, const std::string& status) {
            // Other tutorial steps may report during the drive, so they are filtered out before
            // the list is compared as a whole.
            if (step == TutorialStep::Strategy) statuses.push_back(status);
        });
    TutorialSystem::OnTutorialChange.Add(listen);
    MakeGate({BuffType::Repair, BuffType::Speed, BuffType::Shield}, {});
    DriveTo(car, {0.0f, 0.5f, 11.0f});
    // The pick is looked up by type, since the position of an offer in the list is not relied on.
    controls->OnBuffClick(IndexOf(GetParam().picked));
    TutorialSystem::OnTutorialChange.Remove(listen);
    // Exactly one status is expected, and it is the name of the picked type: picking Speed gives a
    // list holding just "Speed". A second report or an extra step in between would fail the
    // comparison.
    EXPECT_EQ(statuses, (std::vector<std::string>{std::string(Engine::EnumName(GetParam().picked))}));
    EXPECT_EQ(TutorialSystem::CheckFinished(TutorialStep::Strategy), GetParam().finishes);
}

INSTANTIATE_TEST_SUITE_P(, StrategyPick,
                         ::testing::Values(StrategyCase{BuffType::Speed, false}, StrategyCase{BuffType::Repair, true}));

// The same gate and the same repair pick as in the case that finishes the step, with full health
// as the difference. The listener counts reports of any step, so this also shows that no other
// step speaks up.
TEST_F(BuffPicker, AHealthyCarLeavesTheStrategyStepAlone) {
    CarState::SetHealth(car, 100);
    int statuses = 0;
    const Engine::Delegate<void(TutorialStep, const std::string&)> listen(
        [&](TutorialStep, const std::string&) { ++statuses; });
    TutorialSystem::OnTutorialChange.Add(listen);
    MakeGate({BuffType::Repair, BuffType::Speed, BuffType::Shield}, {});
    DriveTo(car, {0.0f, 0.5f, 11.0f});
    controls->OnBuffClick(IndexOf(BuffType::Repair));
    TutorialSystem::OnTutorialChange.Remove(listen);
    EXPECT_EQ(statuses, 0);
    EXPECT_FALSE(TutorialSystem::CheckFinished(TutorialStep::Strategy));
}

// Takes the speed button through three situations in turn: paused, where the scale stays at 0;
// held at a gate, where it stays at the crawl; and free, where the requested 2 takes effect. The
// pause is lifted before the hold begins, so each is tested on its own.
TEST_F(BuffPicker, TheSpeedButtonsKeepToThePauseAndTheHold) {
    GameManager::SetPaused(true);
    controls->OnTimeScaleClick(4.0f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f) << "the pause keeps the race still";
    GameManager::SetPaused(false);
    GameManager::SetTimeScalePaused(true, GameControls::BuffTimeScale);
    controls->OnTimeScaleClick(4.0f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), GameControls::BuffTimeScale) << "the hold keeps its crawl";
    GameManager::SetTimeScalePaused(false, 0.0f);
    controls->OnTimeScaleClick(2.0f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 2.0f);
}

} // namespace
} // namespace Game::Testing
