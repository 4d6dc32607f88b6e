// The race HUD: clock and speed gauge values, the countdown's steps and start, the pause menu's buttons
// and switches, the combo text of the race-event tip, the ranking cards following race positions and
// showing their drivers' names, the licence goal widgets and goal tips, and the music button.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/Label.h"
#include "game/core/RaceEvent.h"
#include "game/core/storage/Storage.h"
#include "game/online/RaceGhost.h"
#include "game/progression/LevelStart.h"
#include "game/progression/LevelSystem.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/AlphaTip.h"
#include "game/race/hud/CarPositionCard.h"
#include "game/race/hud/CountDown.h"
#include "game/race/hud/HUD.h"
#include "game/race/hud/InGameGoal.h"
#include "game/race/hud/LevelGoals.h"
#include "game/race/hud/MusicToggleBtn.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/racing/StageCheckpoint.h"
#include "game/vehicles/IRaceCar.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Game::CountDown;
using Game::GameState;
using Game::HUD;

TEST(HudClock, ShowsMinutesSecondsAndMilliseconds) {
    // 75.5 and 3599.25 are exact in binary, so the milliseconds can be compared as text. 75.5 s is
    // one minute and 15.5 s: "01", "15", "500".
    struct Case {
        float seconds;
        const char* minutes;
        const char* secs;
        const char* millis;
    } cases[] = {
        {75.5f, "01", "15", "500"},
        {0.0f, "00", "00", "000"},
        {3600.0f, "00", "00", "000"}, // the minute field wraps after 59
        {3599.25f, "59", "59", "250"},
    };
    for (const Case& c : cases) {
        const HUD::ClockText text = HUD::FormatClock(c.seconds);
        EXPECT_EQ(text.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(text.seconds, c.secs) << c.seconds;
        EXPECT_EQ(text.milliseconds, c.millis) << c.seconds;
    }
}

TEST(HudSpeedGauge, FillsFromAThirdToFull) {
    EXPECT_FLOAT_EQ(HUD::SpeedBarFill(0.0f, 200.0f), 0.33f) << "standing";
    // The fill is 0.33 plus 0.67 times speed over top speed: 100 of 200 gives 0.665. At 300 of 200
    // the sum would be 1.335, so it is held at 1.
    EXPECT_FLOAT_EQ(HUD::SpeedBarFill(100.0f, 200.0f), 0.33f + 0.5f * 0.67f);
    EXPECT_FLOAT_EQ(HUD::SpeedBarFill(300.0f, 200.0f), 1.0f) << "above top speed";
}

// A race with a HUD whose clock labels, tips and countdown images are built in code.
class HudRace : public RaceFlowTesting::RaceFlow {
protected:
    void TearDown() override {
        // The images belong to the HUD the test built. The countdown is handed an empty list
        // before the scene goes down, so it keeps none of them.
        CountDown::Instance()->SetImages({});
        RaceFlow::TearDown();
    }

    Vantrel::UI::Label* MakeLabel(Engine::GameObject* parent, const char* name) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        // With false the label keeps its local placement under the new parent instead of its place
        // in the world.
        go->transform()->SetParent(parent->transform(), false);
        auto* label = go->AddComponent<Vantrel::UI::Label>();
        // The qualified call goes straight to Text's SetFont, past any function of that name in
        // Label.
        label->Engine::Text::SetFont(Engine::Resources::Load<Engine::Font>("fonts/NotoSansCJK-Regular"));
        return label;
    }

    // Builds the HUD on an object that is switched off, fills its fields and only then switches it
    // on, so that the HUD wakes with everything in place. The number of images sets the length of
    // the countdown: after MakeHud(4), CountDown::Total() is 4 without a step in between.
    HUD* MakeHud(int countdownImages) {
        auto* go = Engine::GameObject::Create("Hud");
        go->SetActive(false);
        go->AddComponent<Engine::RectTransform>();
        hudObject = go;
        auto* layer = Engine::GameObject::Create("GameplayHud");
        layer->AddComponent<Engine::RectTransform>();
        layer->transform()->SetParent(go->transform(), false);
        // The layer has its own switch and starts off; a test that needs it on regardless of the
        // race's state turns it on itself.
        layer->SetActive(false);
        auto* hud = go->AddComponent<HUD>();
        hud->gameplayHud = layer;
        hud->minutesLabel = MakeLabel(layer, "Minutes");
        hud->secondsLabel = MakeLabel(layer, "Seconds");
        hud->millisecondsLabel = MakeLabel(layer, "Milliseconds");
        auto* tipObject = Engine::GameObject::Create("RaceEventTip");
        tipObject->AddComponent<Engine::RectTransform>();
        tipObject->transform()->SetParent(layer->transform(), false);
        // The tip starts hidden, so a later activeSelf() of true means that something showed it.
        // That flag ignores the parents, so it can be read even while the layer is off.
        tipObject->SetActive(false);
        auto* tip = tipObject->AddComponent<Game::AlphaTip>();
        tip->info = MakeLabel(tipObject, "Info");
        hud->raceEventTip = tip;
        for (int i = 0; i < countdownImages; ++i) {
            auto* step = Engine::GameObject::Create("Step");
            step->AddComponent<Engine::RectTransform>();
            step->transform()->SetParent(layer->transform(), false);
            hud->countDownImages.emplace_back(step->AddComponent<Engine::Image>());
        }
        go->SetActive(true);
        return hud;
    }

    // Game seconds from the countdown's start at which each step was raised, and at which the race began.
    void RunCountdown(std::vector<float>& steps, float& start) {
        float countdownStart = 0.0f;
        // No real start time is negative, so -1 still standing at the end means the race never
        // began. Step times are appended: the caller passes an empty vector.
        start = -1.0f;
        // The handlers are named objects because Remove needs the one that Add was given. They
        // measure from the countdown's start, not from the world's.
        Engine::Event<>::Handler onStart = [&] { countdownStart = Engine::Time::time(); };
        Engine::Event<>::Handler onStep = [&] { steps.push_back(Engine::Time::time() - countdownStart); };
        Engine::Event<>::Handler onGame = [&] { start = Engine::Time::time() - countdownStart; };
        Game::GameManager::OnCountdownStart.Add(onStart);
        Game::GameManager::OnCountdown.Add(onStep);
        Game::GameManager::OnGameStart.Add(onGame);
        manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
        // The result is kept and asserted only after the handlers are removed. A fatal assertion
        // returns at once, and handlers left on the static events would point at this call's dead
        // locals.
        const bool started = StepUntil(GameState::Gameplay);
        Game::GameManager::OnCountdownStart.Remove(onStart);
        Game::GameManager::OnCountdown.Remove(onStep);
        Game::GameManager::OnGameStart.Remove(onGame);
        // A failure here ends only this helper, not the test that called it, so the callers check
        // the number of steps themselves before indexing.
        ASSERT_TRUE(started);
    }

    Engine::GameObject* hudObject = nullptr;
};

