// The realtime room list and the room popup from their packaged templates, against the local match
// service on loopback, with scripted players holding real rooms: the rows a list reply leaves shown or
// hidden, the no-room tip, broken rows left out, one request at a time, the automatic refresh in real
// time; the popup's cleaning of typed text, its refusals, and what it sends.
#include "game/core/RaceFlowTestSupport.h"
#include "game/online/RealtimePeer.h"

#include "engine/core/Component.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/GenericTip.h"
#include "game/menus/RealtimeRoomPopup.h"
#include "game/menus/RealtimeRoomsWindow.h"
#include "game/menus/RoomCard.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/RealtimeMatch.h"
#include "game/race/hud/AlphaTip.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::RealtimeMatch;
using Game::RealtimeRoomPopup;
using Game::RealtimeRoomsWindow;
using Game::RoomCard;
using nlohmann::json;

// An empty component on an object of its own, passed to the scripted players as the component they
// run on, apart from the game's own match client.
class PeerHost final : public Engine::Component {};

class RealtimeRoomScreens : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        // The service and the game's client are given the same settings file. The service starts
        // before the client is reset, so the client finds the address when it reads the file.
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = folder / "match.db", .clientConfig = folder / "match-client.json"});
        service->Start();
        Game::MatchClient::SetSettingsPath(folder / "match-client.json");
        Game::MatchClient::Reset();
        CreateGame();
        // The packaged catalogue and car 0 in use: the player record a room shows.
        Game::DefaultGameConfiguration::SetActive(Game::DefaultGameConfiguration::Load());
        auto car = std::make_shared<Game::CarModel>();
        car->configId = 0;
        car->unlocked = true;
        Game::CarSystem::SetCars({car}, 0);
        Engine::GameObject::Create("MatchClient")->AddComponent<Game::MatchClient>();
        host = Engine::GameObject::Create("PeerHost")->AddComponent<PeerHost>();
        Engine::SceneFile::RegisterLoaders();
        toast = Load<Game::GenericTip>("UI/GenericTip");
        world->Step();
        // Confirms that the client took this service's address from the file; with another one the
        // later waits would run out without a clear cause.
        ASSERT_EQ(Game::MatchClient::Host(), service->BaseUrl());
    }
    void TearDown() override {
        // One test stops the game's time, and the waits and frames below should run at normal
        // speed.
        Engine::Time::SetTimeScale(1.0f);
        // Lets a running list request finish, so its answer doesn't arrive at a destroyed window.
        if (window) PlayUntil([this] { return !window->Refreshing(); });
        RealtimeMatch::ResetStaticState();
        Game::MatchSystem::ResetStaticState();
        // The scripted players hold connections to the service, so they go while it still exists;
        // the service itself is reset further down, after the windows are gone.
        peers.clear();
        // Pointers that a test never set are null and are skipped. The frame after the loop lets
        // the destruction take effect.
        for (Engine::Component* c : std::vector<Engine::Component*>{toast, window, popup})
            if (c) Engine::Object::Destroy(c->gameObject());
        world->Step();
        ui.windows.clear();
        Game::MatchClient::SetSettingsPath({});
        service.reset();
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::CarSystem::SetCars({}, 0);
        RaceFlow::TearDown();
    }

    template <class T> T* Load(const char* path) { return LoadWindow<T>(path); }
    void Register(const std::string& name) {
        // Written by both callbacks through a reference, so the wait below must end before this
        // leaves scope. A refusal also ends it, with the service's message as the failure.
        bool done = false;
        Game::MatchSystem::UpdateUser({std::nullopt, "d-" + name, name}, [&] { done = true; },
                                      [&](const Game::RequestError& error) {
                                          ADD_FAILURE() << error.message;
                                          done = true;
                                      });
        ASSERT_TRUE(PlayUntil([&] { return done; }));
    }

    // A scripted player hosting a new room of this name.
    OnlineTesting::RealtimePeer& HostRoom(const std::string& name) {
        // The players are held by pointer, so the reference returned here stays valid when later
        // rooms make the vector grow.
        auto& peer = *peers.emplace_back(std::make_unique<OnlineTesting::RealtimePeer>());
        peer.Open(*service, host, [this](const std::function<bool()>& done) { return PlayUntil(done); });
        // The id comes from the count after the insertion, so the first player is "peer-1" and no
        // two share one. Without a connection no room is asked for.
        if (peer.connection) peer.Create(name, "peer-" + std::to_string(peers.size()));
        return peer;
    }
    bool RoomsAtService(std::size_t count) {
        // Creating or closing a room only sends a message. Waiting on the service's own list makes
        // sure the next list request sees the change.
        return PlayUntil([&] { return service->RoomList().size() == count; });
    }

    // Opens the list screen, which asks for the rooms at once, and waits for the answer.
    void OpenList() {
        window = Load<RealtimeRoomsWindow>("UI/RealtimeRooms");
        ASSERT_NE(window, nullptr);
        // Made active as the window service loads it, then put away: only a show asks for the list.
        ASSERT_FALSE(window->Refreshing()) << "a window the service only loads asks for nothing";
        // Show on an already active window wouldn't be a real opening, so the window is hidden for
        // a frame first.
        window->gameObject()->SetActive(false);
        world->Step();
        window->Show();
        ASSERT_TRUE(window->Refreshing()) << "the list is asked for when the screen opens";
        ASSERT_TRUE(PlayUntil([this] { return !window->Refreshing(); }));
        world->Step();
    }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        // Cards() also holds hidden rows kept for reuse, so its size is not the number of rooms on
        // screen; the active flag decides.
        for (const auto& card : window->Cards())
            if (card && card->gameObject()->activeSelf()) names.push_back(card->roomName->text());
        return names;
    }
    int HiddenRows() const {
        int hidden = 0;
        for (const auto& card : window->Cards())
            if (card && !card->gameObject()->activeSelf()) ++hidden;
        return hidden;
    }
    bool TipShown() const { return window->noRoomTip && window->noRoomTip->activeSelf(); }
    // Counts since the service started, and each test starts its own, so the numbers begin at
    // zero.
    std::size_t ListRequests() const { return service->Requests("/realtime/rooms").size(); }

    void OpenPopup() {
        popup = Load<RealtimeRoomPopup>("UI/RealtimeRoomPopup");
        ASSERT_NE(popup, nullptr);
        // Left inactive, so a test's Show is what opens the popup and chooses its type.
        popup->gameObject()->SetActive(false);
        world->Step();
    }
    std::string Toast() const {
        // An inactive tip may still hold its last text, so visibility is checked before the text
        // is read.
        return toast && toast->tip->gameObject()->activeInHierarchy() ? toast->tip->Text() : std::string();
    }
    // The JSON payloads of one kind of race frame the service received.
    std::vector<json> Received(int type) const {
        std::vector<json> payloads;
        // Frames are kept in the order of arrival and filtered by their type number; the tests
        // below use 1 for Join and 2 for Info.
        for (const auto& frame : service->RaceFrames())
            if (frame.type == type) payloads.push_back(json::parse(frame.json));
        return payloads;
    }

    std::unique_ptr<Servers::MatchService> service;
    // Belongs to its game object in the world; the fixture only points at it.
    Engine::Component* host = nullptr;
    std::vector<std::unique_ptr<OnlineTesting::RealtimePeer>> peers;
    Game::GenericTip* toast = nullptr;
    RealtimeRoomsWindow* window = nullptr;
    RealtimeRoomPopup* popup = nullptr;
};

