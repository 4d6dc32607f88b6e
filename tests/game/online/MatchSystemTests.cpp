// The match system: the result of a finished match race, the opponents it sets up, the popup of a
// failed request, the settling of a match a quit left unfinished, and the registration loop against a
// slow match service.
#include "game/online/MatchSystem.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/net/NetTestSupport.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/core/ReplayState.h"
#include "game/online/MatchClient.h"
#include "game/track/RaceHooks.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::GameMode;
using Game::GameResult;
using Game::MatchSystem;
using Game::RaceGhost;

// The race now running, as the game manager sets it.
struct RaceNow : Game::RaceFlow {
    // Deriving from RaceFlow gives access to its static state s. That state outlives the test, so
    // the fixture's TearDown sets it back to no mode and no cancel.
    static void Set(GameMode mode, bool cancelled, bool byUser) {
        s.currentMode = mode;
        s.gameCanceled = cancelled;
        s.gameCanceledByUser = byUser;
    }
};

// Builds a ghost with a complete record. The first of the ten visuals is the car and the second
// its colour, here 2. The data holds two frames of five integers (time, x, y, z, packed value) in
// thousandths, so the second frame is at 1 s with z at 1. The id is derived from the name, so
// "Ann" becomes "id-Ann".
std::shared_ptr<RaceGhost> Ghost(const std::string& name, float time, int carId = 1) {
    auto ghost = std::make_shared<RaceGhost>();
    ghost->user = Game::UserData{std::string("id-") + name, std::nullopt, name};
    ghost->time = time;
    ghost->map = 1;
    ghost->track = 0;
    ghost->visuals = std::vector<int>{carId, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    ghost->data = std::vector<int>{0, 0, 0, 0, 0, 1000, 0, 0, 1000, 0};
    return ghost;
}

// Every hook the match system calls, replaced by recording fakes while a test runs.
class MatchSystemTest : public StorageTesting::StorageFile {
protected:
    // The real hooks are saved before the first one is replaced; saved later, they would already
    // be the fakes and TearDown would put those back.
    void SetUp() override {
        StorageFile::SetUp();
        // Aggregate initialisation fills Saved by position, so this list must keep the order in
        // which its members are declared.
        saved = {MatchSystem::ActiveGhostRuns, MatchSystem::PlayerGhost, MatchSystem::AddExp,
                 MatchSystem::ShowUpgradePopup, MatchSystem::HandleQualifyingResult, RaceGhost::LastRaceTime,
                 RaceGhost::PlayerCarModel, Game::UIRequests::ShowInfoPopup, Game::UIRequests::SetCurrentPopup,
                 Game::RaceHooks::Loading};
        // The fakes read the fixture's members when they are called, so a test may set ghostCars,
        // playerTime or playerCar after SetUp has run.
        MatchSystem::ActiveGhostRuns = [this] {
            std::vector<std::pair<std::shared_ptr<RaceGhost>, float>> runs;
            for (const auto& ghost : ghostCars)
                runs.emplace_back(ghost, ghost->time);
            return runs;
        };
        MatchSystem::PlayerGhost = [this] { return playerGhost; };
        MatchSystem::AddExp = [this](int exp) { expGiven.push_back(exp); };
        MatchSystem::ShowUpgradePopup = [this] { popups.push_back("UpgradeRequired"); };
        MatchSystem::HandleQualifyingResult = [this] {
            ++qualifyingResults;
            // The summary is taken during the call, because settling an unfinished match leaves
            // none to read afterwards.
            qualifyingSummary = MatchSystem::SummaryData();
        };
        RaceGhost::LastRaceTime = [this] { return playerTime; };
        RaceGhost::PlayerCarModel = [this]() -> std::optional<int> { return playerCar; };
        Game::UIRequests::ShowInfoPopup = [this](Game::PopupRequest request) {
            // The request is flattened to one string, such as
            // "CONN_ERROR_TITLE/CONN_ERROR_DESC/away", so a test can compare the whole list of
            // popups at once.
            popups.push_back(request.title + "/" + request.message + (request.clickAway ? "/away" : ""));
            return true;
        };
        Game::UIRequests::SetCurrentPopup = [this](Game::PopupType type) { popupTypes.push_back(type); };
        Game::RaceHooks::Loading.hide = [this](bool success) { hidden.push_back(success); };
        // Opponents must not carry this name; the tests on ghost names start their sets with it.
        MatchSystem::SetUser({std::string("me-id"), std::string("d"), "Nadia"});
    }
    void TearDown() override {
        // Static state is cleared first, then the hooks go back. The fakes capture this fixture,
        // so one left in place would point to a destroyed object in the next test.
        MatchSystem::ResetStaticState();
        RaceNow::Set(GameMode::None, false, false);
        MatchSystem::ActiveGhostRuns = saved.runs;
        MatchSystem::PlayerGhost = saved.playerGhost;
        MatchSystem::AddExp = saved.addExp;
        MatchSystem::ShowUpgradePopup = saved.upgrade;
        MatchSystem::HandleQualifyingResult = saved.qualifying;
        RaceGhost::LastRaceTime = saved.lastTime;
        RaceGhost::PlayerCarModel = saved.playerCar;
        Game::UIRequests::ShowInfoPopup = saved.info;
        Game::UIRequests::SetCurrentPopup = saved.popupType;
        Game::RaceHooks::Loading = saved.loading;
        StorageFile::TearDown();
    }

    // Taking each type from its hook with decltype keeps the copies matching when a hook's
    // signature changes.
    struct Saved {
        decltype(MatchSystem::ActiveGhostRuns) runs;
        decltype(MatchSystem::PlayerGhost) playerGhost;
        decltype(MatchSystem::AddExp) addExp;
        decltype(MatchSystem::ShowUpgradePopup) upgrade;
        decltype(MatchSystem::HandleQualifyingResult) qualifying;
        decltype(RaceGhost::LastRaceTime) lastTime;
        decltype(RaceGhost::PlayerCarModel) playerCar;
        decltype(Game::UIRequests::ShowInfoPopup) info;
        decltype(Game::UIRequests::SetCurrentPopup) popupType;
        Game::RaceLoadingWindow loading;
    } saved;

    std::vector<std::shared_ptr<RaceGhost>> ghostCars;
    // The tests find the player among the racers by this pointer. Its own time stays 0, as the
    // race time comes from playerTime.
    std::shared_ptr<RaceGhost> playerGhost = Ghost("Nadia", 0.0f, 0);
    float playerTime = 0.0f;
    int playerCar = 0;
    std::vector<int> expGiven;
    std::vector<std::string> popups;
    std::vector<Game::PopupType> popupTypes;
    std::vector<bool> hidden;
    int qualifyingResults = 0;
    std::shared_ptr<Game::MatchSummaryData> qualifyingSummary;
};

// ---- the result of a match race ----

struct GameOverCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Listed from fastest to slowest; the test adds the ghosts in reverse.
    std::vector<float> ghostTimes;
    float playerTime;
    bool cancelled;
    bool byUser;
    // Counted from 1, so the player's place in the list of racers is ranking - 1.
    int ranking;
    GameResult result;
    // 0 means that AddExp is not called at all, rather than called with 0.
    int exp;
};

