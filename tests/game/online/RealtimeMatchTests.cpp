// Realtime rooms against the local match service on loopback, with a scripted peer (a web socket of the
// test's own) as the room's other player: rooms and their Info, readiness, Sync and Finish frames,
// prediction, and what malformed frames and lost connections do.
#include "game/online/RealtimeMatch.h"
#include "game/online/LoopbackServiceTest.h"
#include "game/online/RealtimePeer.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetTestSupport.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/WSConnection.h"
#include "game/track/MapManager.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Game {
// Hands the test the frames as if they had come from the connection, and the race start of a room.
struct RealtimeMatchTestAccess {
    // Goes straight to OnData, past the service, so the index byte or id in the frame stays as the
    // test wrote it. PeerSend is the other way in, and there the service stamps the sender.
    static void Data(const std::vector<std::uint8_t>& frame) { RealtimeMatch::OnData(frame); }
    // Builds a Realtime match for this map and track and starts it at once, so a test gets a race
    // without a Race frame and without the random choice of a map.
    static void StartRace(int map, int track) {
        auto match = std::make_shared<Match>();
        match->mode = GameMode::Realtime;
        match->map = map;
        match->track = track;
        RealtimeMatch::StartRace(std::move(match));
    }
};
} // namespace Game

namespace {

using Game::RaceGhost;
using Game::RealtimeMatch;
using Game::RealtimeMatchTestAccess;
using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// The race flow's state as the game manager sets it.
struct RaceNow : Game::RaceFlow {
    // Deriving from RaceFlow gives access to its state s. The two fields are written directly, so
    // a test can put the client in any state without playing its way there.
    static void Set(Game::GameState state, Game::GameMode mode) {
        s.currentState = state;
        s.currentMode = mode;
    }
};

// The type is the first byte and the payload follows without length or terminator. An empty
// payload gives a frame of one byte.
Bytes Frame(RealtimeMatch::EventType type, const std::string& payload) {
    Bytes frame(payload.size() + 1);
    frame[0] = static_cast<std::uint8_t>(type);
    if (!payload.empty()) std::memcpy(frame.data() + 1, payload.data(), payload.size());
    return frame;
}

// A Sync frame of two entries at this time and x, the index byte as given.
Bytes SyncFrame(std::uint8_t index, float time, float x) {
    // Layout: type, index, then two packed entries of 20 bytes, at offsets 2 and 22. The last word
    // ends at byte 41, so the frame has to hold at least 42 bytes.
    Bytes frame(RealtimeMatch::SyncFrameBytes);
    frame[0] = static_cast<std::uint8_t>(RealtimeMatch::EventType::Sync);
    frame[1] = index;
    const Game::RecordEntry entry(time, x, 0, 0, 0, 90, 0, false, false);
    // The second entry stands for the sender's prediction, one second later and 20 metres on. A
    // frame made with x 30 therefore carries 30 and 50, which the Sync test looks for.
    const Game::RecordEntry ahead(time + 1, x + 20, 0, 0, 0, 90, 0, false, false);
    const auto a = RaceGhost::CreateEntryData(entry);
    const auto b = RaceGhost::CreateEntryData(ahead);
    // Five words of four bytes per entry. With i = 4 they go to bytes 18 to 21 and 38 to 41, so
    // the entries touch without overlapping.
    for (std::size_t i = 0; i < 5; ++i) {
        std::memcpy(&frame[2 + 4 * i], &a[i], 4);
        std::memcpy(&frame[22 + 4 * i], &b[i], 4);
    }
    return frame;
}

// A room member as an Info frame lists it: a user with id and name, and a visuals list of the full
// VisualsSize, all zero.
std::shared_ptr<RaceGhost> Player(const std::string& id, const std::string& name) {
    auto ghost = std::make_shared<RaceGhost>();
    ghost->user = Game::UserData{id, std::nullopt, name};
    ghost->visuals = std::vector<int>(RaceGhost::VisualsSize, 0);
    return ghost;
}

// Puts the client in a room on the loopback service while the game around it is replaced by hooks.
// These record what the client asks for in the members below, and the tests read those. The hooks
// are static and their lambdas hold this fixture, so what SetUp replaces TearDown has to put back.
class RealtimeRoom : public OnlineTesting::LoopbackServiceTest {
protected:
    // Each service start begins a fresh client, as a restart of the game would.
    void OnServiceStarted() override { Game::MatchClient::Reset(); }
    // The base comes first, then the old hooks are saved before any is replaced. Register is last
    // because it talks to the service and plays frames, during which the new hooks should already
    // stand.
    void SetUp() override {
        LoopbackServiceTest::SetUp();
        saved.routineHost = Game::RaceFlow::RoutineHost;
        saved.startRace = Game::RaceFlow::StartRace;
        saved.upgrade = Game::MatchSystem::ShowUpgradePopup;
        saved.info = Game::UIRequests::ShowInfoPopup;
        saved.interface = Game::UIRequests::CurrentInterface;
        saved.setGhost = RealtimeMatch::SetRealtimeGhost;
        saved.records = RealtimeMatch::GhostRecords;
        saved.clear = RealtimeMatch::ClearGhost;
        saved.time = RealtimeMatch::SetGhostTime;
        // The host is read when the hook is called, not when it is set.
        Game::RaceFlow::RoutineHost = [this]() -> Engine::Component* { return host; };
        // Notes the request and reports success, but starts nothing: the game state stays as it
        // was, and a test that needs Waiting or Gameplay sets it through RaceNow.
        Game::RaceFlow::StartRace = [this](Game::GameMode mode, Game::GameRule, int map, int track, std::vector<std::string>) {
            started.push_back({static_cast<int>(mode), map, track});
            return true;
        };
        Game::MatchSystem::ShowUpgradePopup = [this] { ++upgradePopups; };
        Game::UIRequests::ShowInfoPopup = [this](Game::PopupRequest request) {
            infoPopups.push_back(request.title);
            return true;
        };
        // The room screen is the default because a Race frame is ignored on another screen. Tests
        // of that rule replace this hook again.
        Game::UIRequests::CurrentInterface = []() -> std::optional<Game::InterfaceType> {
            return Game::InterfaceType::RealtimeRoom;
        };
        // A ghost newly set for a car begins with no records, so entries of an earlier race can't
        // be counted in the next.
        RealtimeMatch::SetRealtimeGhost = [this](int car, std::shared_ptr<RaceGhost> ghost, float, float) {
            ghostCars[car] = std::move(ghost);
            records[car].clear();
            return true;
        };
        // A car without a ghost has no records to write to and gives null. The pointer stays good
        // while other cars are added, since a std::map doesn't move its elements.
        RealtimeMatch::GhostRecords = [this](int car) -> std::vector<Game::RecordEntry>* {
            return ghostCars.contains(car) ? &records[car] : nullptr;
        };
        // The records of the car stay in the map, but GhostRecords no longer hands them out once
        // the ghost is gone.
        RealtimeMatch::ClearGhost = [this](int car) {
            ghostCars.erase(car);
            cleared.push_back(car);
        };
        RealtimeMatch::SetGhostTime = [this](int car, float time) { ghostTimes[car] = time; };
        RealtimeMatch::OnRoomChange.Add(changeCounter);
        RealtimeMatch::OnDisconnect.Add(disconnectCounter);
        // Info frames are applied in the menu, so the state has to be Menu before a test enters a
        // room.
        RaceNow::Set(Game::GameState::Menu, Game::GameMode::None);
        Register("Ann");
    }

