// The realtime room screen from its packaged template against the local match service on loopback,
// with a scripted second player: what the host and the other player see and may press, the map's key,
// names shown as typed, the copied room id, and when the screen leaves the room or goes back.
#include "game/online/LoopbackServiceTest.h"
#include "game/online/RealtimePeer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/device/Device.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/menus/GenericTip.h"
#include "game/menus/MatchPlayerCard.h"
#include "game/menus/RealtimeRoomWindow.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/RealtimeMatch.h"
#include "game/race/hud/AlphaTip.h"
#include "game/track/MapManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Game::InterfaceType;
using Game::RealtimeMatch;
using Game::RealtimeRoomWindow;
using Game::UIManager;

// What a label shows: its literal text, or "key:" and its key.
std::string Shown(const Engine::Ref<Vantrel::UI::Label>& label) {
    const auto& controller = label->LabelController();
    // A literal text wins over a key. The "key:" prefix keeps the two apart, so a label that shows
    // a key's name as plain text can't pass for a localized one.
    if (!controller.NonLocalizedText().empty()) return controller.NonLocalizedText();
    std::string shown = "key:";
    shown += controller.LocalizedStringKey();
    return shown;
}

class RealtimeRoomScreen : public OnlineTesting::LoopbackServiceTest {
protected:
    // Each service start begins a fresh client, as a restart of the game would.
    void OnServiceStarted() override { Game::MatchClient::Reset(); }
    void SetUp() override {
        // The base class comes first, because the local service has to be running before the
        // window or a player can connect to it.
        LoopbackServiceTest::SetUp();
        UIManager::ResetStaticState();
        Engine::Device::Reset();
        savedStartRace = Game::RaceFlow::StartRace;
        Game::RaceFlow::StartRace = [this](Game::GameMode, Game::GameRule, int map, int track,
                                           std::vector<std::string>) {
            started.push_back({map, track});
            return true;
        };
        Engine::SceneFile::RegisterLoaders();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        canvas = canvasObject;
        // The tip that shows messages is a window of its own; without it the refusals would have
        // nowhere to appear and Toast() would stay empty.
        const auto toastPrefab = Engine::Resources::Load<Engine::Prefab>("UI/GenericTip");
        ASSERT_TRUE(toastPrefab);
        toast = Engine::Instantiate(*toastPrefab, canvas->transform())->GetComponent<Game::GenericTip>();
        ASSERT_NE(toast, nullptr);
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/RealtimeRoom");
        ASSERT_TRUE(prefab);
        window = Engine::Instantiate(*prefab, canvas->transform())->GetComponent<RealtimeRoomWindow>();
        ASSERT_NE(window, nullptr);
        // Closed until shown, as the window service keeps the windows it preloads.
        window->gameObject()->SetActive(false);
        // The player is on the modes screen, where the rooms are reached from.
        UIManager::SetInterface(InterfaceType::Modes);
        world->StepFrame(0.02);
    }
    void TearDown() override {
        // Destroyed first and given a frame, so the window is taken down while the room, the user
        // and the service it refers to still exist. The scripted player is reset before the base
        // class ends the service it is connected to.
        if (canvas) Engine::Object::Destroy(canvas);
        world->StepFrame(0.02);
        RealtimeMatch::ResetStaticState();
        Game::MatchSystem::ResetStaticState();
        scripted.Reset();
        world->StepFrame(0.02);
        Game::RaceFlow::StartRace = savedStartRace;
        UIManager::ResetStaticState();
        Engine::Device::Reset();
        LoopbackServiceTest::TearDown();
        Game::MapManager::Reset();
    }