TEST_F(HudRace, AFourImageCountdownShowsItsStepsEachSecondAndStartsOnTheLast) {
    CreateGame();
    MakeHud(4);
    EXPECT_EQ(CountDown::Total(), 4);
    // The first step comes after half a second and the others one second apart: 0.5 + 3 * 1 = 3.5
    // s for four images.
    EXPECT_FLOAT_EQ(CountDown::Duration(), 3.5f);
    std::vector<float> steps;
    float start = 0.0f;
    RunCountdown(steps, start);
    ASSERT_EQ(steps.size(), 4u);
    // Steps can only be raised on a frame, so each may be off by up to two frames of a sixtieth of
    // a second. The start is held to a much tighter bound below, because it must come in the same
    // frame as the last step.
    const float expected[] = {0.5f, 1.5f, 2.5f, 3.5f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(steps[i], expected[i], 2.0f / 60.0f) << "step " << i;
    EXPECT_NEAR(start, steps.back(), 1e-4f) << "the race starts with the last step";
    // Progress counts the steps still to come, so it ends at 0.
    EXPECT_EQ(CountDown::Progress(), 0);
    EXPECT_LT(CountDown::Instance()->RestDuration(), 0.1f);
}

// The start-line burnout: on from the countdown's second-last step to the start, its smoke rising.
TEST_F(HudRace, TheStartLineBurnoutRunsInTheCountdownAndStopsAtTheStart) {
    CreateGame();
    MakeHud(4);
    Engine::GameObject* carObject = Engine::GameObject::Create("PlayerCar");
    // Kinematic, so that gravity and forces leave the car where it is during the countdown.
    carObject->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* car = carObject->AddComponent<Game::PlayerCar>();
    Engine::GameObject* smokeObject = Engine::GameObject::Create("SmokeBurnout");
    smokeObject->transform()->SetParent(carObject->transform(), false);
    // The smoke is assigned by hand, and its emission rate is what the test reads as thickness.
    car->smokeBurnout = smokeObject->AddComponent<Engine::ParticleSystem>();
    struct Seen {
        int progress;
        bool burningOut;
        float smoke;
    };
    std::vector<Seen> seen;
    // The car is sampled while each step is being raised; by the time RunCountdown returns the
    // burnout is over and nothing would be left to see.
    Engine::Event<>::Handler onStep = [&] {
        seen.push_back({CountDown::Progress(), car->BurningOut(), car->smokeBurnout->emission().rateOverTime.constant});
    };
    Game::GameManager::OnCountdown.Add(onStep);
    std::vector<float> steps;
    float start = 0.0f;
    RunCountdown(steps, start);
    Game::GameManager::OnCountdown.Remove(onStep);
    ASSERT_EQ(seen.size(), 4u);
    // Indexed by step: progress reads 3, 2, 1, 0, and the burnout is on at 2 and 1. It therefore
    // begins at about 1.5 s and ends with the start at 3.5 s.
    const bool expected[] = {false, true, true, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].progress, 3 - static_cast<int>(i));
        EXPECT_EQ(seen[i].burningOut, expected[i]) << "after the step at progress " << seen[i].progress;
    }
    EXPECT_GT(seen[2].smoke, 100.0f) << "a second into the burnout the smoke is thick";
    EXPECT_FALSE(car->BurningOut()) << "the race is on";
}