    // The counters go first, so nothing raised by the resets is counted. The peer's socket is then
    // released and one more frame played while the fixture's hooks still stand. The saved hooks
    // return before the fixture is destroyed, as a later call would otherwise reach a dead object.
    void TearDown() override {
        RealtimeMatch::OnRoomChange.Remove(changeCounter);
        RealtimeMatch::OnDisconnect.Remove(disconnectCounter);
        RealtimeMatch::ResetStaticState();
        Game::MatchSystem::ResetStaticState();
        peer.reset();
        world->StepFrame(0.02);
        Game::RaceFlow::RoutineHost = saved.routineHost;
        Game::RaceFlow::StartRace = saved.startRace;
        Game::MatchSystem::ShowUpgradePopup = saved.upgrade;
        Game::UIRequests::ShowInfoPopup = saved.info;
        Game::UIRequests::CurrentInterface = saved.interface;
        RealtimeMatch::SetRealtimeGhost = saved.setGhost;
        RealtimeMatch::GhostRecords = saved.records;
        RealtimeMatch::ClearGhost = saved.clear;
        RealtimeMatch::SetGhostTime = saved.time;
        RaceNow::Set(Game::GameState::Menu, Game::GameMode::None);
        LoopbackServiceTest::TearDown();
        Game::MapManager::Reset();
    }



    // Both callbacks set done, so a refused registration ends the wait at once and shows the
    // service's message instead of a bare timeout. An ASSERT here leaves this helper, not the test
    // that called it.
    void Register(const std::string& name) {
        bool done = false;
        Game::MatchSystem::UpdateUser({std::nullopt, "d-" + name, name}, [&] { done = true; },
                                      [&](const Game::RequestError& error) {
                                          ADD_FAILURE() << error.message;
                                          done = true;
                                      });
        ASSERT_TRUE(PlayUntil([&] { return done; }));
        ASSERT_TRUE(Game::MatchSystem::User().id);
    }

    // The scripted peer: a race socket of the test's own, keeping every frame it receives.
    void OpenPeer() {
        // The socket isn't there when Open returns. Frames have to be played until it appears in
        // scripted, which peer refers to.
        scripted.Open(service->ClientSettings(), host);
        ASSERT_TRUE(PlayUntil([&] { return peer != nullptr; }));
    }