    void Register(const std::string& name) {
        // The callbacks write to this local by reference, so the method must not return before one
        // has run. The error callback sets it too, so a refused registration ends the wait at once
        // with its own message.
        bool done = false;
        Game::MatchSystem::UpdateUser(
            {std::nullopt, "d-" + name, name}, [&] { done = true; },
            [&](const Game::RequestError& error) {
                ADD_FAILURE() << error.message;
                done = true;
            });
        ASSERT_TRUE(PlayUntil([&] { return done; }));
        // The user must have an id by now, since creating or joining a room comes after this in
        // each test.
        ASSERT_TRUE(Game::MatchSystem::User().id);
    }
    void OpenPeer() {
        // The scripted player waits through PlayUntil, which keeps the world running; a plain
        // blocking wait would stall the game's side of the exchange.
        scripted.Open(*service, host, [this](const std::function<bool()>& done) { return PlayUntil(done); });
    }
    // The player alone in a new room.
    void CreateRoom() {
        // Create only starts the exchange; the room counts as made when the player list holds its
        // host.
        RealtimeMatch::Create();
        ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 1; }));
    }
    // The screen shown over the modes screen, as the room list's room change shows it: the window
    // first, then the screen becomes the current one.
    void Open() {
        // If there is no connection, the screen may already have gone back when this returns, so a
        // caller must not take it for granted that the room screen is current.
        window->gameObject()->SetActive(true);
        UIManager::SetInterface(InterfaceType::RealtimeRoom);
        world->StepFrame(0.02);
    }
    std::string Toast() const {
        // Tests the whole hierarchy, so a tip inside a hidden window doesn't count. An empty
        // string means that no message is visible.
        return toast->tip && toast->tip->gameObject()->activeInHierarchy() ? toast->tip->Text()
                                                                           : std::string();
    }
    bool Active(const Engine::Ref<Engine::GameObject>& object) const {
        return object && object->activeSelf();
    }
    std::vector<std::string> CardNames() const {
        // Keeps the order of the cards, so the tests check who stands first as well as who is
        // there.
        std::vector<std::string> names;
        for (const auto& card : window->Cards())
            if (card && card->gameObject()->activeSelf()) names.push_back(card->PlayerName());
        return names;
    }

    struct Started {
        int map, track;
    };
    OnlineTesting::RealtimePeer scripted;
    Engine::GameObject* canvas = nullptr;
    RealtimeRoomWindow* window = nullptr;
    Game::GenericTip* toast = nullptr;
    std::vector<Started> started;
    // Holds the hook that was installed when SetUp ran; TearDown puts it back.
    Game::Hook<bool(Game::GameMode, Game::GameRule, int, int, std::vector<std::string>)> savedStartRace;
};

TEST_F(RealtimeRoomScreen, AloneTheHostSeesTheGreyedButtonAndWaitsForAJoin) {
    Register("Ann");
    CreateRoom();
    Open();
    EXPECT_EQ(Shown(window->statusTip), "key:WAITING_FOR_JOIN");
    // The race button and its grey twin are two objects of which one is active at a time, so a
    // test checks both.
    EXPECT_FALSE(Active(window->raceButton));
    EXPECT_TRUE(Active(window->grayscaleButton));
    EXPECT_TRUE(Active(window->editButton)) << "the host may edit the room";
    EXPECT_EQ(CardNames(), std::vector<std::string>{"Ann"});
    // The fallback "?" turns an absent room into a failed comparison instead of an access to an
    // empty optional.
    EXPECT_EQ(Shown(window->roomId), "ID: " + RealtimeMatch::Room().value_or("?"));
    // The click handler is called directly, so it has to refuse by itself: with one player it
    // answers with the same key the status line shows.
    window->OnRaceClick();
    EXPECT_EQ(Toast(), "WAITING_FOR_JOIN");
    EXPECT_TRUE(started.empty());
    const auto frames = service->RaceFrames();
    EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), [](const auto& frame) { return frame.type == 3; }))
        << "no Race was sent";
}

TEST_F(RealtimeRoomScreen, WithASecondPlayerTheHostStartsTheRaceOfTheRoomsMap) {
    Register("Ann");
    CreateRoom();
    Open();
    // The second player joins after the screen is open, so the status, the buttons and the cards
    // have to change on a screen already shown.
    OpenPeer();
    scripted.Join(*RealtimeMatch::Room());
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 2; }));
    EXPECT_EQ(Shown(window->statusTip), "key:WAITING_FOR_START");
    EXPECT_TRUE(Active(window->raceButton));
    EXPECT_FALSE(Active(window->grayscaleButton));
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Ann", "Peer"}));
    // The host's edit of the room: map 3.
    Game::Match third;
    // The mode, map and track together form the match that Info sends along with the room's name.
    third.mode = Game::GameMode::Realtime;
    third.map = 3;
    third.track = 0;
    RealtimeMatch::Info("Ann's Room", third);
    // One frame is all the label gets, so the host's screen must show the new map without a wait
    // for the service.
    world->StepFrame(0.02);
    EXPECT_EQ(Shown(window->mapName), "key:MAP_3");
    window->OnRaceClick();
    // Guards the access to started[0]. The recorded map 3 shows that the race is started with the
    // room's edited map and not the one it was created with.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].map, 3);
    EXPECT_TRUE(PlayUntil([&] {
        // The first byte of a frame is its event type. An empty frame has none, so emptiness is
        // tested before the byte is read.
        for (const auto& frame : scripted.frames)
            if (!frame.empty() && frame[0] == static_cast<std::uint8_t>(RealtimeMatch::EventType::Race))
                return true;
        return false;
    })) << "the other player got the Race";
    EXPECT_EQ(Toast(), "");
}