TEST_F(HudRace, ATwoImageCountdownStartsTheRaceToo) {
    CreateGame();
    MakeHud(2);
    std::vector<float> steps;
    float start = 0.0f;
    RunCountdown(steps, start);
    ASSERT_EQ(steps.size(), 2u);
    // Two images follow the same timing: 0.5 s for the first step, one second more for the second,
    // and the race begins with it.
    EXPECT_NEAR(steps[1], 1.5f, 2.0f / 60.0f);
    EXPECT_NEAR(start, steps[1], 1e-4f);
}

TEST_F(HudRace, ATimeLimitedRaceCountsDownAndAnOpenRaceCountsUp) {
    CreateGame();
    HUD* hud = MakeHud(4);
    hud->gameplayHud->SetActive(true);
    // An infinite limit stands for an open race: the clock shows the time elapsed.
    Game::RaceTimeManager::SetTimeLimit(std::numeric_limits<float>::infinity());
    Game::RaceTimeManager::SetCurrentTime(75.5f);
    // The state is set directly, without a countdown, so the next step draws the time just set.
    manager->ChangeGameState(GameState::Gameplay);
    world->Step();
    EXPECT_EQ(hud->minutesLabel->text(), "01");
    EXPECT_EQ(hud->secondsLabel->text(), "15");
    EXPECT_EQ(hud->millisecondsLabel->text(), "500");
    // With a limit the clock shows what is left. 90 - 10 = 80 s reads 01:20, and at 20 s the
    // remaining 70 s read 01:10.
    Game::RaceTimeManager::SetTimeLimit(90.0f);
    Game::RaceTimeManager::SetCurrentTime(10.0f);
    world->Step();
    EXPECT_EQ(hud->minutesLabel->text(), "01");
    EXPECT_EQ(hud->secondsLabel->text(), "20") << "80 s left";
    Game::RaceTimeManager::SetCurrentTime(20.0f);
    world->Step();
    EXPECT_EQ(hud->secondsLabel->text(), "10") << "counting down";
}

TEST_F(HudRace, ALoopComboShowsTheCountAfterItsText) {
    CreateGame();
    HUD* hud = MakeHud(4);
    StartToGameplay();
    Game::RaceEvent loop(Game::RaceEvent::Type::Loop, Game::RaceEvent::State::Complete);
    // A single loop has its own key; from the second on, the combo key is expected. The second
    // call arrives while the first tip is still up and has to replace it. Keys are compared
    // instead of text, so the language in use does not matter.
    loop.combos = 1;
    hud->OnRaceEvent(loop);
    EXPECT_EQ(hud->raceEventTip->info->LocalizedStringKey(), "LOOP");
    loop.combos = 2;
    hud->OnRaceEvent(loop);
    EXPECT_EQ(hud->raceEventTip->info->LocalizedStringKey(), "LOOP_COMBO")
        << "the key whose text ends \" X {0}\"";
    EXPECT_TRUE(hud->raceEventTip->gameObject()->activeSelf());
}