    // Needs OpenPeer first, as peer is null until then. The frame travels through the service,
    // which writes the sender's index or id into it before the player gets it.
    void PeerSend(const Bytes& frame) { peer->Send(frame); }

    // An empty room name asks for a quick start, as it does in RealtimeMatch::Join.
    void PeerJoin(const std::string& room) { scripted.Join(room); }

    // The player in a new room, the peer in it too.
    void RoomOfTwo() {
        // The order fixes the places: the player creates the room and gets index 0 and the host's
        // role, the peer follows at index 1. Waiting for the first Info also makes sure that Room
        // has a value before it is read.
        RealtimeMatch::Create();
        ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 1; }));
        OpenPeer();
        PeerJoin(*RealtimeMatch::Room());
        ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 2; }));
    }

    // The last Info the peer received.
    json PeerInfo() const {
        // Searches from the newest frame back, since an Info is sent again as the room changes and
        // the older ones hold fewer players. The JSON begins after the type byte.
        for (auto it = peerFrames.rbegin(); it != peerFrames.rend(); ++it)
            if (!it->empty() && (*it)[0] == static_cast<std::uint8_t>(RealtimeMatch::EventType::Info))
                return json::parse(it->begin() + 1, it->end());
        // A null value rather than an exception, so callers can poll with is_object() until the
        // first Info is in.
        return nullptr;
    }

    // Frames the service took in, from the player's socket and the peer's alike. The tests use
    // type 0 for Create, 1 for Join, 3 for Race and 4 for Ready. In a room of two the peer's Join
    // is therefore counted too.
    std::vector<Servers::MatchService::RaceFrame> Sent(int type) const {
        std::vector<Servers::MatchService::RaceFrame> frames;
        for (const auto& frame : service->RaceFrames())
            if (frame.type == type) frames.push_back(frame);
        return frames;
    }

    // One call of the StartRace hook, with the mode as a number.
    struct Started {
        int mode, map, track;
    };
    // The hooks as they were before SetUp. A hook newly replaced there needs a field here and a
    // line in TearDown.
    struct Saved {
        Game::Hook<Engine::Component*()> routineHost;
        Game::Hook<bool(Game::GameMode, Game::GameRule, int, int, std::vector<std::string>)> startRace;
        Game::Hook<void()> upgrade;
        Game::Hook<bool(Game::PopupRequest)> info;
        Game::Hook<std::optional<Game::InterfaceType>()> interface;
        Game::Hook<bool(int, std::shared_ptr<RaceGhost>, float, float)> setGhost;
        Game::Hook<std::vector<Game::RecordEntry>*(int)> records;
        Game::Hook<void(int)> clear;
        Game::Hook<void(int, float)> time;
    };

    // Has to stay above peer and peerFrames: members are initialised in the order of declaration,
    // and those two are references into this one.
    OnlineTesting::RealtimePeer scripted;
    std::shared_ptr<Game::EncryptedClient::WSConnection>& peer = scripted.socket;
    std::vector<Bytes>& peerFrames = scripted.frames;
    Saved saved;
    std::vector<Started> started;
    int upgradePopups = 0;
    std::vector<std::string> infoPopups;
    std::map<int, std::shared_ptr<RaceGhost>> ghostCars;
    std::map<int, std::vector<Game::RecordEntry>> records;
    std::map<int, float> ghostTimes;
    std::vector<int> cleared;
    int changes = 0;
    int disconnects = 0;
    // Kept as members so that TearDown can remove the same delegates that SetUp added. They count
    // into this fixture and must not outlive it.
    Engine::Delegate<void()> changeCounter{[this] { ++changes; }};
    Engine::Delegate<void()> disconnectCounter{[this] { ++disconnects; }};
};

// Follows one room from both ends: first what the client knows after its Create, then what the
// service tells the peer once it has joined.
TEST_F(RealtimeRoom, CreateGetsTheRoomItsNameAndThePlayersHostFirst) {
    RealtimeMatch::Create();
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 1; }));
    const std::string room = RealtimeMatch::Room().value_or("");
    ASSERT_EQ(room.size(), 6u);
    for (char c : room)
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << room;
    EXPECT_EQ(RealtimeMatch::RoomName(), std::optional<std::string>("Ann's Room"));
    EXPECT_TRUE(RealtimeMatch::IsHost());
    EXPECT_EQ(RealtimeMatch::Status(), RealtimeMatch::ConnStatus::Connected);
    const auto creates = Sent(0);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(json::parse(creates[0].json)["name"], "Ann's Room");

    OpenPeer();
    PeerJoin(room);
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 2; }));
    // The second player is appended, so the creator stays first and remains the host.
    EXPECT_EQ(RealtimeMatch::Players()[0]->UserId(), Game::MatchSystem::User().id);
    EXPECT_EQ(RealtimeMatch::Players()[1]->Username(), "Peer");
    EXPECT_TRUE(RealtimeMatch::IsHost());
    EXPECT_EQ(RealtimeMatch::Index(), 0);
    // The peer sees the host first, under its alias only; its own entry carries its own id.
    ASSERT_TRUE(PlayUntil([&] { return PeerInfo().is_object() && PeerInfo()["players"].size() == 2; }));
    const json info = PeerInfo();
    EXPECT_EQ(info["room"], room);
    EXPECT_EQ(info["players"][0]["user"], "ann");
    EXPECT_TRUE(info["players"][0]["distinctId"].is_null());
    EXPECT_EQ(info["players"][1]["user"], "peer-id");
    const json rooms = service->RoomList();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]["count"], 2);
}