TEST_F(RealtimeRoomScreen, TheOtherPlayerWaitsForTheHostAndHasNoEditButton) {
    Register("Ann");
    OpenPeer();
    scripted.Create("Peer's Room");
    // The scripted player learns its room id from the service's answer, so the id can be read once
    // that answer has arrived as a JSON object.
    ASSERT_TRUE(PlayUntil([&] { return scripted.LastInfo().is_object(); }));
    const std::string room = scripted.LastInfo()["room"].get<std::string>();
    RealtimeMatch::Join(room);
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 2; }));
    // The expectations below hold for a guest only, so a wrong role stops the test here and not in
    // a row of misleading failures.
    ASSERT_FALSE(RealtimeMatch::IsHost());
    Open();
    EXPECT_EQ(Shown(window->statusTip), "key:WAITING_FOR_HOST");
    EXPECT_FALSE(Active(window->editButton));
    EXPECT_FALSE(Active(window->raceButton));
    EXPECT_TRUE(Active(window->grayscaleButton));
    EXPECT_EQ(Shown(window->roomName), "Peer's Room");
    // The order follows the role: the host stands first although Ann is the local player.
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Peer", "Ann"})) << "the host first";
    window->OnRaceClick();
    EXPECT_EQ(Toast(), "WAITING_FOR_HOST");
    EXPECT_TRUE(started.empty());
    // A new room on the service starts on a random map.
    EXPECT_EQ(Shown(window->mapName), "key:MAP_RANDOM");
}

TEST_F(RealtimeRoomScreen, TheHeaderCopiesTheRoomIdAndSaysSo) {
    Register("Ann");
    CreateRoom();
    Open();
    // Drops the calls made while the room was created and opened, so the one call counted below is
    // the click's.
    Engine::Device::ClearHistory();
    window->OnHeaderClick();
    const std::vector<Engine::DeviceCall> calls = Engine::Device::history();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "SetClipboard");
    EXPECT_EQ(calls[0].arguments, std::vector<std::string>{*RealtimeMatch::Room()});
    EXPECT_EQ(Engine::Device::clipboard(), *RealtimeMatch::Room());
    EXPECT_EQ(Toast(), "ROOM_ID_COPIED");
}

// Names come from the players: a room named after its host by the default "<name>'s Room", and the
// host's card, show tags as typed. (The service keeps tags out of registered names; another client's
// room and player entry carry what it sent.)
TEST_F(RealtimeRoomScreen, ARoomNamedWithTagsShowsThemAsTyped) {
    Register("Ann");
    OpenPeer();
    scripted.Create("<b>Bo</b>'s Room", "bo-id", "<b>Bo</b>");
    ASSERT_TRUE(PlayUntil([&] { return scripted.LastInfo().is_object(); }));
    RealtimeMatch::Join(scripted.LastInfo()["room"].get<std::string>());
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 2; }));
    Open();
    // The tags must survive in the room's data as well; the label could otherwise match only
    // because they were removed on the way.
    EXPECT_EQ(RealtimeMatch::RoomName(), std::optional<std::string>("<b>Bo</b>'s Room"));
    EXPECT_EQ(Shown(window->roomName), "<b>Bo</b>'s Room");
    // The text alone proves little, since a label with rich text on holds the same string but
    // draws it bold. Rich text has to be off for the tags to be seen.
    EXPECT_FALSE(window->roomName->supportRichText());
    ASSERT_EQ(window->Cards().size(), 2u);
    // The host's card comes first, so index 0 is the scripted player and not Ann.
    const Game::MatchPlayerCard* card = window->Cards()[0].get();
    EXPECT_EQ(Shown(card->playerLabel), "<b>Bo</b>");
    EXPECT_FALSE(card->playerLabel->supportRichText());
}