class MatchGameOver : public MatchSystemTest, public ::testing::WithParamInterface<GameOverCase> {};

// Sets up the ghosts, the times and the cancel flags, calls OnGameOver once and then checks the
// summary, the calls made to the hooks and the stored mode.
TEST_P(MatchGameOver, PlacesThePlayerAmongTheGhostsAndJudgesTheRace) {
    const GameOverCase& c = GetParam();
    // The ghost cars took their runs out of time order.
    for (auto it = c.ghostTimes.rbegin(); it != c.ghostTimes.rend(); ++it)
        ghostCars.push_back(Ghost("G" + std::to_string(static_cast<int>(*it)), *it));
    playerTime = c.playerTime;
    // A cancel by the player counts as a cancelled race too, so either flag sets the first one.
    RaceNow::Set(GameMode::Qualifying, c.cancelled || c.byUser, c.byUser);
    // The stored mode decides who gets the result; without Qualifying here the qualifying hook
    // would not be expected to run.
    MatchSystem::SetStartedMatch(GameMode::Qualifying);
    int ends = 0;
    Engine::Event<>::Handler onEnd = [&ends] { ++ends; };
    MatchSystem::OnMatchEnd.Add(onEnd);

    MatchSystem::OnGameOver();
    // The handler refers to the local counter and the event is static, so it is removed before an
    // assertion can leave the test.
    MatchSystem::OnMatchEnd.Remove(onEnd);

    const auto summary = MatchSystem::SummaryData();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->ranking, c.ranking);
    EXPECT_EQ(summary->result, c.result);
    EXPECT_EQ(summary->rewardExps, c.exp);
    EXPECT_EQ(summary->ghosts, static_cast<int>(c.ghostTimes.size()));
    EXPECT_FLOAT_EQ(summary->playerTime, c.playerTime);
    // Every racer by time, the player at its place.
    ASSERT_EQ(summary->racers.size(), c.ghostTimes.size() + 1);
    // With three ghosts and ranking 4 this is index 3, the last of four racers.
    EXPECT_EQ(summary->racers[static_cast<std::size_t>(c.ranking - 1)], playerGhost);
    std::vector<float> others;
    // The player is left out of the order check: a cancelled run of 40 s stands behind the ghost
    // of 70 s, so the full list is not sorted by time.
    for (const auto& racer : summary->racers)
        if (racer != playerGhost) others.push_back(racer->time);
    EXPECT_TRUE(std::is_sorted(others.begin(), others.end()));
    EXPECT_EQ(expGiven, c.exp ? std::vector<int>{c.exp} : std::vector<int>{});
    EXPECT_EQ(qualifyingResults, 1) << "handed to the mode that started it";
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None);
    EXPECT_EQ(ends, 1);
}

