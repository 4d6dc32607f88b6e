// Qualifying races of a packaged map when the match service cannot deliver opponents: the prerecorded
// opponents stand in while the device has a network, the connection popup shows when it has none, and
// statuses of the service pick the upgrade or the connection popup.
#include "game/progression/Qualifying.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/net/Network.h"
#include "engine/net/NetTestSupport.h"
#include "game/core/RaceFlow.h"
#include "game/flow/GameManager.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchClient.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/GhostCar.h"
#include "game/RaceFixture.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Game::GameMode;
using Game::GameState;
using Game::MatchSystem;
using Game::Qualifying;

// 31 records, one for each second from 0 to 30, so the last falls on the ghost's time of 30.0. The
// fourth value drops by 10 a second and ends at -300. Map and track must match the offer, or
// StartMatch finds no ghost to use.
Game::RaceGhost Prerecorded() {
    Game::RaceGhost ghost;
    ghost.map = 0;
    ghost.track = 0;
    ghost.time = 30.0f;
    ghost.user = Game::UserData{std::nullopt, std::nullopt, "Examiner"};
    ghost.visuals = std::vector<int>(Game::RaceGhost::VisualsSize, 0);
    std::vector<Game::RecordEntry> records;
    for (int t = 0; t <= 30; ++t)
        records.emplace_back(static_cast<float>(t), 0.0f, 0.0f, -10.0f * static_cast<float>(t), 0.0f, 0.0f, 0.0f,
                             false, false);
    ghost.data = Game::RaceGhost::CreateGhostData(records);
    return ghost;
}

// Sets up a qualifying match whose requests cannot succeed, and records how the game reacts: which
// popup comes up and how the loading window is closed. A test then chooses the reachability and
// whether a prerecorded ghost is there.
class QualifyingFallback : public ::testing::Test {
protected:
    void SetUp() override {
        race.Manager()->ghostCar = Engine::Resources::Load<Engine::Prefab>("Prefabs/GhostCar");
        ASSERT_TRUE(race.Manager()->ghostCar);
        // No settings: every request fails in the client, with code 0.
        Game::MatchClient::SetSettingsPath(folder.Path() / "absent.json");
        savedUpgrade = MatchSystem::ShowUpgradePopup;
        // Counts the request and sets the popup directly, so tests can check both without the
        // menus.
        MatchSystem::ShowUpgradePopup = [this] {
            ++upgrades;
            Game::UIManager::SetCurrentPopup(Game::PopupType::UpgradeRequired);
        };
        savedHide = Game::RaceHooks::Loading.hide;
        // Notes the flag and then calls the hook that was there before, so the loading window
        // still closes as usual.
        Game::RaceHooks::Loading.hide = [this](bool success) {
            hidden.push_back(success);
            if (savedHide) savedHide(success);
        };
        auto match = std::make_shared<Game::Match>();
        match->mode = GameMode::Qualifying;
        Qualifying::SetCurrentMatch(match);
        Game::UIManager::SetCurrentPopupSilently(Game::PopupType::None);
    }
    void TearDown() override {
        // A test that got a race running has to end it before the shared state below is reset. In
        // the menu there is no race to end.
        if (Game::GameManager::CurrentState() != GameState::Menu) race.Manager()->GameOver();
        race.StepFrames(2);
        // The replaced hooks capture this fixture and must not stay behind. They go back after the
        // two frames above, so a late call still finds the fixture alive.
        Game::RaceHooks::Loading.hide = savedHide;
        MatchSystem::ShowUpgradePopup = savedUpgrade;
        Engine::Network::SetReachabilityOverride(std::nullopt);
        Game::MatchClient::SetSettingsPath({});
        MatchSystem::ResetStaticState();
        Qualifying::ResetStaticState();
        Game::UIManager::SetCurrentPopupSilently(Game::PopupType::None);
    }

    // Declared before `race`, so it is destroyed after it and the files last as long as the race
    // fixture does.
    NetTest::TemporaryFolder folder;
    Game::Testing::RaceFixture race;
    decltype(Game::RaceHooks::Loading.hide) savedHide;
    decltype(MatchSystem::ShowUpgradePopup) savedUpgrade;
    // The success flags given to the loading window's hide hook, in order; false means that it was
    // closed because of an error.
    std::vector<bool> hidden;
    int upgrades = 0; // the upgrade popup, which needs the menus' information popup to show
};