// A stage race: the start checkpoint schedules the objective, a later one in cumulative mode adds its
// seconds; both reach the HUD's own tips.
TEST_F(HudRace, AStageCheckpointShowsTheSecondsGainedAndTheObjectiveTip) {
    CreateGame();
    HUD* hud = MakeHud(4);
    // Each tip is off before its AlphaTip is added, so that only the HUD can be what shows it.
    auto makeTip = [this, hud](const char* name) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        go->transform()->SetParent(hud->gameplayHud->transform(), false);
        go->SetActive(false);
        auto* tip = go->AddComponent<Game::AlphaTip>();
        tip->info = MakeLabel(go, "Info");
        return tip;
    };
    hud->secondsTip = makeTip("SecondsTip");
    hud->objectiveTip = makeTip("ObjectiveTip");
    hud->objectiveTitle = MakeLabel(hud->gameplayHud.get(), "ObjectiveTitle");
    // The checkpoint is switched on after its time and its start flag are set, since it may act on
    // them as soon as it wakes.
    auto makeCheckpoint = [](bool onStart) {
        auto* go = Engine::GameObject::Create("StageCheckpoint");
        go->SetActive(false);
        auto* checkpoint = go->AddComponent<Game::StageCheckpoint>();
        checkpoint->time = 12.5f;
        checkpoint->triggerOnStart = onStart;
        go->SetActive(true);
        return checkpoint;
    };
    // Both checkpoints have to exist before the race starts: the first one fires at the start and
    // schedules the objective tip.
    makeCheckpoint(true);
    Game::StageCheckpoint* second = makeCheckpoint(false);
    StartToGameplay();
    hud->gameplayHud->SetActive(true);

    // 192 steps at 60 a second make 3.2 s, just past the 3 s after which the tip is due.
    world->Step(192); // 3.2 s
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    // The service may not be registered in a test run; the key itself is then the text to expect.
    const std::string objective =
        localization ? localization->GetString("REACH_THE_END_IN_TIME") : std::string("REACH_THE_END_IN_TIME");
    EXPECT_TRUE(hud->objectiveTip->gameObject()->activeSelf()) << "3 s after the start";
    EXPECT_EQ(hud->objectiveTip->Text(), objective);
    EXPECT_EQ(hud->objectiveTitle->LocalizedStringKey(), "OBJECTIVE") << "the title is a key, shown translated";

    // The start puts a race in the standard mode; a time-bank buff turns it cumulative.
    Game::StageCheckpoint::SetMode(Game::StageCheckpoint::Mode::Cumulative);
    // Triggered by hand, so no car has to drive through it.
    second->Trigger();
    EXPECT_TRUE(hud->secondsTip->gameObject()->activeSelf());
    EXPECT_EQ(hud->secondsTip->Text(), "+12") << "12.5 rounds half to even";
    // The mode is static and would carry over into later tests.
    Game::StageCheckpoint::SetMode(Game::StageCheckpoint::Mode::Standard);
}

class PauseMenuRace : public HudRace {
protected:
    Game::PauseMenu* MakeMenu() {
        return RaceFlowTesting::MakePauseMenu();
    }
};

TEST_F(PauseMenuRace, TheFirstRunTutorialOffersNeitherRestartNorQuit) {
    CreateGame();
    Game::PauseMenu* menu = MakeMenu();
    menu->Refresh();
    EXPECT_FALSE(menu->restartBtn->activeSelf());
    EXPECT_FALSE(menu->quitBtn->activeSelf());
    EXPECT_FALSE(menu->cameraModeBtn->activeSelf()) << "no replay";
    // Finishing the Handling step is enough to lift the restriction. Refresh is called again to
    // bring the buttons up to date.
    Game::TutorialSystem::FinishTutorial(Game::TutorialStep::Handling);
    menu->Refresh();
    EXPECT_TRUE(menu->restartBtn->activeSelf());
    EXPECT_TRUE(menu->quitBtn->activeSelf());
}

TEST_F(PauseMenuRace, ThreeAutopilotPressesReturnToTheStartModeEachStored) {
    CreateGame();
    Game::PauseMenu* menu = MakeMenu();
    using Autopilot = Game::TouchController::Autopilot;
    const Autopilot start = Game::TouchController::AutopilotMode();
    // The three modes form a ring. The starting one is read, not assumed: from 2 the presses give
    // 0, 1 and 2 again.
    const Autopilot expected[] = {static_cast<Autopilot>((static_cast<int>(start) + 1) % 3),
                                  static_cast<Autopilot>((static_cast<int>(start) + 2) % 3), start};
    for (Autopilot mode : expected) {
        menu->OnAutopilotToggleClick();
        // The mode is read only after Restart(), so a value that does not outlast it fails. The
        // same menu is pressed again in the next round.
        Restart();
        EXPECT_EQ(Game::TouchController::AutopilotMode(), mode) << "stored at once";
    }
}

// A racing car whose position the test sets.
class FakeCar final : public Engine::Component, public Game::IRaceCar {
public:
    Engine::Transform* Trans() override { return transform(); }
    int ModelId() const override { return 0; }
    Game::Body* CurrentBody() const override { return nullptr; }
    float RaceTime() const override { return 0.0f; }
    int ProgressIndex() const override { return 0; }
    // These setters drop what they are given and their getters stay fixed, so the position is the
    // only thing about the car that changes.
    void SetProgressIndex(int) override {}
    int Laps() const override { return 1; }
    int RacePosition() const override { return position; }
    void SetRacePosition(int value) override { position = value; }
    bool SutureReached() const override { return false; }
    void SetSutureReached(bool) override {}
    bool CheckpointReached() const override { return false; }
    void SetCheckpointReached(bool) override {}
    bool FinishLineReached() const override { return false; }
    // Returns a reference, so there has to be a member behind it even though it stays null; a
    // temporary would leave the caller with a dangling reference.
    const std::shared_ptr<Game::RaceGhost>& Ghost() const override { return ghost; }
    int position = 0;
    std::shared_ptr<Game::RaceGhost> ghost;
};