// ---- the room list ------------------------------------------------------------------------------

TEST_F(RealtimeRoomScreens, FiveRoomsThenThreeShowThreeRowsAndHideTwo) {
    for (int i = 1; i <= 5; ++i) HostRoom("Room " + std::to_string(i));
    ASSERT_TRUE(RoomsAtService(5));
    OpenList();
    EXPECT_EQ(ShownNames().size(), 5u);
    EXPECT_FALSE(TipShown());
    for (const auto& card : window->Cards()) {
        // Each host is alone in the room, so each row has to show one player.
        EXPECT_EQ(card->playerCount->text(), "1");
        EXPECT_EQ(card->Room().size(), Servers::MatchService::RoomIdLength);
    }

    // Two hosts leave: their rooms close.
    peers[0]->connection->Close();
    peers[1]->connection->Close();
    ASSERT_TRUE(RoomsAtService(3));
    window->OnRefreshClick();
    ASSERT_TRUE(PlayUntil([this] { return !window->Refreshing(); }));
    EXPECT_EQ(ShownNames().size(), 3u);
    // The list shrinks by hiding: five rows were made, three are filled again and two are put away
    // for a longer list later.
    EXPECT_EQ(HiddenRows(), 2);
    EXPECT_EQ(window->Cards().size(), 5u) << "the rows are reused, none is made anew";
    EXPECT_FALSE(TipShown());
    // Row i must sit i places after the first among its siblings, so reuse can't shuffle the order
    // in which the layout draws them.
    for (std::size_t i = 0; i < window->Cards().size(); ++i)
        EXPECT_EQ(window->Cards()[i]->transform()->GetSiblingIndex(), window->Cards()[0]->transform()->GetSiblingIndex() + static_cast<int>(i));
}

