// The race HUD: clock and speed gauge values, the countdown's steps and start, the pause menu's buttons
// and switches, the combo text of the race-event tip and the ranking cards following race positions.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/RaceEvent.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/AlphaTip.h"
#include "game/race/hud/CarPositionCard.h"
#include "game/race/hud/CountDown.h"
#include "game/race/hud/HUD.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/vehicles/IRaceCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Game::CountDown;
using Game::GameState;
using Game::HUD;

TEST(HudClock, ShowsMinutesSecondsAndMilliseconds) {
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
    EXPECT_FLOAT_EQ(HUD::SpeedBarFill(100.0f, 200.0f), 0.33f + 0.5f * 0.67f);
    EXPECT_FLOAT_EQ(HUD::SpeedBarFill(300.0f, 200.0f), 1.0f) << "above top speed";
}

// A race with a HUD whose clock labels, tips and countdown images are built in code.
class HudRace : public RaceFlowTesting::RaceFlow {
protected:
    void TearDown() override {
        CountDown::Instance()->SetImages({});
        RaceFlow::TearDown();
    }

    Vantrel::UI::Label* MakeLabel(Engine::GameObject* parent, const char* name) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        go->transform()->SetParent(parent->transform(), false);
        auto* label = go->AddComponent<Vantrel::UI::Label>();
        label->Engine::Text::SetFont(Engine::Resources::Load<Engine::Font>("fonts/NotoSansCJK-Regular"));
        return label;
    }

    HUD* MakeHud(int countdownImages) {
        auto* go = Engine::GameObject::Create("Hud");
        go->SetActive(false);
        go->AddComponent<Engine::RectTransform>();
        hudObject = go;
        auto* layer = Engine::GameObject::Create("GameplayHud");
        layer->AddComponent<Engine::RectTransform>();
        layer->transform()->SetParent(go->transform(), false);
        layer->SetActive(false);
        auto* hud = go->AddComponent<HUD>();
        hud->gameplayHud = layer;
        hud->minutesLabel = MakeLabel(layer, "Minutes");
        hud->secondsLabel = MakeLabel(layer, "Seconds");
        hud->millisecondsLabel = MakeLabel(layer, "Milliseconds");
        auto* tipObject = Engine::GameObject::Create("RaceEventTip");
        tipObject->AddComponent<Engine::RectTransform>();
        tipObject->transform()->SetParent(layer->transform(), false);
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
        start = -1.0f;
        Engine::Event<>::Handler onStart = [&] { countdownStart = Engine::Time::time(); };
        Engine::Event<>::Handler onStep = [&] { steps.push_back(Engine::Time::time() - countdownStart); };
        Engine::Event<>::Handler onGame = [&] { start = Engine::Time::time() - countdownStart; };
        Game::GameManager::OnCountdownStart.Add(onStart);
        Game::GameManager::OnCountdown.Add(onStep);
        Game::GameManager::OnGameStart.Add(onGame);
        manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
        const bool started = StepUntil(GameState::Gameplay);
        Game::GameManager::OnCountdownStart.Remove(onStart);
        Game::GameManager::OnCountdown.Remove(onStep);
        Game::GameManager::OnGameStart.Remove(onGame);
        ASSERT_TRUE(started);
    }

    Engine::GameObject* hudObject = nullptr;
};

TEST_F(HudRace, AFourImageCountdownShowsItsStepsEachSecondAndStartsOnTheLast) {
    CreateGame();
    MakeHud(4);
    EXPECT_EQ(CountDown::Total(), 4);
    EXPECT_FLOAT_EQ(CountDown::Duration(), 3.5f);
    std::vector<float> steps;
    float start = 0.0f;
    RunCountdown(steps, start);
    ASSERT_EQ(steps.size(), 4u);
    const float expected[] = {0.5f, 1.5f, 2.5f, 3.5f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(steps[i], expected[i], 2.0f / 60.0f) << "step " << i;
    EXPECT_NEAR(start, steps.back(), 1e-4f) << "the race starts with the last step";
    EXPECT_EQ(CountDown::Progress(), 0);
    EXPECT_LT(CountDown::Instance()->RestDuration(), 0.1f);
}

TEST_F(HudRace, ATwoImageCountdownStartsTheRaceToo) {
    CreateGame();
    MakeHud(2);
    std::vector<float> steps;
    float start = 0.0f;
    RunCountdown(steps, start);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[1], 1.5f, 2.0f / 60.0f);
    EXPECT_NEAR(start, steps[1], 1e-4f);
}