// A time of 60 against 50, 60 and 70 ranks 2, since a ghost with an equal time does not push the
// player back, and place 2 is still a win. A time of 75 ranks 4 and loses but is paid the same 10.
// The cancelled runs of 40 s would be first by time, yet they rank 4 and pay nothing; the cancel
// flags alone make the result Lose or Cancel.
INSTANTIATE_TEST_SUITE_P(
    , MatchGameOver,
    ::testing::Values(GameOverCase{"BetweenTheGhosts", {50, 60, 70}, 60, false, false, 2, GameResult::Win, 10},
                      GameOverCase{"BehindEveryGhost", {50, 60, 70}, 75, false, false, 4, GameResult::Lose, 10},
                      GameOverCase{"CancelledByTheGame", {50, 60, 70}, 40, true, false, 4, GameResult::Lose, 0},
                      GameOverCase{"CancelledByThePlayer", {50, 60, 70}, 40, true, true, 4, GameResult::Cancel, 0},
                      GameOverCase{"NoGhostCar", {}, 80, false, false, 1, GameResult::Win, 10}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MatchSystemTest, AReplayIsNoMatchResult) {
    Game::ReplayState::SetPlayback(true);
    MatchSystem::OnGameOver();
    // Playback is switched off before the checks, so the flag cannot reach the next test.
    Game::ReplayState::SetPlayback(false);
    EXPECT_FALSE(MatchSystem::SummaryData());
    EXPECT_TRUE(expGiven.empty());
}

// ---- opponents ----

TEST_F(MatchSystemTest, ServerGhostsAreToppedUpWithThePrerecordedGhostOfTheTrackCycling) {
    Game::Match match;
    match.map = 1;
    match.track = 0;
    // Dereferencing copies the record, as the prerecorded ghosts are passed by value and not as
    // shared pointers.
    RaceGhost configured = *Ghost("Examiner", 61.5f, 1);
    RaceGhost elsewhere = *Ghost("Other", 40.0f, 1);
    // Same map but another track. It comes first in the list, so choosing by map alone, or simply
    // taking the first entry, would be noticed.
    elsewhere.track = 2;
    const auto ann = Ghost("Ann", 55.0f);
    const auto bob = Ghost("Bob", 58.0f);

    // Four are wanted and the service gave two, so places 2 and 3 are both filled from the one
    // configured ghost that fits.
    const MatchSystem::Ghosts opponents = MatchSystem::SetupGhosts(match, 4, {ann, bob}, {elsewhere, configured});

    ASSERT_EQ(opponents.size(), 4u);
    // Pointer equality shows that a service ghost is passed on without a copy when neither its
    // name nor its car clashes with the player's.
    EXPECT_EQ(opponents[0], ann);
    EXPECT_EQ(opponents[1], bob);
    // Starting with the player's name makes the insert below fail for a clash with the player as
    // well as between opponents.
    std::set<std::string> names{"Nadia"};
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        EXPECT_TRUE(names.insert(opponents[i]->Username()).second) << "a name of its own: " << i;
        EXPECT_EQ(opponents[i]->Prerecorded, i >= 2) << i;
    }
    for (std::size_t i : {2u, 3u}) {
        EXPECT_FLOAT_EQ(opponents[i]->time, 61.5f) << "the track's prerecorded run, twice";
        EXPECT_EQ(opponents[i]->data, configured.data);
        EXPECT_EQ(opponents[i]->track, 0);
    }
    // The flag is set on the copies. Setting it on the configured record would change it for later
    // matches as well.
    EXPECT_FALSE(configured.Prerecorded) << "the configured record is left as it is";
}