TEST_F(HudRace, TwoCarsSwappingPositionsSwapRankingRows) {
    CreateGame();
    auto* column = Engine::GameObject::Create("CarPositions");
    column->AddComponent<Engine::RectTransform>();
    std::vector<Game::CarPositionCard*> cards;
    for (int i = 0; i < 2; ++i) {
        auto* go = Engine::GameObject::Create("Card");
        // Off while the labels are attached, so that the card wakes with its fields filled.
        go->SetActive(false);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        // The height of 80 is also the distance between rows: the second row is expected at y =
        // -80, as y grows upwards.
        rect->SetSizeDelta({340.0f, 80.0f});
        go->transform()->SetParent(column->transform(), false);
        auto* card = go->AddComponent<Game::CarPositionCard>();
        card->posLabel = MakeLabel(go, "Pos");
        card->nameLabel = MakeLabel(go, "Name");
        go->SetActive(true);
        cards.push_back(card);
    }
    // Fatal, because PosLabels() is indexed below. It is a list shared by the cards, hence "at
    // least two" and not "exactly two".
    ASSERT_GE(Game::CarPositionCard::PosLabels().size(), 2u);
    EXPECT_EQ(cards[0]->posLabel->text(), "1.");
    EXPECT_EQ(cards[1]->posLabel->text(), "2.");
    auto* a = Engine::GameObject::Create("A")->AddComponent<FakeCar>();
    auto* b = Engine::GameObject::Create("B")->AddComponent<FakeCar>();
    a->position = 1;
    b->position = 2;
    cards[0]->SetCar(a);
    cards[1]->SetCar(b);
    // Cards slide to their rows instead of jumping. One second of steps lets them arrive, to
    // within one unit.
    world->Step(60);
    auto y = [](Game::CarPositionCard* card) {
        return card->GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    };
    EXPECT_NEAR(y(cards[0]), 0.0f, 1.0f);
    EXPECT_NEAR(y(cards[1]), -80.0f, 1.0f);
    a->position = 2;
    b->position = 1;
    world->Step(60);
    EXPECT_NEAR(y(cards[0]), -80.0f, 1.0f) << "A slid to the second row";
    EXPECT_NEAR(y(cards[1]), 0.0f, 1.0f) << "B slid to the first row";
    // Two things are told apart here. The posLabel field of a card never changes hands, but the
    // label objects do: the one reading "1." is re-parented to whichever card is now first. After
    // the swap cards[1] carries PosLabels()[0], and cards[0] carries PosLabels()[1].
    EXPECT_EQ(cards[1]->posLabel.get(), Game::CarPositionCard::PosLabels()[1].get())
        << "each card keeps its field";
    EXPECT_EQ(Game::CarPositionCard::PosLabels()[0]->transform()->parent(), cards[1]->transform())
        << "the label of position 1 moved to the card now first";
    EXPECT_EQ(Game::CarPositionCard::PosLabels()[1]->transform()->parent(), cards[0]->transform());
}

TEST_F(HudRace, ThePlayersCardShowsThePlayersNameAndAGhostsCardItsDriver) {
    CreateGame();
    auto* go = Engine::GameObject::Create("Card");
    go->SetActive(false);
    go->AddComponent<Engine::RectTransform>();
    auto* card = go->AddComponent<Game::CarPositionCard>();
    card->nameLabel = MakeLabel(go, "Name");
    go->SetActive(true);
    Engine::GameObject* carGo = Engine::GameObject::Create("PlayerCar");
    carGo->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* player = carGo->AddComponent<Game::PlayerCar>();

    // No user has been stored at this point, so the card falls back to a key that is translated
    // like any other label.
    card->SetCar(player);
    EXPECT_EQ(card->nameLabel->LocalizedStringKey(), Game::CarPositionCard::PlayerFallbackName)
        << "no name chosen yet: the player's card still says whose it is";
    EXPECT_FALSE(card->nameLabel->text().empty());
    // The record is written as raw JSON under the key the game reads. Its name contains a "<", so
    // the check fails if the label takes part of it for markup or escapes it.
    Tamsol::Storage::Storage::GetContainer(Game::RaceGhost::UserContainer)
        .SaveText(Game::RaceGhost::UserKey, R"({"id":null,"username":"Nadia <3","distinctId":"d1"})");
    // The card already has this car. Setting it again must still look the name up anew.
    card->SetCar(player);
    EXPECT_EQ(card->nameLabel->text(), "Nadia <3") << "the name as typed";
    EXPECT_EQ(card->nameLabel->color(), card->playerColor);
}

// A HUD with the race-event tip's four backgrounds and three goal widgets, in a licence level.
class GoalHud : public HudRace {
protected:
    // The level, the goals and the relay switch are static. They are cleared here whatever the
    // test did, so that the next race does not start inside a licence level.
    void TearDown() override {
        Game::LevelSystem::SetCurrentLevel(nullptr);
        Game::LevelGoals::SetCurrentGoals({});
        Game::LevelStart::SetRelayGoals(false);
        HudRace::TearDown();
    }