TEST_F(RealtimeRoom, AJoinSendsTheIdTrimmedAndUpperCased) {
    // Without a UI manager too, a close leaves the connection closed and the room left.
    Game::UIRequests::CurrentInterface = []() -> std::optional<Game::InterfaceType> { return std::nullopt; };
    // The blanks and the lower case are both on purpose: " abc123 " has to reach the service as
    // "ABC123".
    RealtimeMatch::Join(" abc123 ");
    ASSERT_TRUE(PlayUntil([&] { return Sent(1).size() == 1; }));
    EXPECT_EQ(json::parse(Sent(1)[0].json)["room"], "ABC123");
    // No such room: the service closes normally and the room is left.
    ASSERT_TRUE(PlayUntil([&] { return disconnects == 1; }));
    EXPECT_EQ(RealtimeMatch::Status(), RealtimeMatch::ConnStatus::Closed);
    // Leaving after a normal close is silent: neither the upgrade popup nor the connection popup
    // appears.
    EXPECT_EQ(upgradePopups, 0);
    EXPECT_TRUE(infoPopups.empty());
}

// With no room open, the peer's empty Join opens one. The player's empty Join then finds it and
// takes index 1. When the peer closes, the list shrinks to one and the player moves to index 0,
// which makes it the host.
TEST_F(RealtimeRoom, QuickStartJoinsTheOpenRoomAndAPlayerThatLeavesPassesTheHost) {
    OpenPeer();
    PeerJoin("");
    ASSERT_TRUE(PlayUntil([&] { return PeerInfo().is_object(); }));
    const std::string room = PeerInfo()["room"];
    RealtimeMatch::Join("");
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 2; }));
    EXPECT_EQ(RealtimeMatch::Room(), std::optional<std::string>(room));
    EXPECT_FALSE(RealtimeMatch::IsHost());
    EXPECT_EQ(RealtimeMatch::Index(), 1);
    peer->Close();
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 1; }));
    EXPECT_TRUE(RealtimeMatch::IsHost());
    EXPECT_EQ(RealtimeMatch::Index(), 0);
}

TEST_F(RealtimeRoom, InfoFramesSetTheMatchOnlyWithMapAndTrackAndFindThePlayer) {
    const std::string own = *Game::MatchSystem::User().id;
    // The frames are handed over directly, so this test needs no connection and no peer.
    auto info = [](const json& body) { RealtimeMatchTestAccess::Data(Frame(RealtimeMatch::EventType::Info, body.dump())); };
    // Three entries with the player's own at ownAt; -1 matches no position and gives a list
    // without the player. Going through text turns the dictionary into the JSON type used here.
    auto players = [&](int ownAt) {
        json list = json::array();
        for (int i = 0; i < 3; ++i)
            list.push_back(json::parse((i == ownAt ? Player(own, "Ann") : Player("other" + std::to_string(i), "X"))
                                           ->ToDictionary()
                                           .dump()));
        return list;
    };
    info({{"room", "QWERTY"}, {"map", 3}});
    EXPECT_EQ(RealtimeMatch::Room(), std::optional<std::string>("QWERTY"));
    EXPECT_FALSE(RealtimeMatch::Match()) << "map without track leaves the match as it was";
    info({{"map", 3}, {"track", 1}});
    ASSERT_TRUE(RealtimeMatch::Match());
    EXPECT_EQ(RealtimeMatch::Match()->mode, Game::GameMode::Realtime);
    EXPECT_EQ(RealtimeMatch::Match()->map, 3);
    EXPECT_EQ(RealtimeMatch::Match()->track, 1);
    // Again a map without a track, this time with a match already set: the match keeps map 3
    // rather than taking half of the new values.
    info({{"map", 1}});
    EXPECT_EQ(RealtimeMatch::Match()->map, 3);

    info({{"players", players(0)}});
    EXPECT_TRUE(RealtimeMatch::IsHost());
    EXPECT_EQ(RealtimeMatch::Index(), 0);
    info({{"players", players(2)}});
    EXPECT_FALSE(RealtimeMatch::IsHost());
    EXPECT_EQ(RealtimeMatch::Index(), 2);
    // The list itself is replaced, but with the player missing there is no new index, so the 2
    // from the frame before remains while IsHost stays false.
    info({{"players", players(-1)}});
    EXPECT_FALSE(RealtimeMatch::IsHost());
    EXPECT_EQ(RealtimeMatch::Index(), 2) << "a list without the player leaves the index";
    EXPECT_EQ(RealtimeMatch::Players().size(), 3u);

    // An unreadable entry drops the whole frame; the room stays as it was.
    const int before = changes;
    Engine::Testing::LogCapture log;
    json broken = players(0);
    broken[1] = "nonsense";
    info({{"room", "ZZZZZZ"}, {"players", broken}});
    EXPECT_EQ(changes, before);
    EXPECT_EQ(RealtimeMatch::Room(), std::optional<std::string>("QWERTY"));
    EXPECT_EQ(RealtimeMatch::Players().size(), 3u);
    bool logged = false;
    for (const auto& line : log.Logs())
        logged = logged || line.find("RealtimeMatch: dropped") != std::string::npos;
    EXPECT_TRUE(logged);
    // Outside the menu an Info is not applied.
    RaceNow::Set(Game::GameState::Gameplay, Game::GameMode::Realtime);
    info({{"room", "ZZZZZZ"}});
    EXPECT_EQ(RealtimeMatch::Room(), std::optional<std::string>("QWERTY"));
}