TEST_F(MatchSystemTest, NoOpponentsAreMadeUpForATrackWithoutAPrerecordedGhost) {
    Game::Match match;
    // The configured ghost is on map 1, so nothing fits map 3 and the result is empty, though
    // three were asked for.
    match.map = 3;
    EXPECT_TRUE(MatchSystem::SetupGhosts(match, 3, {}, {*Ghost("Examiner", 60.0f)}).empty());
    EXPECT_TRUE(MatchSystem::GetLocalGhosts(match, {}).empty());
}

// Three ghosts need a new name: two share the player's and one has none. Each must get a different
// default name, which must not be "Nadia" either. They drive car 1 and the player car 0, so only
// the names are at stake.
TEST_F(MatchSystemTest, GhostsNamedLikeThePlayerOrNamelessAreRenamed) {
    Game::Match match;
    const auto first = Ghost("Nadia", 50.0f);
    const auto second = Ghost("Nadia", 51.0f);
    const auto nameless = Ghost("", 52.0f);
    const MatchSystem::Ghosts opponents = MatchSystem::SetupGhosts(match, 3, {first, second, nameless}, {});
    ASSERT_EQ(opponents.size(), 3u);
    std::set<std::string> names{"Nadia"};
    const auto& defaults = MatchSystem::DefaultNames();
    for (const auto& ghost : opponents) {
        EXPECT_TRUE(std::find(defaults.begin(), defaults.end(), ghost->Username()) != defaults.end());
        EXPECT_TRUE(names.insert(ghost->Username()).second) << ghost->Username();
        EXPECT_FALSE(ghost->user.distinctId.has_value());
    }
    // The id is still "id-Nadia"; renaming touches only what is displayed.
    EXPECT_EQ(opponents[0]->UserId(), first->UserId()) << "the same player, another name";
    EXPECT_EQ(first->Username(), "Nadia") << "the service's record is not changed";
}