    Engine::Image* MakeImage(Engine::GameObject* parent, const char* name) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<Engine::Image>();
    }

    // All parts are children of the widget's object, so switching that one object off hides the
    // whole widget.
    Game::InGameGoal* MakeWidget(Engine::GameObject* parent) {
        auto* go = Engine::GameObject::Create("Goal");
        go->AddComponent<Engine::RectTransform>();
        go->transform()->SetParent(parent->transform(), false);
        auto* widget = go->AddComponent<Game::InGameGoal>();
        widget->defaultBg = MakeImage(go, "DefaultBg");
        widget->specialBg = MakeImage(go, "SpecialBg");
        widget->specialBadge = MakeImage(go, "Badge");
        widget->coloredStar = MakeImage(go, "Star");
        widget->negativeStar = MakeImage(go, "NegativeStar");
        widget->goalText = MakeLabel(go, "Text");
        return widget;
    }

    HUD* MakeGoalHud() {
        HUD* hud = MakeHud(4);
        Engine::GameObject* tip = hud->raceEventTip->gameObject();
        // These fields are filled after MakeHud has already woken the HUD, so they have to be
        // looked up when a tip is shown.
        hud->optimalTipBg = MakeImage(tip, "Optimal");
        hud->positiveTipBg = MakeImage(tip, "Positive");
        hud->standardTipBg = MakeImage(tip, "Standard");
        hud->negativeTipBg = MakeImage(tip, "Negative");
        for (int i = 0; i < 3; ++i)
            hud->goalWidgets.emplace_back(MakeWidget(hud->gameplayHud.get()));
        return hud;
    }

    static Game::LevelGoal Goal(Game::GoalCondition condition, Game::GoalState state, float value,
                                float target, bool continuous = false, Game::GoalType type = Game::GoalType::FinishRace) {
        Game::LevelGoal goal;
        goal.type = type;
        goal.Condition = condition;
        goal.State = state;
        goal.Value = value;
        goal.target = target;
        goal.Continuous = continuous;
        // A tip is put together from these two around the numbers, as in "Count 3/2000m". The
        // widget shows FullDescription instead, as in "Count to 120". The cast there drops
        // decimals: a target of 2.5 would read "Count to 2".
        goal.DescText = "Count";
        goal.UnitText = "m";
        goal.FullDescription = std::string("Count to ") += std::to_string(static_cast<int>(target));
        return goal;
    }

    static void EnterLevel() {
        // The level carries nothing but an id; being the current level is enough for the HUD to
        // show goals.
        auto level = std::make_shared<Game::LevelSystem::Level>();
        level->id = 3;
        Game::LevelSystem::SetCurrentLevel(level);
    }

    // Which background the race-event tip shows: the tip level, or -1 when not exactly one is on.
    static int Background(HUD* hud) {
        const Engine::Image* backgrounds[] = {hud->optimalTipBg.get(), hud->positiveTipBg.get(),
                                              hud->standardTipBg.get(), hud->negativeTipBg.get()};
        // The first background found on stores its index, and any further one turns it into -2.
        // With Positive and Standard both on, the value goes 1, then -2, and -1 is returned, the
        // same as for none. Two overlapping backgrounds thus never pass for a valid level.
        int on = -1;
        for (int i = 0; i < 4; ++i)
            if (backgrounds[i]->enabled()) on = on == -1 ? i : -2;
        return on < 0 ? -1 : on;
    }
};

TEST_F(GoalHud, AWidgetShowsItsGoalOpenWonOrFailed) {
    CreateGame();
    HUD* hud = MakeGoalHud();
    hud->gameplayHud->SetActive(true);
    Game::InGameGoal* widget = hud->goalWidgets[0].get();
    // The goal comes in as failed on purpose: Setup is expected to ignore that and show it as
    // open.
    widget->Setup(Goal(Game::GoalCondition::LargerOrEqual, Game::GoalState::Failed, 0, 120));
    EXPECT_EQ(widget->goalText->text(), "Count to 120");
    struct Case {
        Game::GoalState state;
        bool defaultBg, specialBg, badge, star, negativeStar;
        Engine::Color color;
    } cases[] = {
        {Game::GoalState::Idle, true, false, false, true, false, widget->defaultColor},
        {Game::GoalState::Succeeded, false, true, true, true, false, widget->positiveColor},
        {Game::GoalState::Failed, false, true, true, false, true, widget->negativeColor},
    };
    // Set up as open whatever the goal's state; then each state in turn, and back to open.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            // Skipped once, for the very first row, so that it sees what Setup alone left behind.
            // Calling UpdateState(Idle) there would hide a widget wrongly set up as failed. Round
            // 1 then covers the way back from failed to open.
            if (round == 1 || c.state != Game::GoalState::Idle) widget->UpdateState(c.state);
            // A scoped enum cannot be streamed into a failure message, so its number is used.
            const int state = static_cast<int>(c.state);
            EXPECT_EQ(widget->defaultBg->enabled(), c.defaultBg) << state;
            EXPECT_EQ(widget->specialBg->enabled(), c.specialBg) << state;
            EXPECT_EQ(widget->specialBadge->enabled(), c.badge) << state;
            EXPECT_EQ(widget->coloredStar->enabled(), c.star) << state;
            EXPECT_EQ(widget->negativeStar->enabled(), c.negativeStar) << state;
            EXPECT_EQ(widget->goalText->color(), c.color) << state;
            // Colours are checked only on images that are on; a hidden one may keep its last
            // colour.
            if (c.badge) {
                EXPECT_EQ(widget->specialBadge->color(), c.color) << state;
            }
            if (c.star) {
                EXPECT_EQ(widget->coloredStar->color(), c.color) << state;
            }
            if (c.negativeStar) {
                EXPECT_EQ(widget->negativeStar->color(), c.color) << state;
            }
        }
}