TEST_F(HudRace, ATimeLimitedRaceCountsDownAndAnOpenRaceCountsUp) {
    CreateGame();
    HUD* hud = MakeHud(4);
    hud->gameplayHud->SetActive(true);
    Game::RaceTimeManager::SetTimeLimit(std::numeric_limits<float>::infinity());
    Game::RaceTimeManager::SetCurrentTime(75.5f);
    manager->ChangeGameState(GameState::Gameplay);
    world->Step();
    EXPECT_EQ(hud->minutesLabel->text(), "01");
    EXPECT_EQ(hud->secondsLabel->text(), "15");
    EXPECT_EQ(hud->millisecondsLabel->text(), "500");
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
    loop.combos = 1;
    hud->OnRaceEvent(loop);
    EXPECT_EQ(hud->raceEventTip->info->LocalizedStringKey(), "LOOP");
    loop.combos = 2;
    hud->OnRaceEvent(loop);
    EXPECT_EQ(hud->raceEventTip->info->LocalizedStringKey(), "LOOP_COMBO") << "the key whose text ends \" X {0}\"";
    EXPECT_TRUE(hud->raceEventTip->gameObject()->activeSelf());
}

class PauseMenuRace : public HudRace {
protected:
    Game::PauseMenu* MakeMenu() {
        auto* go = Engine::GameObject::Create("PauseMenu");
        go->AddComponent<Engine::RectTransform>();
        go->SetActive(false);
        auto* menu = go->AddComponent<Game::PauseMenu>();
        for (auto* field : {&menu->restartBtn, &menu->quitBtn, &menu->cameraModeBtn}) {
            auto* button = Engine::GameObject::Create("Button");
            button->transform()->SetParent(go->transform(), false);
            *field = button;
        }
        return menu;
    }
};

TEST_F(PauseMenuRace, TheFirstRunTutorialOffersNeitherRestartNorQuit) {
    CreateGame();
    Game::PauseMenu* menu = MakeMenu();
    menu->Refresh();
    EXPECT_FALSE(menu->restartBtn->activeSelf());
    EXPECT_FALSE(menu->quitBtn->activeSelf());
    EXPECT_FALSE(menu->cameraModeBtn->activeSelf()) << "no replay";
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
    const Autopilot expected[] = {static_cast<Autopilot>((static_cast<int>(start) + 1) % 3),
                                  static_cast<Autopilot>((static_cast<int>(start) + 2) % 3), start};
    for (Autopilot mode : expected) {
        menu->OnAutopilotToggleClick();
        Restart();
        EXPECT_EQ(Game::TouchController::AutopilotMode(), mode) << "stored at once";
    }
}

// A racing car whose position the test sets.
class FakeCar final : public Engine::Component, public Game::IRaceCar {
public:
    Engine::Transform* Trans() override { return transform(); }
    float RaceTime() const override { return 0.0f; }
    int ProgressIndex() const override { return 0; }
    void SetProgressIndex(int) override {}
    int Laps() const override { return 1; }
    int RacePosition() const override { return position; }
    void SetRacePosition(int value) override { position = value; }
    bool SutureReached() const override { return false; }
    void SetSutureReached(bool) override {}
    bool CheckpointReached() const override { return false; }
    bool FinishLineReached() const override { return false; }
    int position = 0;
};

TEST_F(HudRace, TwoCarsSwappingPositionsSwapRankingRows) {
    CreateGame();
    auto* column = Engine::GameObject::Create("CarPositions");
    column->AddComponent<Engine::RectTransform>();
    std::vector<Game::CarPositionCard*> cards;
    for (int i = 0; i < 2; ++i) {
        auto* go = Engine::GameObject::Create("Card");
        go->SetActive(false);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({340.0f, 80.0f});
        go->transform()->SetParent(column->transform(), false);
        auto* card = go->AddComponent<Game::CarPositionCard>();
        card->posLabel = MakeLabel(go, "Pos");
        card->nameLabel = MakeLabel(go, "Name");
        go->SetActive(true);
        cards.push_back(card);
    }
    ASSERT_GE(Game::CarPositionCard::PosLabels().size(), 2u);
    EXPECT_EQ(cards[0]->posLabel->text(), "1.");
    EXPECT_EQ(cards[1]->posLabel->text(), "2.");
    auto* a = Engine::GameObject::Create("A")->AddComponent<FakeCar>();
    auto* b = Engine::GameObject::Create("B")->AddComponent<FakeCar>();
    a->position = 1;
    b->position = 2;
    cards[0]->SetCar(a);
    cards[1]->SetCar(b);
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
    EXPECT_EQ(cards[1]->posLabel.get(), Game::CarPositionCard::PosLabels()[1].get()) << "each card keeps its field";
    EXPECT_EQ(Game::CarPositionCard::PosLabels()[0]->transform()->parent(), cards[1]->transform())
        << "the label of position 1 moved to the card now first";
    EXPECT_EQ(Game::CarPositionCard::PosLabels()[1]->transform()->parent(), cards[0]->transform());
}

} // namespace