// In the visuals, entry 0 is the car and entry 1 the body colour. When the ghost's car equals the
// player's, the ghost is copied and only the copy gets a new colour.
TEST_F(MatchSystemTest, AGhostOnThePlayersCarModelGetsABodyColourDrawnAnew) {
    Game::Match match;
    playerCar = 1;
    std::set<int> colours;
    for (int seed = 0; seed < 16; ++seed) {
        // A different seed in each round gives varied draws that are still the same on every run.
        Engine::Random::InitState(seed);
        const auto ghost = Ghost("Ann", 50.0f, 1);
        const MatchSystem::Ghosts opponents = MatchSystem::SetupGhosts(match, 1, {ghost}, {});
        ASSERT_EQ(opponents.size(), 1u);
        EXPECT_NE(opponents[0], ghost) << "a copy";
        EXPECT_EQ((*ghost->visuals)[1], 2) << "the original keeps its colour";
        EXPECT_EQ((*opponents[0]->visuals)[0], 1) << "the same car";
        colours.insert((*opponents[0]->visuals)[1]);
    }
    // A draw may well give the old colour 2 again, so no single round is required to differ; the
    // sixteen together must show more than one colour.
    EXPECT_GT(colours.size(), 1u);
    playerCar = 3;
    const auto other = Ghost("Ann", 50.0f, 1);
    // The player now drives car 3, so the ghost on car 1 comes back as the same object, without a
    // copy.
    EXPECT_EQ(MatchSystem::SetupGhosts(match, 1, {other}, {})[0], other) << "another car keeps its look";
}

// ---- request errors ----

struct ErrorCase {
    std::int64_t code;
    // True when the upgrade popup is expected, false for the connection popup.
    bool upgrade;
};

class MatchRequestError : public MatchSystemTest, public ::testing::WithParamInterface<ErrorCase> {};

// Either way one popup is shown and the loading window is hidden once. Comparing whole vectors
// also proves that the other popup did not appear.
TEST_P(MatchRequestError, ShowsTheUpgradeOrTheConnectionPopupAndHidesTheLoadingWindow) {
    MatchSystem::HandleRequestError({"failed", GetParam().code});
    if (GetParam().upgrade) {
        EXPECT_EQ(popups, std::vector<std::string>{"UpgradeRequired"});
        // The upgrade popup has a hook of its own, so no popup type is set; the connection popup
        // goes through the general info popup and sets its type as well.
        EXPECT_TRUE(popupTypes.empty());
    } else {
        EXPECT_EQ(popups, std::vector<std::string>{"CONN_ERROR_TITLE/CONN_ERROR_DESC/away"});
        EXPECT_EQ(popupTypes, std::vector<Game::PopupType>{Game::PopupType::ConnectionError});
    }
    EXPECT_EQ(hidden, std::vector<bool>{false}) << "hidden, not as a success";
}

// Of these cases 1, 404, 422 and 499 ask for an upgrade. Codes of 0 or less, server errors from
// 500, and the passing conditions 408 (timeout) and 429 (too many requests) are connection
// trouble.
INSTANTIATE_TEST_SUITE_P(, MatchRequestError,
                         ::testing::Values(ErrorCase{0, false}, ErrorCase{-1, false}, ErrorCase{1, true},
                                           ErrorCase{404, true}, ErrorCase{408, false}, ErrorCase{422, true},
                                           ErrorCase{429, false}, ErrorCase{499, true}, ErrorCase{500, false},
                                           ErrorCase{503, false}),
                         [](const auto& param) {
                             // A test name may not hold a minus sign, so -1 becomes "CodeMinus1".
                             return "Code" + std::string(param.param.code < 0 ? "Minus" : "") +
                                    std::to_string(param.param.code < 0 ? -param.param.code : param.param.code);
                         });

// ---- a match left unfinished ----

TEST_F(MatchSystemTest, AMatchLeftUnfinishedIsSettledOnceAsCancelled) {
    // Stores the mode as a started race does, but no game over follows, as when the game is quit
    // in the middle of a race.
    MatchSystem::SetStartedMatch(GameMode::Qualifying);
    Restart(); // a new process
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::Qualifying) << "stored";
    MatchSystem::CheckStartedMatch();
    ASSERT_EQ(qualifyingResults, 1);
    // The mode's handler still sees a summary while it runs, even though none is left after the
    // check.
    ASSERT_TRUE(qualifyingSummary);
    EXPECT_EQ(qualifyingSummary->result, GameResult::Cancel);
    // No race was run to its end, so there is no real place; the largest int ranks behind any
    // other.
    EXPECT_EQ(qualifyingSummary->ranking, INT_MAX);
    EXPECT_EQ(qualifyingSummary->rewardExps, 0);
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None);
    EXPECT_FALSE(MatchSystem::SummaryData()) << "no race of this process has a summary";
    Restart();
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None) << "saved";
    MatchSystem::CheckStartedMatch();
    // The cleared mode was saved, so the second check finds None and the handler is not called
    // again.
    EXPECT_EQ(qualifyingResults, 1);
}