TEST_F(QualifyingFallback, WithANetworkThePrerecordedOpponentsRaceAtFallingDifficulty) {
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // One ghost is enough: all three cars race the same recording and differ in their speed.
    Qualifying::AddLocalGhost(Prerecorded());
    Engine::Testing::LogCapture log;
    // With no settings the request fails straight away, so the started mode and the cars can be
    // checked without stepping a frame.
    Qualifying::StartMatch();
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::Qualifying);
    const auto& base = Qualifying::Config().baseSpeed;
    ASSERT_FALSE(base.sections.empty()) << "the packaged profile";
    // Car 0 keeps the packaged speed profile, and cars 1 and 2 get its factors times 0.9 and 0.8.
    // A factor of 1.5 would become 1.35 and 1.2.
    const float difficulties[] = {1.0f, 0.9f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        Game::GhostCar* car = Game::GhostCar::GetInstance(i);
        ASSERT_NE(car, nullptr);
        ASSERT_TRUE(car->Ghost()) << i;
        EXPECT_TRUE(car->Ghost()->Prerecorded);
        ASSERT_TRUE(car->SpeedConfig()) << i;
        ASSERT_EQ(car->SpeedConfig()->sections.size(), base.sections.size());
        EXPECT_FLOAT_EQ(car->SpeedConfig()->sections[0].aheadSpeedFactor,
                        base.sections[0].aheadSpeedFactor * difficulties[i]);
        EXPECT_FLOAT_EQ(car->SpeedConfig()->sections[0].behindSpeedFactor,
                        base.sections[0].behindSpeedFactor * difficulties[i]);
    }
    EXPECT_EQ(Game::GhostCar::ActiveCars().size(), 3u);
    // The bound of 600 frames turns a race that does not reach gameplay into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 600 && Game::GameManager::CurrentState() != GameState::Gameplay; ++i)
        race.StepFrames(1);
    EXPECT_EQ(Game::GameManager::CurrentState(), GameState::Gameplay) << "the race runs";
    EXPECT_EQ(Game::GameManager::CurrentMode(), GameMode::Qualifying);
    EXPECT_TRUE(hidden.empty() || hidden.back()) << "no error hid the loading window";
}

TEST_F(QualifyingFallback, WithoutANetworkTheConnectionPopupShowsAndNoRaceStarts) {
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    // The ghost is there on purpose: it shows that the missing network stops the race, not a
    // missing opponent.
    Qualifying::AddLocalGhost(Prerecorded());
    Engine::Testing::LogCapture log;
    Qualifying::StartMatch();
    // A few frames give a race that was wrongly started the chance to show itself.
    race.StepFrames(5);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::ConnectionError);
    EXPECT_EQ(Game::GameManager::CurrentState(), GameState::Menu);
    EXPECT_FALSE(Game::RaceFlow::RaceLoading());
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None);
    EXPECT_TRUE(Game::GhostCar::ActiveCars().empty());
    // Closed exactly once, and as an error.
    EXPECT_EQ(hidden, std::vector<bool>{false});
}

TEST_F(QualifyingFallback, WithoutAPrerecordedGhostOfTheTrackTheConnectionPopupShows) {
    // The network is up but no ghost was added, so the fallback has nothing to race against.
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Testing::LogCapture log;
    Qualifying::StartMatch();
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::ConnectionError);
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None);
}

// ---- statuses of the service ----

struct StatusCase {
    // The HTTP status that the service answers with, and the popup it has to lead to.
    unsigned status;
    Game::PopupType popup;
};

// Inherits the whole set-up, including the settings path without a file, which the test then
// points at its own service.
class QualifyingServiceError : public QualifyingFallback, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(QualifyingServiceError, PicksThePopupAndNeverThePrerecordedGhosts) {
    Servers::MatchService service(Servers::MatchService::Options{.database = folder.Path() / "match.db",
                                                                 .clientConfig = folder.Path() / "c.json"});
    service.Start();
    // The fault answers the request for opponents with the status of this case.
    service.AddFaults("/ghosts/match", {Servers::MatchService::Fault{.status = GetParam().status, .sticky = true}});
    // From here on the client finds settings, so the failure is an answer of the service and no
    // longer a request that could not be made.
    Game::MatchClient::SetSettingsPath(folder.Path() / "c.json");
    // The menu scene's client, whose routines carry the requests.
    Engine::GameObject::Create("MatchClient")->AddComponent<Game::MatchClient>();
    race.StepFrames(1);
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // With the network reachable and this ghost at hand the fallback could run, so a race here
    // would mean that the status was ignored.
    Qualifying::AddLocalGhost(Prerecorded());
    Engine::Testing::LogCapture log;
    Qualifying::StartMatch();
    // The answer travels over a real connection, so the wait is measured in real time: frames are
    // stepped until the loading window closes, a race begins or 20 seconds are over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (hidden.empty() && Game::GameManager::CurrentState() == GameState::Menu &&
           !Game::RaceFlow::RaceLoading() && std::chrono::steady_clock::now() < deadline) {
        race.StepFrames(1);
        // Leaves the service time to answer; stepping frames alone could spin much faster than the
        // reply arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(Game::UIManager::CurrentPopup(), GetParam().popup);
    EXPECT_EQ(upgrades, GetParam().popup == Game::PopupType::UpgradeRequired ? 1 : 0);
    EXPECT_EQ(hidden, std::vector<bool>{false});
    EXPECT_EQ(Game::GameManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None);
    // The service is destroyed at the end of this body, before TearDown runs, so the client must
    // let go of its settings now.
    Game::MatchClient::SetSettingsPath({});
}

// 404 asks the player to upgrade, while 429 and 503 count as connection trouble. The prefix is
// empty, so the generator alone names the cases, for example Status404.
INSTANTIATE_TEST_SUITE_P(, QualifyingServiceError,
                         ::testing::Values(StatusCase{404u, Game::PopupType::UpgradeRequired},
                                           StatusCase{429u, Game::PopupType::ConnectionError},
                                           StatusCase{503u, Game::PopupType::ConnectionError}),
                         [](const auto& param) { return "Status" + std::to_string(param.param.status); });

} // namespace