TEST_F(RealtimeRoomScreens, AnEmptyListShowsOnlyTheNoRoomTip) {
    OpenList();
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_TRUE(TipShown());
}

TEST_F(RealtimeRoomScreens, ARoomNamedWithTagsShowsThemAsTyped) {
    HostRoom("<b>Bo</b>'s Room");
    ASSERT_TRUE(RoomsAtService(1));
    OpenList();
    ASSERT_EQ(ShownNames(), std::vector<std::string>{"<b>Bo</b>'s Room"});
    EXPECT_FALSE(window->Cards()[0]->roomName->supportRichText());
}

// Rows the service sent broken are left out, each logged the first time it comes; the others show.
TEST_F(RealtimeRoomScreens, BrokenRowsAreLeftOutAndLoggedOnce) {
    // Gives an open window with an empty list. The replies below are handed to it directly,
    // because the local service wouldn't send such rows.
    OpenList();
    // Two of the eight rows are good. "Third" is one of them: -1 is a valid map and stands for a
    // random one. The other six each break one rule: an absent count, a number sent as text, an id
    // that is no string, a null name, or an entry that is no object.
    const json reply = json::parse(R"([
        {"room": "AAAAAA", "name": "First", "count": 1, "map": 2},
        {"room": "BBBBBB", "name": "No count", "map": 2},
        {"room": "CCCCCC", "name": "Third", "count": 3, "map": -1},
        {"room": "DDDDDD", "name": "Map as text", "count": 1, "map": "2"},
        {"room": 7, "name": "Id as number", "count": 1, "map": 2},
        {"room": "EEEEEE", "name": null, "count": 1, "map": 2},
        "not a room",
        {"room": "FFFFFF", "name": "Count as text", "count": "2", "map": 2}
    ])");
    // Created after the list was opened, so warnings from loading don't count towards the six.
    Engine::Testing::LogCapture log;
    window->OnRoomsReply(reply);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"First", "Third"}));
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(log.Warnings().size(), 6u);
    // The same reply again must give the same rows but no new warnings. The list refreshes by
    // itself, and one broken room would otherwise fill the log.
    window->OnRoomsReply(reply);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"First", "Third"}));
    EXPECT_EQ(log.Warnings().size(), 6u) << "a broken row is logged once";

    // A reply of nothing but broken rows leaves the tip; one that is no list at all too.
    window->OnRoomsReply(json::parse(R"([{"room": "AAAAAA"}])"));
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_TRUE(TipShown());
    window->OnRoomsReply(json::parse(R"({"rooms": []})"));
    EXPECT_TRUE(TipShown());
}