TEST_F(RealtimeRoom, TheHostsRaceOnARandomMapSendsAnOfferAndStartsThatTrack) {
    // A copy of the active configuration with one map of three Realtime tracks. It is installed
    // before the room is made, so a random choice can only give map 7 with track 0, 1 or 2.
    auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
    Game::Map map;
    map.id = 7;
    map.enabled = true;
    map.modes = {Game::GameMode::Realtime};
    map.tracks = {Game::Track{0, 1, {}}, Game::Track{1, 1, {}}, Game::Track{2, 1, {}}};
    config->maps = {map};
    Game::DefaultGameConfiguration::SetActive(config);
    // Makes the map manager take its maps from the new configuration; the three matches checked
    // next are one for each track.
    Game::MapManager::Reset();
    ASSERT_EQ(RealtimeMatch::Matches().size(), 3u);

    RoomOfTwo();
    ASSERT_TRUE(RealtimeMatch::Match());
    EXPECT_EQ(RealtimeMatch::Match()->map, -1) << "a new room races a random map";
    RealtimeMatch::Race();
    // No frames are played between Race and this check: the host starts in the call itself and
    // doesn't wait for an answer from the service.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].mode, static_cast<int>(Game::GameMode::Realtime));
    EXPECT_EQ(started[0].map, 7);
    ASSERT_TRUE(PlayUntil([&] { return Sent(3).size() == 1; }));
    const json race = json::parse(Sent(3)[0].json);
    EXPECT_EQ(race["map"], 7);
    // The track is random, so it is compared with the one started. The draw has to happen once, or
    // host and peer would race on different tracks.
    EXPECT_EQ(race["track"], started[0].track);
    // The peer got it; the host's own Race never comes back.
    ASSERT_TRUE(PlayUntil([&] {
        for (const auto& frame : peerFrames)
            if (frame[0] == 3) return true;
        return false;
    }));
    EXPECT_EQ(ghostCars.size(), 1u) << "ghost car 0 shows the peer";
    // The race has begun, but the peer has not reported ready.
    EXPECT_FALSE(RealtimeMatch::ReadyToStart());
}

// Four frames take the conditions in turn: wrong screen, running race, no track, and last a good
// one. The last shows that the hook does fire once the conditions are met, so the empty results
// before it mean something.
TEST_F(RealtimeRoom, ARaceFrameOutsideTheRoomScreenIsIgnored) {
    Game::UIRequests::CurrentInterface = []() -> std::optional<Game::InterfaceType> { return Game::InterfaceType::MainMenu; };
    RealtimeMatchTestAccess::Data(Frame(RealtimeMatch::EventType::Race, R"({"map": 1, "track": 0})"));
    EXPECT_TRUE(started.empty());
    Game::UIRequests::CurrentInterface = []() -> std::optional<Game::InterfaceType> { return Game::InterfaceType::RealtimeRoom; };
    RaceNow::Set(Game::GameState::Gameplay, Game::GameMode::Realtime);
    RealtimeMatchTestAccess::Data(Frame(RealtimeMatch::EventType::Race, R"({"map": 1, "track": 0})"));
    EXPECT_TRUE(started.empty()) << "never over a running race";
    RaceNow::Set(Game::GameState::Menu, Game::GameMode::None);
    RealtimeMatchTestAccess::Data(Frame(RealtimeMatch::EventType::Race, R"({"map": 1})"));
    EXPECT_TRUE(started.empty());
    RealtimeMatchTestAccess::Data(Frame(RealtimeMatch::EventType::Race, R"({"map": 1, "track": 0})"));
    EXPECT_EQ(started.size(), 1u);
}

