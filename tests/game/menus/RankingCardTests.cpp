// The ranking card from its packaged template: the row's texts and the own row's highlight, drawn
// headless and read back; then, against the local match service on loopback, racing a ghost (the class
// check, the loading steps, a tournament match of any class that credits no tour), watching its run in
// the ghost's car, a second tap while loading, and replies that hold no ghost.
#include "framework/ui/UITestSupport.h"
#include "game/HeadlessPageTest.h"
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/ReplayState.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/VisualProfile.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/RankingCard.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/progression/Tournament.h"
#include "game/track/MapManager.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/PlayerCar.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Game::CarType;
using Game::MatchSystem;
using Game::RaceGhost;
using Game::RankingCard;
using nlohmann::json;

// A ghost of car 1 on map 0, track 0, with a run of `samples` one-second samples.
RaceGhost MakeGhost(const std::string& userId, const std::string& name, float time, int samples = 30) {
    // The id is left unset here. A drawn row carries it as it stands, and StoredGhost fills it in
    // from the service's reply.
    RaceGhost ghost;
    ghost.user = Game::UserData{userId, std::nullopt, name};
    ghost.map = 0;
    ghost.track = 0;
    ghost.version = 1;
    ghost.time = time;
    ghost.carType = CarType::Sports;
    ghost.potential = 345;
    // The first number is the car's configuration id, which the playback test reads back through
    // CarId(); the other nine describe its look, here all at index 0.
    ghost.visuals = std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<Game::RecordEntry> records;
    // With the default 30 samples the times run from 0 to 29 and the fourth value falls from 0 to
    // -232, so the recorded run moves instead of standing still.
    for (int t = 0; t < samples; ++t)
        records.emplace_back(static_cast<float>(t), 0.0f, 0.0f, -8.0f * static_cast<float>(t), 0.0f, 0.0f, 0.0f,
                             false, false);
    ghost.data = RaceGhost::CreateGhostData(records);
    return ghost;
}

// Car records 0 (road) and 1 (sports) in the configuration, and both cars in the player's collection,
// car `current` in use.
void UseTwoCars(std::shared_ptr<Game::DefaultGameConfiguration> config, int current) {
    // RankingRaces passes a copy of the active configuration, which may hold cars already;
    // clearing it leaves ids 0 and 1 as the only records.
    config->carSystem.cars.clear();
    for (const auto& [id, type] : {std::pair{0, CarType::Road}, std::pair{1, CarType::Sports}}) {
        Game::CarConfig record;
        record.id = id;
        record.type = type;
        record.basicPerf = {0.5f, 100, 20, 30};
        record.topPerf = {0.9f, 200, 40, 60};
        record.bpCosts = {10, 20, 40, 80, 160};
        config->carSystem.cars.push_back(record);
    }
    // The pointer is moved away here, so config is empty from this line on and must not be used
    // further down.
    Game::DefaultGameConfiguration::SetActive(std::move(config));
    std::vector<std::shared_ptr<Game::CarModel>> cars;
    // Both cars are unlocked, and each is tied to its record by configId; without a record of that
    // id the car would have no class to compare with the row's.
    for (int id : {0, 1}) {
        auto car = std::make_shared<Game::CarModel>();
        car->configId = id;
        car->unlocked = true;
        cars.push_back(car);
    }
    // Ids and list positions are the same for these two cars, so `current` names the same car
    // whichever way it is read. Keep that so when adding cars.
    Game::CarSystem::SetCars(cars, current);
}

// ---- the row, drawn ----------------------------------------------------------------------------------