TEST_F(GoalHud, GoalUpdatesMoveTheirWidgetAndShowTipsByCondition) {
    CreateGame();
    HUD* hud = MakeGoalHud();
    EnterLevel();
    StartToGameplay();
    using C = Game::GoalCondition;
    using S = Game::GoalState;
    // In an "at least" goal progress is good news: open shows the standard background (2), won the
    // positive (1), failed the negative (3). In a "below" goal every count is a loss, so even the
    // open one is negative, and winning is silent. The value gets thousands separators but the
    // target does not. A continuous 12.37 is cut to 12.3, where rounding would give 12.4.
    struct Case {
        const char* what;
        Game::LevelGoal goal;
        int level; // the background shown, -1: no tip
        const char* text;
    } cases[] = {
        {"at least, open", Goal(C::LargerOrEqual, S::Idle, 1234, 2000), 2, "Count 1,234/2000m"},
        {"at least, won", Goal(C::LargerOrEqual, S::Succeeded, 2000, 2000), 1, "Count 2,000/2000m"},
        {"at least, failed", Goal(C::LargerOrEqual, S::Failed, 3, 2000), 3, "Count 3/2000m"},
        {"below, open", Goal(C::Smaller, S::Idle, 2, 3), 3, "Count 2/3m"},
        {"below, failed", Goal(C::Smaller, S::Failed, 4, 3), 3, "Count 4/3m"},
        {"below, won: silent", Goal(C::Smaller, S::Succeeded, 1, 3), -1, nullptr},
        {"exactly: silent", Goal(C::Equal, S::Succeeded, 0, 0), -1, nullptr},
        {"a time to beat: silent", Goal(C::LargerOrEqual, S::Idle, 3, 60, false, Game::LevelGoal::RaceTime),
         -1, nullptr},
        {"continuous, floored to a tenth", Goal(C::LargerOrEqual, S::Idle, 12.37f, 2.5f, true), 2,
         "Count 12.3/2.5m"},
    };
    // Puts the widgets into a known open state, so that a special background seen later must come
    // from a goal update.
    for (const auto& widget : hud->goalWidgets)
        widget->UpdateState(S::Idle);
    for (const Case& c : cases) {
        // Without this a tip from the case before would count as this one's. The last row would
        // also fail, since a continuous goal does not replace a tip that is still showing.
        hud->raceEventTip->Hide(true);
        hud->goalWidgets[1]->UpdateState(S::Idle);
        // The first argument is the goal's index and picks the widget. Even the silent cases have
        // to move it.
        Game::LevelGoals::OnGoalUpdate.Invoke(1, c.goal);
        EXPECT_EQ(hud->goalWidgets[1]->specialBg->enabled(), c.goal.State != S::Idle)
            << c.what << ": the widget follows";
        EXPECT_FALSE(hud->goalWidgets[0]->specialBg->enabled()) << c.what << ": only widget 1";
        EXPECT_EQ(hud->raceEventTip->gameObject()->activeSelf(), c.text != nullptr) << c.what;
        // Silent cases stop here: there is no text to compare, and the background may still be
        // that of an earlier tip.
        if (!c.text) continue;
        EXPECT_EQ(hud->raceEventTip->Text(), c.text) << c.what;
        EXPECT_EQ(Background(hud), c.level) << c.what;
    }
}

TEST_F(GoalHud, AContinuousGoalNeverReplacesATipOnScreenAndRelayedGoalsShowNothing) {
    CreateGame();
    HUD* hud = MakeGoalHud();
    EnterLevel();
    StartToGameplay();
    hud->ShowRaceEventTip("PERFECT_START", HUD::TipLevel::Optimal, 1);
    // On an empty screen this goal would bring up a tip of its own, on the standard background.
    // Both the text and background 0 must stay as they were.
    Game::LevelGoals::OnGoalUpdate.Invoke(
        0, Goal(Game::GoalCondition::LargerOrEqual, Game::GoalState::Idle, 5, 10, true));
    EXPECT_EQ(hud->raceEventTip->info->LocalizedStringKey(), "PERFECT_START");
    EXPECT_EQ(Background(hud), 0);

    hud->raceEventTip->Hide(true);
    Game::LevelStart::SetRelayGoals(true);
    // Without relaying, a won goal like this one gives a positive tip and the special background,
    // as the cases of the test above show.
    Game::LevelGoals::OnGoalUpdate.Invoke(
        0, Goal(Game::GoalCondition::LargerOrEqual, Game::GoalState::Succeeded, 10, 10));
    EXPECT_FALSE(hud->raceEventTip->gameObject()->activeSelf())
        << "the goals are presented one at a time elsewhere";
    EXPECT_FALSE(hud->goalWidgets[0]->specialBg->enabled());
}