// Sends bad frames by both ways. Those from the peer pass the service, which replaces a wrong
// index, while those given to Data arrive as written and have to be refused by the client itself.
TEST_F(RealtimeRoom, MalformedAndForgedSyncFramesAreHarmless) {
    RoomOfTwo();
    RealtimeMatchTestAccess::StartRace(1, 0);
    ASSERT_EQ(ghostCars.size(), 1u);
    RaceNow::Set(Game::GameState::Gameplay, Game::GameMode::Realtime);
    Engine::Testing::LogCapture log;
    // Thirty bytes are too few for a Sync. It is sent ahead of the three whole frames on the same
    // socket, and it is the first of the four drops counted below.
    Bytes shortSync(30, 0);
    shortSync[0] = static_cast<std::uint8_t>(RealtimeMatch::EventType::Sync);
    PeerSend(shortSync);
    PeerSend(SyncFrame(7, 1.0f, 10.0f)); // an index naming no one: the service writes the sender's
    PeerSend(SyncFrame(0, 2.0f, 20.0f)); // the player's own index, forged
    PeerSend(SyncFrame(1, 3.0f, 30.0f));
    // The result is kept rather than asserted at once, so that on a timeout the captured log is
    // printed before the test ends.
    const bool received = PlayUntil([] { return RealtimeMatch::SyncsReceived() >= 3; });
    for (const auto& line : log.Logs())
        if (!received) ADD_FAILURE() << line;
    ASSERT_TRUE(received);
    // Each Sync brings a current entry and a prediction, and the next one replaces the old
    // prediction. After x 10, 20 and 30 the list is 10, 20, 30 and then 50, the prediction of the
    // last frame.
    ASSERT_EQ(records[0].size(), 4u) << "three current entries and the newest prediction";
    EXPECT_FLOAT_EQ(records[0][0].position.x, 10.0f);
    EXPECT_FLOAT_EQ(records[0][2].position.x, 30.0f);
    EXPECT_FLOAT_EQ(records[0][3].position.x, 50.0f);
    // Frames that reach the player unstamped are dropped one by one, and the connection stays.
    RealtimeMatchTestAccess::Data(SyncFrame(7, 4.0f, 0.0f));
    RealtimeMatchTestAccess::Data(SyncFrame(0, 4.0f, 0.0f));
    // The index is right here and only the length is wrong, one byte too many. Index 7 names no
    // one and index 0 is the player's own, so with the short frame there are four drops.
    Bytes odd = SyncFrame(1, 4.0f, 0.0f);
    odd.push_back(0);
    RealtimeMatchTestAccess::Data(odd);
    EXPECT_EQ(records[0].size(), 4u);
    int dropped = 0;
    for (const auto& line : log.Logs())
        dropped += line.find("RealtimeMatch: dropped a Sync") != std::string::npos;
    EXPECT_EQ(dropped, 4);
    EXPECT_EQ(RealtimeMatch::Status(), RealtimeMatch::ConnStatus::Connected);

    // A Finish names the sender's time, stamped by the service too.
    Bytes finish(RealtimeMatch::FinishFrameBytes);
    finish[0] = static_cast<std::uint8_t>(RealtimeMatch::EventType::Finish);
    finish[1] = 0;
    const float time = 42.5f;
    std::memcpy(&finish[2], &time, 4);
    PeerSend(finish);
    ASSERT_TRUE(PlayUntil([&] { return ghostTimes.contains(0); }));
    EXPECT_FLOAT_EQ(ghostTimes[0], 42.5f);
}

// Plays the wait in steps of game time: 900 steps of 0.02 make 18 s, and 150 more make 21 s, just
// past the limit. After that the countdown is released without the peer, whose ghost is taken
// away.
TEST_F(RealtimeRoom, APeerThatNeverReportsReadyHoldsTheCountdownTwentySeconds) {
    RoomOfTwo();
    RealtimeMatchTestAccess::StartRace(1, 0);
    RaceNow::Set(Game::GameState::Waiting, Game::GameMode::Realtime);
    int ready = 0;
    // Counts into a local variable, so it has to be removed before the test returns. The checks in
    // between are EXPECTs, which don't leave the test early.
    const Engine::Delegate<void()> counter([&] { ++ready; });
    RealtimeMatch::OnReadyToStart.Add(counter);
    // Tells the client that the track is loaded; from here it reports itself ready and waits for
    // the others.
    Game::RaceFlow::OnGameLoaded.Invoke();
    world->StepFrames(900, 0.02);
    EXPECT_EQ(ready, 0) << "18 s: still waiting";
    EXPECT_FALSE(RealtimeMatch::ReadyToStart());
    world->StepFrames(150, 0.02);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(PlayUntil([&] { return Sent(4).size() == 1; })) << "the player reported ready";
    EXPECT_TRUE(RealtimeMatch::ReadyToStart());
    EXPECT_EQ(cleared, std::vector<int>{0}) << "the peer's ghost car is cleared";
    RealtimeMatch::OnReadyToStart.Remove(counter);
}