class RankingRow : public GameTesting::HeadlessPageTest {
protected:
    // The player, the cars and the configuration are in place before the card exists. A failed
    // ASSERT in here makes gtest skip the test body, which is why the tests use the labels and
    // buttons without checking them again.
    void SetUp() override {
        HeadlessPageTest::SetUp();
        storage.Open("ranking-card");
        UseTwoCars(std::make_shared<Game::DefaultGameConfiguration>(), 0);
        // The card is not told whose row it shows; it has to work that out from the ghost's user.
        // The "Own" case gives its ghost this same id "me", while "Another" uses "u7".
        MatchSystem::SetUser({std::string("me"), std::string("d-me"), "Me"});
        Engine::SceneFile::RegisterLoaders();
        const auto prefab = Engine::Resources::Load<Engine::Prefab>(RankingCard::TemplatePath);
        ASSERT_TRUE(prefab);
        Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
        card = root->GetComponent<RankingCard>();
        ASSERT_NE(card, nullptr);
        for (auto* label : {&card->rankingLabel, &card->nameLabel, &card->timeLabel, &card->potentialLabel})
            ASSERT_TRUE(*label);
        ASSERT_TRUE(card->playButton);
        ASSERT_TRUE(card->raceButton);
        Step(2);
    }
    // Runs even when SetUp stopped at an ASSERT, so it does not touch card. The user, the cars and
    // the active configuration are static state and would otherwise reach the next test.
    void TearDown() override {
        MatchSystem::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        storage.Close();
        UITest::TearDown();
    }

    // The pixels inside a component's rectangle that pass `test`.
    static int CountIn(const std::vector<Engine::Color32>& frame, Engine::Component* component,
                       const std::function<bool(const Engine::Color32&)>& test) {
        // Corners 0 and 2 are used as the lowest and the highest point, so the count is right for
        // an unrotated rectangle whose world units are the frame's pixels.
        std::array<Engine::Vector3, 4> corners;
        component->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        int count = 0;
        // Bounds are cut to whole pixels and clamped to the frame, so a rectangle partly outside
        // counts just its visible part and one wholly outside counts 0. A left edge at -3.5 starts
        // at column 0, and the upper bounds are exclusive. The clamp also keeps the frame index in
        // range.
        for (int y = std::max(0, static_cast<int>(corners[0].y)); y < std::min(kHeight, static_cast<int>(corners[2].y)); ++y)
            for (int x = std::max(0, static_cast<int>(corners[0].x)); x < std::min(kWidth, static_cast<int>(corners[2].x)); ++x)
                if (test(frame[static_cast<std::size_t>(y * kWidth + x)])) ++count;
        return count;
    }
    // Gold needs blue below 130 and White needs it above 200, so no pixel counts as both. For
    // example, (255, 200, 60) is gold, while a letter's edge blended into a dark background may be
    // neither.
    static bool Gold(const Engine::Color32& c) { return c.r > 200 && c.g > 140 && c.g < 235 && c.b < 130; }
    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    // Writes the frame as a PNG when RACER_TEST_PICTURES names a folder (for looking at the row).
    static void Keep(const std::vector<Engine::Color32>& frame, const std::string& name) {
        // Without the variable nothing is written. The folder has to exist already, since ofstream
        // creates none, and a picture that can't be written does not fail the test.
        const char* folder = std::getenv("RACER_TEST_PICTURES");
        if (folder == nullptr) return;
        Engine::Texture2D picture(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        picture.SetPixels32(frame);
        picture.Apply();
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    StorageTesting::TemporaryStorage storage;
    // Points into the object tree instantiated under the canvas; the fixture does not own it and
    // does not delete it.
    RankingCard* card = nullptr;
};

// One row to draw. `own` is the expected result and is not handed to the card; `name` serves only
// as the ending of the picture's file name.
struct RowCase {
    const char* name;
    std::string userId;
    std::string username;
    bool own;
};
class RankingRowFill : public RankingRow, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RankingRowFill, TheFourLabelsShowTheGhostAndOnlyTheOwnRowTakesTheHighlight) {
    const RowCase& c = GetParam();
    // The time is chosen to fill all parts of the format: 83.456 seconds is one minute and 23.456
    // seconds.
    const RaceGhost ghost = MakeGhost(c.userId, c.username, 83.456f);
    card->SetData(ghost, 7, CarType::Sports);
    Step(2);
    EXPECT_EQ(card->rankingLabel->text(), "7");
    EXPECT_EQ(card->nameLabel->text(), c.username) << "shown as typed";
    // With rich text on, a player's name could act as markup. The "Another" case is called
    // "<b>Bo</b>", and its tags have to appear as letters.
    EXPECT_FALSE(card->nameLabel->supportRichText());
    EXPECT_EQ(card->timeLabel->text(), Game::DateTimeManager::GetTimeString(83.456f));
    // The line above ties the label to the shared formatter; this one pins the text itself, so a
    // change in the formatter shows up here too.
    EXPECT_EQ(card->timeLabel->text(), "01:23.456");
    EXPECT_EQ(card->potentialLabel->text(), "345");
    EXPECT_EQ(card->Data().id, ghost.id);
    EXPECT_EQ(card->RowCarType(), CarType::Sports);
    const Engine::Color want = c.own ? card->highlightColor : Engine::Color::white();
    // Only the name and the rank take the highlight. The time is left out on purpose: the last
    // check of this test wants it white on both kinds of row.
    for (Vantrel::UI::Label* label : {card->nameLabel.get(), card->rankingLabel.get()}) {
        EXPECT_EQ(label->color(), want) << label->gameObject()->name();
    }
    // If the highlight were white, the own row and another's would look alike and the colour
    // checks above would prove nothing.
    EXPECT_NE(card->highlightColor, Engine::Color::white()) << "the template's highlight is a colour of its own";