// One screen the player may move to, and whether the room has to survive the move.
struct ScreenCase {
    InterfaceType screen;
    bool keepsTheRoom;
};
class RealtimeRoomLeaving : public RealtimeRoomScreen, public ::testing::WithParamInterface<ScreenCase> {};

// Only the room's race and its result keep the room; any other screen leaves it.
TEST_P(RealtimeRoomLeaving, AnotherScreenLeavesTheRoomButTheRaceAndItsResult) {
    Register("Ann");
    CreateRoom();
    Open();
    UIManager::SetInterface(GetParam().screen);
    if (GetParam().keepsTheRoom) {
        // Leaving takes time to show, so the kept room is watched for 25 frames of 0.02 s, half a
        // second of game time, before it is checked.
        for (int i = 0; i < 25; ++i)
            world->StepFrame(0.02);
        EXPECT_EQ(RealtimeMatch::Status(), RealtimeMatch::ConnStatus::Connected);
        EXPECT_EQ(RealtimeMatch::Players().size(), 1u);
    } else {
        // Leaving ends with the connection closed and the player list empty. Both come after the
        // interface change, hence the waits.
        EXPECT_TRUE(PlayUntil([] { return RealtimeMatch::Status() == RealtimeMatch::ConnStatus::Closed; }));
        EXPECT_TRUE(PlayUntil([] { return RealtimeMatch::Players().empty(); })) << "the room was left";
    }
}

// The empty prefix leaves the suite's name as it is. The room list stands among the screens that
// leave the room: going back to it is not a way to keep a place.
INSTANTIATE_TEST_SUITE_P(, RealtimeRoomLeaving,
                         ::testing::Values(ScreenCase{InterfaceType::Gameplay, true},
                                           ScreenCase{InterfaceType::RaceSummary, true},
                                           ScreenCase{InterfaceType::Lobby, false},
                                           ScreenCase{InterfaceType::Shop, false},
                                           ScreenCase{InterfaceType::RealtimeRooms, false}));

TEST_F(RealtimeRoomScreen, ALostConnectionGoesBackAndSoDoesOpeningWithoutOne) {
    Register("Ann");
    // Without a connection the screen goes back as soon as it is the current one.
    Open();
    EXPECT_EQ(UIManager::CurrentInterface(), InterfaceType::Modes);

    // Starts over with Modes as the screen to go back to, so the second half doesn't inherit the
    // history of the first.
    UIManager::ResetStaticState();
    UIManager::SetInterface(InterfaceType::Modes);
    CreateRoom();
    Open();
    // The same Open as above now stays on the room screen, so it was the lack of a connection that
    // sent the player back before.
    ASSERT_EQ(UIManager::CurrentInterface(), InterfaceType::RealtimeRoom);
    RealtimeMatch::Disconnect();
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Status() == RealtimeMatch::ConnStatus::Closed; }));
    EXPECT_TRUE(PlayUntil([] { return UIManager::CurrentInterface() == InterfaceType::Modes; }));
}

TEST_F(RealtimeRoomScreen, ClosingTheScreenGivesTheCardsBackAndEscapeLeavesTheRoom) {
    Register("Ann");
    CreateRoom();
    Open();
    ASSERT_EQ(window->Cards().size(), 1u);
    // Held separately because Cards() is emptied when the window closes; this reference shows that
    // the card was put away and not destroyed.
    const Engine::Ref<Game::MatchPlayerCard> card = window->Cards()[0];
    window->gameObject()->SetActive(false);
    EXPECT_TRUE(window->Cards().empty());
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->gameObject()->activeSelf()) << "back in the pool";
    // No frame and no message from the service come between showing the window and the check, so
    // the cards are filled from the room's known players at once.
    window->gameObject()->SetActive(true);
    ASSERT_EQ(window->Cards().size(), 1u);
    // Compares addresses: an equal but newly made card would fail.
    EXPECT_EQ(window->Cards()[0].get(), card.get()) << "the pool's card again";

    // The interface changes within the call, while the connection closes later and is waited for.
    window->ProcessBackRequest();
    EXPECT_EQ(UIManager::CurrentInterface(), InterfaceType::Modes);
    EXPECT_TRUE(PlayUntil([] { return RealtimeMatch::Status() == RealtimeMatch::ConnStatus::Closed; }));
}

} // namespace