TEST_F(RealtimeRoomScreens, ARefreshWhileOneRunsSendsNothing) {
    window = Load<RealtimeRoomsWindow>("UI/RealtimeRooms");
    ASSERT_NE(window, nullptr);
    // The window was loaded but not shown, so it has asked for nothing yet and this click makes
    // the first request.
    window->OnRefreshClick();
    ASSERT_TRUE(window->Refreshing());
    window->OnRefreshClick();
    window->OnRefreshClick();
    ASSERT_TRUE(PlayUntil([this] { return !window->Refreshing(); }));
    // Long enough for another request to arrive, short of the automatic refresh.
    for (int frame = 0; frame < 60; ++frame) {
        world->Step();
        // The real pause gives the service's thread time to record a request that shouldn't have
        // been sent; 60 frames of 10 ms make 0.6 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ListRequests(), 1u);
    // Once the answer is in, a click has to work again, so the guard must be released with the
    // reply.
    window->OnRefreshClick();
    ASSERT_TRUE(PlayUntil([this] { return ListRequests() == 2; }));
}

TEST_F(RealtimeRoomScreens, TheListRefreshesEveryTenSecondsOfRealTimeAlsoWhenTheGameIsPaused) {
    OpenList();
    ASSERT_EQ(ListRequests(), 1u);
    // With a scale of zero the scaled frame time is zero too, so the timer can advance only on
    // unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    constexpr double step = 0.1;
    // Stops at least one step short of the refresh. With an interval of 10 s and a timer at 0.02
    // this gives 99 - 1 = 98 steps, which bring it to 9.82; the three steps that follow pass 10.
    const int before = static_cast<int>((window->refreshInterval - window->Timer()) / step) - 1;
    world->Step(before, step);
    EXPECT_FALSE(window->Refreshing()) << "after " << window->Timer() << " s";
    world->Step(3, step);
    EXPECT_TRUE(window->Refreshing());
    // The timer restarts at the refresh, so at most the three steps of 0.1 s can have gathered on
    // it.
    EXPECT_LT(window->Timer(), 0.35f);
    ASSERT_TRUE(PlayUntil([this] { return ListRequests() == 2; }));
    // The refresh has to leave the pause alone: it may not set the time scale to get its timer
    // running.
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
}

// ---- the popup ----------------------------------------------------------------------------------

// "<", ">" and characters outside the basic plane vanish from either field as they are typed.
TEST_F(RealtimeRoomScreens, AnglesAndEmojiVanishFromEitherFieldAtOnce) {
    OpenPopup();
    for (const RealtimeRoomPopup::Type type : {RealtimeRoomPopup::Type::Join, RealtimeRoomPopup::Type::Edit}) {
        popup->Show(type);
        world->Step(3);
        // Each type shows its own panel with its own field, so the rule is checked on the field
        // the player can reach.
        Vantrel::UI::InputField* field =
            type == RealtimeRoomPopup::Type::Join ? popup->roomInput.get() : popup->nameInput.get();
        ASSERT_NE(field, nullptr);
        // The four escaped bytes are one character in UTF-8. The literal is split after \x80
        // because an "e" right behind it would be read as another hex digit.
        field->SetText("ab<c>d\xF0\x9F\x98\x80" "e");
        EXPECT_EQ(field->text(), "abcde");
        // Nothing but removed characters leaves an empty text; the field must not fall back to
        // what it held before.
        field->SetText("\xF0\x9F\x8F\x8E<>");
        EXPECT_EQ(field->text(), "");
        // Closes the popup, so the second type is opened from the same state as the first.
        popup->OnCancelClick();
        world->Step(3);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
}

// What the player types into the room id field, and whether a Join must follow.
struct JoinCase {
    std::string typed;
    bool sent;
};
class RealtimeRoomJoin : public RealtimeRoomScreens, public ::testing::WithParamInterface<JoinCase> {};

// A room id of 6 characters after trimming is sent upper-cased; a shorter one is refused.
TEST_P(RealtimeRoomJoin, TheRoomIdIsSentWithSixCharactersUpperCased) {
    Register("Ann");
    OpenPopup();
    popup->Show(RealtimeRoomPopup::Type::Join);
    world->Step(3);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::RealtimeRoom);
    EXPECT_TRUE(popup->joinPanel->activeSelf());
    EXPECT_FALSE(popup->editPanel->activeSelf());
    EXPECT_EQ(popup->titleLabel->LocalizedStringKey(), "JOIN_ROOM_TITLE");
    popup->roomInput->SetText(GetParam().typed);
    popup->OnOkClick();
    // A refused id leaves the popup open with a tip. Ten frames then pass so that a wrongly sent
    // Join would have a chance to go out, and the test ends here.
    if (!GetParam().sent) {
        EXPECT_EQ(Toast(), "ROOM_ID_TOO_SHORT");
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup stays for another try";
        world->Step(10);
        EXPECT_TRUE(Received(1).empty()) << "no Join was sent";
        return;
    }
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(PlayUntil([this] { return !Received(1).empty(); }));
    // Both accepted inputs, "ab12cd" and "  aB12cD ", must arrive as the same id.
    EXPECT_EQ(Received(1)[0]["room"], "AB12CD");
}

// "  ab12c  " is nine characters as typed but five once trimmed, so the length has to be measured
// after the trim.
INSTANTIATE_TEST_SUITE_P(Ids, RealtimeRoomJoin,
                         ::testing::Values(JoinCase{"ab12c", false}, JoinCase{"  ab12c  ", false},
                                           JoinCase{"ab12cd", true}, JoinCase{"  aB12cD ", true}));

// The room popup in Edit for the host of a new room.
class RealtimeRoomEdit : public RealtimeRoomScreens {
protected:
    void SetUp() override {
        RealtimeRoomScreens::SetUp();
        Register("Ann");
        // The room must exist and its host be known before the popup opens in Edit, because Show
        // fills the name field and the map list from them.
        RealtimeMatch::Create();
        ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 1; }));
        ASSERT_TRUE(RealtimeMatch::IsHost());
        OpenPopup();
        popup->Show(RealtimeRoomPopup::Type::Edit);
        world->Step(3);
    }
};