    // Drawn: the name's letters in that colour.
    ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for this test";
    const std::vector<Engine::Color32> frame = Frame();
    Keep(frame, std::string("RankingCard-") + c.name);
    // Label colours alone don't prove that anything was drawn, so the letters are counted in the
    // frame as well.
    const int gold = CountIn(frame, card->nameLabel.get(), Gold);
    const int white = CountIn(frame, card->nameLabel.get(), White);
    if (c.own) {
        // The count shows that letters are there, and the ratio that they have the right colour
        // while leaving room for stray pixels: with 200 gold ones, at most 49 may be white.
        EXPECT_GT(gold, 40);
        EXPECT_LT(white, gold / 4);
    } else {
        EXPECT_GT(white, 40);
        EXPECT_LT(gold, white / 4);
    }
    EXPECT_GT(CountIn(frame, card->timeLabel.get(), White), 40) << "the time is drawn";
}

// No name function is given, so gtest numbers these cases 0 and 1.
INSTANTIATE_TEST_SUITE_P(, RankingRowFill,
                         ::testing::Values(RowCase{"Own", "me", "Me", true},
                                           RowCase{"Another", "u7", "<b>Bo</b>", false}));

TEST_F(RankingRow, TheButtonsShowAndHideTogether) {
    // Hiding comes first, so the later check for shown buttons can't pass merely because the
    // template starts with both of them active.
    card->SetButtonsActive(false);
    EXPECT_FALSE(card->playButton->activeSelf());
    EXPECT_FALSE(card->raceButton->activeSelf());
    card->SetButtonsActive(true);
    EXPECT_TRUE(card->playButton->activeSelf());
    EXPECT_TRUE(card->raceButton->activeSelf());
}

// ---- racing and watching, against the service --------------------------------------------------------

class RankingRaces : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        // The service and the client meet through match-client.json: the service gets its path as
        // an option, and the client is pointed at the same file below. The last check of SetUp
        // confirms that the client ended up with this service's address.
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = folder / "match.db", .clientConfig = folder / "match-client.json"});
        service->Start();
        // Set before the MatchClient component is created further down, so that the component
        // starts with these settings.
        Game::MatchClient::SetSettingsPath(folder / "match-client.json");
        CreateGame();
        // The test map, and cars 0 (road, in use) and 1 (sports) with bodies of their own.
        UseTwoCars(std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active()), 0);
        Game::MapManager::Reset();
        manager->cars = {Engine::Resources::Load<Engine::Prefab>("Prefabs/Cars/Comet"),
                         Engine::Resources::Load<Engine::Prefab>("Prefabs/Cars/Falcon")};
        ASSERT_TRUE(manager->cars[0] && manager->cars[1]);
        Engine::GameObject::Create("MatchClient")->AddComponent<Game::MatchClient>();
        Engine::SceneFile::RegisterLoaders();
        if (auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/InfoPopup")) {
            info = Engine::Instantiate(*prefab)->GetComponent<Game::InfoPopup>();
            // Registered under its own key, so the code that opens the popup reaches this
            // instance, whose labels the tests then read.
            if (info) ui.windows[info->key] = info;
        }
        ASSERT_NE(info, nullptr);
        // The description's {0} is filled with the translated class name: "Sports" gives "This
        // race needs a Sports car."
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"CLASS_NOT_MATCHED_TITLE", "Class not matched"},
                 {"CLASS_NOT_MATCHED_DESC", "This race needs a {0} car."},
                 {"TYPE_SPORTS", "Sports"}})
            localization.translations[key] = text;
        const auto prefab = Engine::Resources::Load<Engine::Prefab>(RankingCard::TemplatePath);
        ASSERT_TRUE(prefab);
        card = Engine::Instantiate(*prefab)->GetComponent<RankingCard>();
        ASSERT_NE(card, nullptr);
        // The loading window: its steps recorded, up from a show to a hide.
        savedLoading = Game::RaceHooks::Loading;
        // A reference, so the assignments below change the shared hooks themselves. The lambdas
        // capture this fixture, so TearDown must put the saved hooks back before the fixture is
        // gone.
        Game::RaceLoadingWindow& loading = Game::RaceHooks::Loading;
        loading.showingOrVisible = [this] { return loadingUp; };
        // With no transition at any time, loadingUp alone decides whether the window counts as
        // busy.
        loading.inTransition = [] { return false; };
        loading.show = [this](const std::string& key, float progress) {
            loadingUp = true;
            steps.emplace_back(key, progress);
        };
        loading.hide = [this](bool success) {
            loadingUp = false;
            hides.push_back(success);
        };
        Game::UIManager::SetCurrentPopupSilently(Game::PopupType::None);
        world->Step();
        ASSERT_EQ(Game::MatchClient::Host(), service->BaseUrl());
    }
    void TearDown() override {
        // Waits until the service has seen the ghost requests the test made, so that none is still
        // on its way when the service stops. The comparison is for equality, so a test must add
        // exactly one to `asked` for each tap that sends a request.
        PlayUntil([this] { return Requests() == asked; });
        Game::RaceHooks::Loading = savedLoading;
        // A race or replay that the test started is ended first, while the manager, the card and
        // the service still exist.
        if (Game::GameManager::CurrentState() != Game::GameState::Menu) manager->GameOver();
        world->Step(2);
        // Both pointers are checked because SetUp may have stopped before setting them. The step
        // after the two calls runs before the windows map, which still points at the popup, is
        // cleared.
        if (info) Engine::Object::Destroy(info->gameObject());
        if (card) Engine::Object::Destroy(card->gameObject());
        world->Step();
        ui.windows.clear();
        Game::MatchClient::SetSettingsPath({});
        service.reset();
        MatchSystem::ResetStaticState();
        Game::Tournament::ResetLastTourIndex();
        // The replay's camera mode and fixed camera, which the fixture's own reset leaves.
        Game::PlaybackSystem::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        Game::UIManager::SetCurrentPopupSilently(Game::PopupType::None);
        RaceFlow::TearDown();
    }

    // Runs one endpoint call to its end; its data.
    json Run(const std::function<void(Game::MatchClient::DataSuccess, Game::MatchClient::Failure)>& call) {
        // Endpoints answer through callbacks, so the world is stepped until one of the two sets
        // `done`. A failure sets it as well, which ends the wait at once; the test is then marked
        // as failed and the returned json stays null.
        bool done = false;
        json data;
        call(
            [&](const json& reply) {
                data = reply;
                done = true;
            },
            [&](const Game::RequestError& error) {
                ADD_FAILURE() << error.message;
                done = true;
            });
        PlayUntil([&] { return done; });
        EXPECT_TRUE(done);
        return data;
    }
    // Alice's ghost stored at the service, then Bob registered as the player; the row of Alice's ghost.
    RaceGhost StoredGhost(std::vector<int> visuals = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}) {
        // Alice is sent without an id, only with a device string and a name; the reply carries the
        // id that the service gave her.
        const json alice = Run([](auto ok, auto fail) {
            Game::MatchClient::UpdateUser({std::nullopt, "d-alice", "Alice"}, ok, fail);
        });
        // Alice has to be the current user before the ghost is built and posted, because the ghost
        // takes its owner's id from MatchSystem.
        MatchSystem::SetUser(Game::UserData::Parse(alice));
        RaceGhost ghost = MakeGhost(*MatchSystem::User().id, "Alice", 31.25f);
        ghost.visuals = std::move(visuals);
        const json posted = Run([&](auto ok, auto fail) {
            Game::MatchClient::PostGhost(std::make_shared<RaceGhost>(ghost), ok, fail);
        });
        // A reply without "_id" gives an empty string instead of throwing, and the next line
        // reports it together with the reply.
        ghost.id = posted.value("_id", std::string());
        EXPECT_FALSE(ghost.id.empty()) << posted;
        const json bob = Run([](auto ok, auto fail) {
            Game::MatchClient::UpdateUser({std::nullopt, "d-bob", "Bob"}, ok, fail);
        });
        // From here on Bob is the player, so the row's ghost belongs to somebody else.
        MatchSystem::SetUser(Game::UserData::Parse(bob));
        return ghost;
    }
    // The ghost requests the service has seen.
    std::size_t Requests() const { return service->Requests("/ghosts/list").size(); }
    // A popup without a title label gives an empty string, so the comparison in the test fails
    // instead of the test crashing.
    std::string InfoTitle() const { return info->titleLabel ? info->titleLabel->text() : std::string(); }

    std::unique_ptr<Servers::MatchService> service;
    Game::InfoPopup* info = nullptr;
    RankingCard* card = nullptr;
    Game::RaceLoadingWindow savedLoading;
    // Set by the recorded show and hide calls, and also directly by a test that pretends another
    // load is under way.
    bool loadingUp = false;
    // Key and progress of each show call, in call order; a successful start begins with CONNECTING
    // at 0.4 and goes on to LOADING_TRACK at 0.8.
    std::vector<std::pair<std::string, float>> steps;
    // One entry for each hide call; false stands for a load that failed.
    std::vector<bool> hides;
    std::size_t asked = 0; // ghost requests the test made
};