TEST_F(GoalHud, TheCountdownSetsTheWidgetsUpOnlyInALicenceLevelWithoutRelayedGoals) {
    CreateGame();
    HUD* hud = MakeGoalHud();
    const std::vector<Game::LevelGoal> goals = {Goal(Game::GoalCondition::LargerOrEqual, Game::GoalState::Idle, 0, 1),
                                                Goal(Game::GoalCondition::Smaller, Game::GoalState::Idle, 0, 2)};
    Game::LevelGoals::SetCurrentGoals(goals);
    StartToGameplay();
    for (const auto& widget : hud->goalWidgets)
        EXPECT_FALSE(widget->gameObject()->activeSelf()) << "no level";

    EnterLevel();
    Game::LevelGoals::SetCurrentGoals(goals); // the level's own
    // The event is raised by hand, so the widgets are set up again without a second race.
    Game::GameManager::OnCountdownStart.Invoke();
    EXPECT_TRUE(hud->goalWidgets[0]->gameObject()->activeSelf());
    EXPECT_EQ(hud->goalWidgets[0]->goalText->text(), "Count to 1");
    EXPECT_EQ(hud->goalWidgets[1]->goalText->text(), "Count to 2");
    EXPECT_TRUE(hud->goalWidgets[1]->defaultBg->enabled());
    EXPECT_FALSE(hud->goalWidgets[2]->gameObject()->activeSelf()) << "a widget without a goal stays off";

    // The first two widgets are on at this point, so the countdown also has to switch widgets off,
    // not merely leave them alone.
    Game::LevelStart::SetRelayGoals(true);
    Game::GameManager::OnCountdownStart.Invoke();
    for (const auto& widget : hud->goalWidgets)
        EXPECT_FALSE(widget->gameObject()->activeSelf()) << "relayed";
}

TEST_F(HudRace, MusicButtonsFollowTheSwitchWhoeverFlipsIt) {
    CreateGame();
    std::vector<Game::MusicToggleBtn*> buttons;
    for (int i = 0; i < 2; ++i) {
        auto* go = Engine::GameObject::Create("Music");
        go->SetActive(false);
        go->AddComponent<Engine::RectTransform>();
        auto* button = go->AddComponent<Game::MusicToggleBtn>();
        button->bgOn = Engine::GameObject::Create("On");
        button->bgOff = Engine::GameObject::Create("Off");
        button->valueLabel = MakeLabel(go, "Value");
        go->SetActive(true);
        buttons.push_back(button);
    }
    // The switch is read, not assumed, so the test works from either setting; two presses bring it
    // back to where it was.
    const bool start = Game::SoundManager::MusicOn();
    std::vector<std::string> reported;
    // The handler has to take all three strings, but the middle one is ignored. It captures a
    // local vector, so it is removed before the test ends.
    Engine::Event<const std::string&, const std::string&, const std::string&>::Handler onClick =
        [&](const std::string& label, const std::string&, const std::string& value) {
            reported.push_back(label + "=" + value);
        };
    Game::UIManager::OnElementClick.Add(onClick);
    for (int press = 0; press < 2; ++press) {
        // Only the first button is ever pressed; the second must follow through the shared switch.
        buttons[0]->OnClick();
        const bool on = Game::SoundManager::MusicOn();
        // After the first press the music must differ from the start value, after the second from
        // its opposite, which means it is back at the start value.
        EXPECT_NE(on, press == 0 ? start : !start);
        for (Game::MusicToggleBtn* button : buttons) {
            EXPECT_EQ(button->valueLabel->LocalizedStringKey(), on ? "ON" : "OFF")
                << "every button on screen";
            EXPECT_EQ(button->bgOn->activeSelf(), on);
            EXPECT_EQ(button->bgOff->activeSelf(), !on);
        }
        // One report per press, although two buttons changed: following the switch is not a click.
        // Fatal, because back() needs an element.
        ASSERT_EQ(reported.size(), static_cast<size_t>(press + 1));
        EXPECT_EQ(reported.back(), on ? "sound=on" : "sound=off") << "lower-case words";
    }
    Game::UIManager::OnElementClick.Remove(onClick);
    EXPECT_EQ(Game::SoundManager::MusicOn(), start);
}

} // namespace