// The stored mode is cleared here too, but no mode handler receives a result.
TEST_F(MatchSystemTest, ARealtimeMatchHasNoModeResult) {
    MatchSystem::SetStartedMatch(GameMode::Realtime);
    MatchSystem::CheckStartedMatch();
    EXPECT_EQ(qualifyingResults, 0);
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None);
}

// ---- registration ----

class HostComponent final : public Engine::Component {};

// The match service on loopback, the scene's match client set up from its settings and a component
// that runs the registration loop.
class Registration : public StorageTesting::StorageFile {
protected:
    // The order matters: the service comes up with its client settings in the temporary folder,
    // the settings path is pointed at them, and only then is the client component added that reads
    // them. The frame stepped afterwards lets the client start before its host is compared.
    void SetUp() override {
        StorageFile::SetUp();
        net = std::make_unique<NetTest::TemporaryFolder>();
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = net->Path() / "match.db", .clientConfig = net->Path() / "match-client.json"});
        service->Start();
        Game::MatchClient::SetSettingsPath(net->Path() / "match-client.json");
        world = std::make_unique<Engine::World>();
        Engine::GameObject::Create("MatchClient")->AddComponent<Game::MatchClient>();
        host = Engine::GameObject::Create("Host")->AddComponent<HostComponent>();
        world->StepFrame(0.02);
        ASSERT_EQ(Game::MatchClient::Host(), service->BaseUrl());
        // The event hands back a handler that TearDown needs for removing it. Only answers for
        // /users are counted, so other requests do not disturb the numbers.
        reports = Game::EncryptedClient::OnRequestFinish += [this](const Game::EncryptedClient::RequestFinishEvent& e) {
            if (e.path == "/users") ++finished;
        };
    }
    void TearDown() override {
        // Taken down in reverse: first the handler that captures this fixture, then the world with
        // its client, then the service that client talks to, and last the folder holding the
        // service's files.
        Game::EncryptedClient::OnRequestFinish -= reports;
        world.reset();
        Game::MatchClient::SetSettingsPath({});
        service.reset();
        net.reset();
        StorageFile::TearDown();
    }

    // Frames of real time until `done` or 60 s have passed; the most /users requests open at once.
    int PlayUntil(const std::function<bool()>& done) {
        int mostOpen = 0;
        auto last = std::chrono::steady_clock::now();
        const auto deadline = last + std::chrono::seconds(60);
        // The condition is tested before the first frame, so if it already holds no frame is
        // stepped and the result is 0.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = std::chrono::steady_clock::now();
            // Each frame is as long as the real time that passed, so the loop's waiting and the
            // service's delay run on the same clock.
            world->StepFrame(std::chrono::duration<double>(now - last).count());
            last = now;
            // Requests the service has received minus answers the client has reported. During a
            // delayed first answer this is 1 - 0 = 1, and a second request sent meanwhile would
            // make it 2.
            const int open = static_cast<int>(service->Requests("/users").size()) - finished;
            mostOpen = std::max(mostOpen, open);
        }
        return mostOpen;
    }

    std::unique_ptr<NetTest::TemporaryFolder> net;
    std::unique_ptr<Servers::MatchService> service;
    std::unique_ptr<Engine::World> world;
    // Owned by the world, so it must not be used after the world is reset.
    HostComponent* host = nullptr;
    Engine::Event<const Game::EncryptedClient::RequestFinishEvent&>::Handler reports;
    int finished = 0;
};