TEST_F(RankingRaces, ARowOfAnotherClassSaysSoWithoutAskingTheService) {
    card->SetData(StoredGhost(), 1, CarType::Sports); // the road car is in use
    // Taken after StoredGhost, which makes requests of its own to register the two users and post
    // the ghost.
    const std::size_t before = service->Requests().size();
    card->OnRaceClick();
    // These frames give a request sent by mistake the chance to show up before the counts are
    // compared.
    world->Step(3);
    EXPECT_EQ(InfoTitle(), "Class not matched");
    EXPECT_EQ(info->msgLabel->text(), "This race needs a Sports car.");
    EXPECT_TRUE(info->IsShowing() || info->IsVisible());
    EXPECT_TRUE(steps.empty()) << "no loading";
    EXPECT_EQ(service->Requests().size(), before) << "the service saw no request";
    EXPECT_EQ(MatchSystem::CurrentMatch(), nullptr);
}

TEST_F(RankingRaces, ARaceFetchesTheGhostAndStartsATournamentMatchOfAnyClassThatCreditsNoTour) {
    const RaceGhost ghost = StoredGhost();
    // The car in use now has the row's class, so the tap passes the class check and goes on to the
    // request.
    Game::CarSystem::SetCurrentCarId(1); // the sports car
    card->SetData(ghost, 1, CarType::Sports);
    // A tour is set beforehand, so the -1 expected below shows that starting the race cleared it
    // and not that it was unset all along.
    Game::Tournament::SetLastTourIndex(2);
    card->OnRaceClick();
    ++asked;
    // Checked before any step of the world: the loading window has to be up as soon as the tap
    // returns, as it is what turns a second tap away.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], (std::pair<std::string, float>{"CONNECTING", 0.4f}));
    PlayUntil([] { return MatchSystem::CurrentMatch() != nullptr; });
    const std::shared_ptr<const Game::Match> match = MatchSystem::CurrentMatch();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->mode, Game::GameMode::Tournament);
    EXPECT_EQ(match->rule, Game::GameRule::Standard);
    // The row is for sports cars, yet the match carries neither that class nor the ghost's
    // potential of 345: -1 admits any class and 0 sets no potential.
    EXPECT_EQ(match->carType, -1);
    EXPECT_EQ(match->potential, 0);
    EXPECT_EQ(match->map, ghost.map);
    EXPECT_EQ(match->track, ghost.track);
    EXPECT_EQ(match->version, ghost.version);
    EXPECT_EQ(Game::Tournament::LastTourIndex(), -1) << "the last raced tour earns nothing from this race";
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[1], (std::pair<std::string, float>{"LOADING_TRACK", 0.8f}));
    const auto requests = service->Requests("/ghosts/list");
    ASSERT_EQ(requests.size(), 1u);
    // StoredGhost does not use this endpoint, so the single request comes from the tap, and it
    // asks for this one ghost by its id.
    EXPECT_EQ(json::parse(requests[0].body)["query"]["ids"], json::array({ghost.id}));
    const auto opponents = MatchSystem::CurrentGhosts();
    ASSERT_NE(opponents, nullptr);
    ASSERT_EQ(opponents->size(), 1u);
    EXPECT_EQ(opponents->front().id, ghost.id);
    EXPECT_EQ(opponents->front().data, ghost.data) << "the full ghost, frames included";
}