TEST_F(RealtimeRoom, ThePeersReadyStartsTheCountdownAtOnce) {
    RoomOfTwo();
    RealtimeMatchTestAccess::StartRace(1, 0);
    RaceNow::Set(Game::GameState::Waiting, Game::GameMode::Realtime);
    Game::RaceFlow::OnGameLoaded.Invoke();
    EXPECT_FALSE(RealtimeMatch::ReadyToStart());
    // The peer names another player: the service puts in the peer's own id as the player knows it.
    const std::string forged = *Game::MatchSystem::User().id;
    // The payload of a Ready is the bare id, not JSON.
    PeerSend(Frame(RealtimeMatch::EventType::Ready, forged));
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::ReadyToStart(); }));
}

TEST_F(RealtimeRoom, AServiceCloseWith1002ShowsTheUpgradePopupAndLeaves) {
    // Starts the service anew with a different argument, which also resets the client through
    // OnServiceStarted. It has to come before Create, so that the connection meets the 1002 close
    // and not a room.
    StartService("999.0");
    RealtimeMatch::Create();
    ASSERT_TRUE(PlayUntil([&] { return disconnects == 1; }));
    EXPECT_EQ(upgradePopups, 1);
    EXPECT_EQ(RealtimeMatch::Status(), RealtimeMatch::ConnStatus::Closed);
}

// Only the player's sockets are dropped; the peer holds the room open meanwhile. The player comes
// back with a Join for that room, not a second Create, and the loss is never reported through
// OnDisconnect.
TEST_F(RealtimeRoom, ALostConnectionReconnectsOnceIntoTheSameRoom) {
    RoomOfTwo();
    const std::string room = *RealtimeMatch::Room();
    service->DropRaceSockets(*Game::MatchSystem::User().id);
    ASSERT_TRUE(PlayUntil([&] { return Sent(1).size() == 2; })) << "the peer's Join and the player's";
    EXPECT_EQ(json::parse(Sent(1)[1].json)["room"], room);
    // The number of players alone proves little, as the list from before the loss may still stand.
    // The status has to be Connected as well.
    ASSERT_TRUE(PlayUntil([] { return RealtimeMatch::Players().size() == 2 &&
                                      RealtimeMatch::Status() == RealtimeMatch::ConnStatus::Connected; }));
    EXPECT_EQ(disconnects, 0);
    EXPECT_EQ(service->Requests("/realtime/race").size(), 3u) << "the player twice, the peer once";
}

TEST_F(RealtimeRoom, AReconnectThatFailsShowsTheConnectionPopupAndLeaves) {
    RoomOfTwo();
    // Has to be set before the drop, or the reconnect could still be let in.
    service->RefuseRaceSockets(true);
    service->DropRaceSockets(*Game::MatchSystem::User().id);
    ASSERT_TRUE(PlayUntil([&] { return disconnects == 1; }));
    EXPECT_EQ(upgradePopups, 0);
    ASSERT_EQ(infoPopups.size(), 1u);
    EXPECT_EQ(infoPopups[0], "CONN_ERROR_TITLE");
    EXPECT_TRUE(RealtimeMatch::Players().empty());
    // The condition never holds, so this simply plays for a second and gives a further attempt
    // time to show. The three requests are the player's first, the peer's and the one refused.
    PlayUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_EQ(service->Requests("/realtime/race").size(), 3u) << "exactly one reconnect";
}

// Needs no service, just the static state, which is reset before and after. One call sends at most
// one Sync: 0.25 s less the period of 0.1 s leaves 0.15 s. The next call adds nothing, yet finds
// 0.15 s, sends again and leaves about 0.05 s.
TEST(RealtimeSync, AQuarterSecondFrameSendsOneSyncAndCarriesTheRest) {
    RealtimeMatch::ResetStaticState();
    RealtimeMatch::AdvanceSync(0.25f);
    EXPECT_EQ(RealtimeMatch::SyncsSent(), 1);
    EXPECT_NEAR(RealtimeMatch::SyncTimer(), 0.15f, 1e-5f);
    RealtimeMatch::AdvanceSync(0.0f);
    EXPECT_EQ(RealtimeMatch::SyncsSent(), 2) << "0.15 s carried over reaches the period";
    RealtimeMatch::ResetStaticState();
}

// ---- prediction ----------------------------------------------------------------------------------