TEST_F(RealtimeRoomEdit, ANameOfTwoLettersWithinSpacesIsRefused) {
    EXPECT_EQ(popup->titleLabel->LocalizedStringKey(), "EDIT_ROOM_TITLE");
    EXPECT_FALSE(popup->joinPanel->activeSelf());
    EXPECT_TRUE(popup->editPanel->activeSelf());
    EXPECT_EQ(popup->nameInput->text(), RealtimeMatch::RoomName().value_or("?"));
    // Six characters typed, two left after the trim, so the spaces can't help a short name past
    // the limit.
    popup->nameInput->SetText("  ab  ");
    popup->OnOkClick();
    EXPECT_EQ(Toast(), "ROOM_NAME_TOO_SHORT");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    world->Step(10);
    EXPECT_TRUE(Received(2).empty()) << "no Info was sent";
}

TEST_F(RealtimeRoomEdit, EntryZeroSendsInfoWithTheRandomMap) {
    ASSERT_FALSE(RealtimeMatch::Matches().empty());
    ASSERT_FALSE(popup->MapEntries().empty());
    // The random map takes entry 0 and pushes the others up by one: entry i + 1 is Matches()[i].
    // Three matches would give four entries.
    EXPECT_EQ(popup->MapEntries()[0], "MAP_RANDOM");
    std::string firstMap = "MAP_";
    firstMap += std::to_string(RealtimeMatch::Matches()[0].map);
    EXPECT_EQ(popup->MapEntries()[1], firstMap);
    EXPECT_EQ(popup->MapEntries().size(), RealtimeMatch::Matches().size() + 1);
    ASSERT_EQ(popup->mapDropdown->options().size(), popup->MapEntries().size());
    // Entry 0 has no match behind it, so the popup has to turn it into map -1 itself and not look
    // it up in the list.
    popup->mapDropdown->SetValue(0);
    popup->nameInput->SetText("  Ann's race  ");
    popup->OnOkClick();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(PlayUntil([this] { return !Received(2).empty(); }));
    // The last Info received is the one the confirmation sent. Its name has lost the outer spaces
    // but kept the inner one.
    const json info = Received(2).back();
    EXPECT_EQ(info["name"], "Ann's race");
    EXPECT_EQ(info["map"], -1);
    // The room's name changes when the exchange with the service is done, so it is waited for; the
    // null check then guards the read of the map.
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::RoomName() == std::optional<std::string>("Ann's race"); }));
    ASSERT_NE(RealtimeMatch::Match(), nullptr);
    EXPECT_EQ(RealtimeMatch::Match()->map, -1);
}

// Enter in the focused room id field confirms the popup.
TEST_F(RealtimeRoomScreens, EnterInTheRoomIdFieldConfirms) {
    Register("Ann");
    // Keys reach a field through the event system. The other popup tests set the text and call the
    // click handlers directly, so they do without it.
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    world->Step();
    OpenPopup();
    popup->Show(RealtimeRoomPopup::Type::Join);
    world->Step(3);
    // The key goes to the focused field, so without focus the press below would confirm nothing.
    ASSERT_TRUE(popup->roomInput->isFocused()) << "the field takes the keyboard when the popup opens";
    popup->roomInput->SetText("zz99yy");
    auto& input = world->Extension<Engine::InputSystem>();
    // Press and release are queued for separate frames, as a real key stroke spans more than one.
    input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyDown, Engine::KeyCode::Return));
    world->Step();
    input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyUp, Engine::KeyCode::Return));
    world->Step();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(PlayUntil([this] { return !Received(1).empty(); }));
    // Enter takes the same path as the OK button, so the id is upper-cased here too.
    EXPECT_EQ(Received(1)[0]["room"], "ZZ99YY");
}

} // namespace