TEST_F(RankingRaces, ASecondTapWhileTheLoadingWindowIsUpIsIgnored) {
    const RaceGhost ghost = StoredGhost();
    Game::CarSystem::SetCurrentCarId(1);
    card->SetData(ghost, 1, CarType::Sports);
    // Both buttons need the guard, so each is tapped while the window is up. No request may
    // follow, which is why `asked` is not raised in this loop.
    for (const bool play : {true, false}) {
        loadingUp = true; // another load is on
        steps.clear();
        if (play) card->OnPlayClick();
        else card->OnRaceClick();
        world->Step(3);
        EXPECT_TRUE(steps.empty());
    }
    loadingUp = false;
    steps.clear();
    // This tap calls show, which sets loadingUp, so the two taps after it in the same frame find
    // the window up and are turned away.
    card->OnRaceClick();
    ++asked;
    card->OnRaceClick();
    card->OnPlayClick();
    PlayUntil([] { return MatchSystem::CurrentMatch() != nullptr; });
    // A few more frames after the match has started, so that a late second request would still be
    // counted.
    world->Step(3);
    EXPECT_EQ(Requests(), 1u) << "one request for three taps";
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].first, "CONNECTING");
    // LOADING_TRACK also lands in the list, so the CONNECTING entries are counted on their own:
    // three taps may leave just one.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::pair<std::string, float>{"CONNECTING", 0.4f}), 1);
}