struct PredictCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    Engine::Vector3 velocity;
    Engine::Vector3 angularVelocity; // radians per second
    Engine::Vector3 rotation;        // the entry's angles in degrees
    std::optional<float> wall;       // metres ahead along the car's way
    // The time the prediction should reach ahead: one second, or less if a wall comes first.
    float dt;
    Engine::Vector3 position;
    Engine::Vector3 angles; // as packed and unpacked
};

// Saves the two hooks that give Predict the car's motion and the distance to a wall. The test body
// sets lambdas that refer to its own case, so they have to be gone before other code uses the
// hooks.
class Prediction : public ::testing::TestWithParam<PredictCase> {
protected:
    void SetUp() override {
        saved = RealtimeMatch::PlayerMotion;
        savedCast = RealtimeMatch::CastAhead;
    }
    void TearDown() override {
        RealtimeMatch::PlayerMotion = saved;
        RealtimeMatch::CastAhead = savedCast;
    }
    Game::Hook<std::optional<RealtimeMatch::Motion>()> saved;
    Game::Hook<std::optional<float>(const Engine::Vector3&, const Engine::Vector3&, float)> savedCast;
};

TEST_P(Prediction, PredictsTheCarAheadInDegrees) {
    const PredictCase& c = GetParam();
    RealtimeMatch::PlayerMotion = [&]() -> std::optional<RealtimeMatch::Motion> {
        RealtimeMatch::Motion motion;
        motion.velocity = c.velocity;
        // Deliberately far from the entry's 1, 2, 3. The expected positions start from the entry,
        // so 20 m/s without a wall gives x 21 and not 120.
        motion.position = {100, 5, 50};
        motion.angularVelocity = c.angularVelocity;
        motion.up = {0, 1, 0};
        motion.allGrounded = true;
        return motion;
    };
    // Behaves like a cast of limited length: a wall further away than length is not hit and gives
    // nothing.
    RealtimeMatch::CastAhead = [&](const Engine::Vector3&, const Engine::Vector3&, float length) -> std::optional<float> {
        if (!c.wall || *c.wall > length) return std::nullopt;
        return c.wall;
    };
    const Game::RecordEntry entry(10.0f, 1, 2, 3, c.rotation.x, c.rotation.y, c.rotation.z, true, false);
    const Game::RecordEntry predicted = RealtimeMatch::Predict(entry);
    EXPECT_NEAR(predicted.time, 10.0f + c.dt, 1e-4f);
    EXPECT_NEAR(predicted.position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(predicted.position.y, c.position.y, 1e-3f);
    EXPECT_NEAR(predicted.position.z, c.position.z, 1e-3f);
    EXPECT_TRUE(predicted.handbrake);
    // Packed and unpacked again as for a Sync frame, because an angle out of range would show only
    // there, either in itself or in a neighbouring field.
    const Game::RecordEntry packed = RaceGhost::GetRecordEntry(RaceGhost::CreateEntryData(predicted));
    EXPECT_FLOAT_EQ(packed.rotation.x, c.angles.x);
    EXPECT_FLOAT_EQ(packed.rotation.y, c.angles.y);
    EXPECT_FLOAT_EQ(packed.rotation.z, c.angles.z);
    // Positions are packed to a thousandth, so the comparison is with the rounded value.
    EXPECT_FLOAT_EQ(packed.position.x, std::round(predicted.position.x * 1000) / 1000) << "no field spilt over";
}

// The cases by numbers: a standing car has its wall at 0.5 m but no speed, so the full second
// remains. At 20 m/s a wall 9 m ahead gives 9 / 20 = 0.45 s and x 1 + 9 = 10. A turn of PI / 2
// takes 10 degrees to 100, and 359 + 5 = 364 comes back as 4.
INSTANTIATE_TEST_SUITE_P(
    , Prediction,
    ::testing::Values(
        PredictCase{"Standing", {0, 0, 0}, {0, 0, 0}, {0, 90, 0}, 0.5f, 1.0f, {1, 2, 3}, {0, 90, 0}},
        PredictCase{"WallNineMetresAhead", {20, 0, 0}, {0, 0, 0}, {0, 90, 0}, 9.0f, 0.45f, {10, 2, 3}, {0, 90, 0}},
        PredictCase{"NoWall", {20, 0, 0}, {0, 0, 0}, {0, 90, 0}, std::nullopt, 1.0f, {21, 2, 3}, {0, 90, 0}},
        PredictCase{"TurningAQuarter", {0, 0, 0}, {0, Engine::Mathf::PI / 2, 0}, {0, 10, 0}, std::nullopt, 1.0f,
                    {1, 2, 3}, {0, 100, 0}},
        PredictCase{"WrapsPast360", {0, 0, 0}, {0, 5 * Engine::Mathf::Deg2Rad, 0}, {0, 359, 0}, std::nullopt, 1.0f,
                    {1, 2, 3}, {0, 4, 0}}),
    [](const ::testing::TestParamInfo<PredictCase>& param) { return std::string(param.param.name); });

} // namespace