TEST_F(Registration, ASlowServiceGetsOneRequestAndTheStoredIdIsItsOneUser) {
    // The delay of 15 s is longer than the loop's interval of ten seconds, so a loop that did not
    // wait for the open request would send a second one.
    service->AddFaults("/users", {Servers::MatchService::Fault{.delay = std::chrono::milliseconds(15000)}});
    int updates = 0;
    Engine::Event<>::Handler onUpdate = [&updates] { ++updates; };
    MatchSystem::OnUserUpdate.Add(onUpdate);
    host->StartRoutine("CheckUser", MatchSystem::CheckUser());
    const int mostOpen = PlayUntil([] { return MatchSystem::User().id.has_value(); });
    ASSERT_TRUE(MatchSystem::User().id) << "registered";
    // Ten seconds and more of the loop's real time pass: nothing more is sent.
    for (int i = 0; i < 30; ++i)
        world->StepFrame(0.5);
    MatchSystem::OnUserUpdate.Remove(onUpdate);
    EXPECT_EQ(mostOpen, 1);
    // The thirty frames above add 15 s of game time after the registration, more than one
    // interval, and the count is still one.
    EXPECT_EQ(service->Requests("/users").size(), 1u);
    const auto users = service->Users();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(*MatchSystem::User().id, users[0]["_id"].get<std::string>());
    EXPECT_EQ(updates, 1);
    Restart();
    // Restart drops what is held in memory, so this id can only come from storage.
    EXPECT_EQ(*MatchSystem::User().id, users[0]["_id"].get<std::string>()) << "saved";
}

TEST_F(Registration, AFailedRegistrationIsSentAgainTenSecondsAfterItsAnswer) {
    // The one fault is used up by the first request, so the repeated one is answered normally.
    service->AddFaults("/users", {Servers::MatchService::Fault{.status = 503u}});
    host->StartRoutine("CheckUser", MatchSystem::CheckUser());
    // Waits for the failed answer, since the ten seconds are counted from it and not from the
    // moment of sending.
    PlayUntil([this] { return finished == 1; });
    ASSERT_EQ(finished, 1);
    // 9 + 0.02 = 9.02 s since the answer, still short of ten; the 1.5 s below bring it to 10.52 s
    // and the request goes out again.
    world->StepFrame(9.0);
    world->StepFrame(0.02);
    EXPECT_EQ(service->Requests("/users").size(), 1u) << "not before ten seconds";
    world->StepFrame(1.5);
    PlayUntil([] { return MatchSystem::User().id.has_value(); });
    EXPECT_EQ(service->Requests("/users").size(), 2u);
    // The failed request left no user behind, so two requests make one user.
    EXPECT_EQ(service->Users().size(), 1u);
}

// Without service settings the game plays offline: the loop waits for a service and sends nothing, and
// its waiting allocates nothing (it runs through every race).
TEST(OfflineRegistration, TheLoopSendsNothingAndAllocatesNothingWhileOffline) {
    NetTest::TemporaryFolder folder;
    // The new folder is empty, so no settings are found and the client stays offline.
    Game::MatchClient::SetSettingsPath(folder.Path() / "absent.json");
    {
        Engine::World world;
        Engine::GameObject::Create("MatchClient")->AddComponent<Game::MatchClient>();
        auto* host = Engine::GameObject::Create("Host")->AddComponent<HostComponent>();
        world.StepFrame(0.02);
        ASSERT_FALSE(Game::MatchClient::Online());
        int sent = 0;
        const auto counting = Game::EncryptedClient::OnRequestFinish +=
            [&sent](const Game::EncryptedClient::RequestFinishEvent&) { ++sent; };
        host->StartRoutine("CheckUser", MatchSystem::CheckUser());
        // The loop gets a first frame before counting starts, so allocations made on starting it
        // are not charged to its waiting.
        world.StepFrame(0.5);
        Engine::Testing::AllocationCounter counter;
        for (int i = 0; i < 80; ++i)
            world.StepFrame(0.5);
        EXPECT_EQ(counter.Allocations(), 0u) << "forty seconds: four of the loop's intervals";
        // Removed inside the block, while the counter it refers to still exists.
        Game::EncryptedClient::OnRequestFinish -= counting;
        EXPECT_EQ(sent, 0);
    }
    // The path is static and the folder is about to go, so it is cleared once the world with its
    // client is gone.
    Game::MatchClient::SetSettingsPath({});
}

} // namespace