struct EmptyReplyCase {
    const char* name;
    std::optional<std::string> body; // the service's answer to the ghost request; none: its own
};
class RankingEmptyReplies : public RankingRaces, public ::testing::WithParamInterface<EmptyReplyCase> {};

// No readable ghost in the reply: the loading window goes and the connection popup comes, as for a
// failed request; nothing starts.
TEST_P(RankingEmptyReplies, HideTheLoadingWindowAndShowTheConnectionPopup) {
    RaceGhost ghost = StoredGhost();
    // A prepared answer comes with status 200, so the request itself succeeds and only the content
    // of the reply can make the load fail.
    if (GetParam().body)
        service->AddFaults("/ghosts/list", {Servers::MatchService::Fault{.status = 200u, .body = *GetParam().body}});
    else
        ghost.id = "999999"; // no such ghost: an empty list
    Game::CarSystem::SetCurrentCarId(1);
    card->SetData(ghost, 1, CarType::Sports);
    // Racing and watching go through the same checks, one after the other, with the records and
    // the popup reset before each pass so that nothing left from the first can satisfy the second.
    for (const bool play : {false, true}) {
        steps.clear();
        hides.clear();
        Game::UIManager::SetCurrentPopupSilently(Game::PopupType::None);
        // The answer queued before the loop is used up by the race tap, so the watch tap needs one
        // of its own. The case without a body needs none, as its unknown id stays in the row.
        if (GetParam().body && play)
            service->AddFaults("/ghosts/list", {Servers::MatchService::Fault{.status = 200u, .body = *GetParam().body}});
        if (play) card->OnPlayClick();
        else card->OnRaceClick();
        ++asked;
        // Two conditions: the service has seen this pass's request, and the card has dealt with
        // the reply. `hides` was emptied above, so an entry in it belongs to this pass.
        PlayUntil([this] { return Requests() == asked && !hides.empty(); });
        world->Step(2);
        EXPECT_FALSE(loadingUp) << "the loading window is hidden";
        // Exactly one hide, reporting failure; a second call or a success would change the list.
        EXPECT_EQ(hides, std::vector<bool>{false});
        EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::ConnectionError);
        ASSERT_EQ(steps.size(), 1u) << "no track is loaded";
        EXPECT_EQ(MatchSystem::CurrentMatch(), nullptr);
        EXPECT_FALSE(Game::ReplayState::Playback());
    }
}

// "EmptyList" is the service's own answer for an unknown id, "Object" has an object as its data,
// and "Junk" is a list in which a number, a string, a null and an object with a text for its time
// all have to be passed over without a ghost coming out.
INSTANTIATE_TEST_SUITE_P(, RankingEmptyReplies,
                         ::testing::Values(EmptyReplyCase{"EmptyList", std::nullopt},
                                           EmptyReplyCase{"Object", std::string(R"({"data": {"ghosts": []}})")},
                                           EmptyReplyCase{"Junk", std::string(R"({"data": [1, "ghost", null, {"time": "x"}]})")}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RankingRaces, PlaybackReplaysTheRunInTheGhostsCarFromTheCarCamera) {
    // The player car as the game's first scene has it.
    Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetMass(1000.0f);
    go->AddComponent<Engine::BoxCollider>()->SetSize({1.9f, 0.8f, 4.2f});
    go->AddComponent<Game::CarEngine>();
    Game::PlayerCar* player = go->AddComponent<Game::PlayerCar>();
    // The rigid body is wired by hand, before the first step, since no scene file does it here.
    player->rigid = body;
    world->Step();
    ASSERT_EQ(Game::PlayerCar::Instance(), player);
    // The start from car 0 gives the wait below its meaning; if the model were 1 already, it would
    // end at once.
    ASSERT_EQ(player->ModelId(), 0) << "the car in use";

    // Car 1, not the one in use, in a look of its own: every index past the first of its lists.
    const std::vector<int> look{1, 5, 1, 1, 1, 1, 2, 2, 3, 2};
    const RaceGhost ghost = StoredGhost(look);
    // The road car is still in use although the row is for sports cars: watching is not bound to
    // the class, unlike racing.
    card->SetData(ghost, 1, CarType::Sports);
    card->OnPlayClick();
    ++asked;
    PlayUntil([&] { return player->ModelId() == 1; });
    EXPECT_EQ(player->ModelId(), ghost.CarId()) << "the ghost's car";
    ASSERT_NE(player->CurrentBody(), nullptr);
    ASSERT_TRUE(player->CurrentBody()->customizer);
    const std::array<int, Game::VisualProfile::ArraySize> shown = player->CurrentBody()->customizer->Profile().ToArray();
    // The look differs from the plain one in all nine numbers after the car's id, so a body left
    // in its default look can't pass.
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.end()), look) << "the body wears the ghost's look";
    EXPECT_TRUE(Game::ReplayState::Playback());
    EXPECT_EQ(Game::ReplayState::CameraMode(), Game::ReplayState::Mode::Car);
    // A replay runs in no game mode but still takes its map and track from the ghost.
    EXPECT_EQ(Game::RaceFlow::CurrentMode(), Game::GameMode::None);
    EXPECT_EQ(Game::RaceFlow::CurrentMap(), ghost.map);
    EXPECT_EQ(Game::RaceFlow::CurrentTrack(), ghost.track);
    EXPECT_EQ(MatchSystem::CurrentMatch(), nullptr) << "a replay is no match";
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[1].first, "LOADING_TRACK");
    EXPECT_TRUE(StepUntil(Game::GameState::Gameplay)) << "the replay's race runs";
    // Only the model on the track was exchanged: it shows car 1 while the collection still has car
    // 0 in use.
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), 0) << "the player's own car stays the one in use";
}

} // namespace
