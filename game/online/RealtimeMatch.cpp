/*
 * Keeps one player in an online race room over a single socket connection. Room requests connect
 * first and then send frames made of one event byte and a payload; OnData sorts incoming frames by
 * the same byte. State lives in one static record reached through S(), and the race-flow handlers
 * are attached while a connection is held. A remote player enters the list through an Info, gets a
 * ghost car and a ready flag in StartRace, and is then moved by Sync frames and timed by a Finish.
 * After a race that was not cancelled, the player joins the same room again.
 */
#include "game/online/RealtimeMatch.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/core/types/InterfaceType.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/WSConnection.h"
#include "game/track/MapManager.h"
#include "game/track/RaceHooks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>

namespace Game {

// syncPeriod is the number of seconds between two Sync frames, and predictPeriod is how many
// seconds ahead the second sample of a frame looks. With predictPeriod at 0 or less, HandleSync
// appends one sample per frame and takes none back.
ENGINE_REFLECT(RealtimeMatch, "Game.RealtimeMatch", FIELD(syncPeriod), FIELD(predictPeriod), FIELD(ghostSmoothing),
               FIELD(ghostTimeOffset));

namespace {

using Connection = EncryptedClient::WSConnection;
using Bytes = std::vector<std::uint8_t>;

// Players keep the order of the service's list, because Sync and Finish name a player by position
// in it. The two maps are keyed by user id instead and belong to one race: StartRace fills them,
// OnPostGameOver and LeaveRoom empty them.
struct RealtimeState {
    std::optional<std::string> room;
    std::optional<std::string> roomName;
    std::shared_ptr<const Match> match;
    bool isHost = false;
    bool readyToStart = false;
    RealtimeMatch::ConnStatus status = RealtimeMatch::ConnStatus::Closed;
    std::vector<std::shared_ptr<RaceGhost>> players;
    // This player's own position in the list, sent as the first payload byte of Sync and Finish so
    // that receivers know whose frame it is.
    int index = 0;
    float timer = 0.0f;
    std::shared_ptr<Connection> conn;
    std::map<std::string, bool> readyById;
    std::map<std::string, int> carsById; // the ghost car number that shows each remote player
    // Set while the loaded race waits for the others' ready frames. DropUnready does nothing when
    // it is false, so a timeout that fires late removes nobody.
    bool waitingForReady = false;
    // A reconnect after an unexpected close is under way: until the room answers it, a further close
    // leaves the room instead of reconnecting again.
    bool reconnecting = false;
    int syncsSent = 0;
    int syncsReceived = 0;
};

RealtimeState& S() {
    // Built on first use and never replaced as an object: a reset assigns into it, so references
    // held through S() stay valid.
    static RealtimeState state;
    return state;
}

constexpr const char* kReadyWaitRoutine = "RealtimeReadyWait";

// The room's draws come from a stream of their own: the race's shared random numbers stay where they are.
std::mt19937& RealtimeRandom() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

std::string TrimRealtimeText(const std::string& text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto begin = std::find_if(text.begin(), text.end(), notSpace);
    // For text of spaces only, the forward search stops at the end and the backward one at the
    // beginning; the comparison below then gives an empty string instead of a reversed range.
    auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

std::string OwnId() {
    // Empty when the user has no id. A Ready frame sent with it has an empty payload, which
    // HandleReady ignores.
    return MatchSystem::User().id.value_or(std::string());
}

void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
    // Lowest byte first, whatever the machine's own order: 258 is written as 2, 1, 0, 0. Shifting
    // the unsigned form keeps negative values well defined. The caller must leave four bytes from
    // the given position, as nothing is checked here.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The reverse of PutInt32, with the same demand: callers check the payload's length before
    // reading.
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

bool InRace() {
    const GameState state = RaceFlow::CurrentState();
    return state == GameState::Gameplay || state == GameState::RaceEnd;
}

bool RealtimeRace() {
    return RaceFlow::CurrentMode() == GameMode::Realtime;
}

// Every remote player's ready flag is set: the race may count down.
bool AllReady() {
    // An empty map counts as ready, so a race without remote cars, or one whose last unready
    // player was dropped, starts without waiting.
    return std::all_of(S().readyById.begin(), S().readyById.end(), [](const auto& entry) { return entry.second; });
}

} // namespace

// ---- configuration and state ----------------------------------------------------------------------

const RealtimeMatch& RealtimeMatch::Config() {
    return ConfigSection<RealtimeMatch>::Active();
}

const std::vector<Match>& RealtimeMatch::Matches() {
    return MapManager::GetMatches(GameMode::Realtime);
}

const std::optional<std::string>& RealtimeMatch::Room() { return S().room; }
const std::optional<std::string>& RealtimeMatch::RoomName() { return S().roomName; }
const std::shared_ptr<const Match>& RealtimeMatch::Match() { return S().match; }
bool RealtimeMatch::IsHost() { return S().isHost; }
bool RealtimeMatch::ReadyToStart() { return S().readyToStart; }
RealtimeMatch::ConnStatus RealtimeMatch::Status() { return S().status; }
const std::vector<std::shared_ptr<RaceGhost>>& RealtimeMatch::Players() { return S().players; }
int RealtimeMatch::Index() { return S().index; }
int RealtimeMatch::SyncsSent() { return S().syncsSent; }
int RealtimeMatch::SyncsReceived() { return S().syncsReceived; }
float RealtimeMatch::SyncTimer() { return S().timer; }

void RealtimeMatch::SetReadyToStart(bool ready) {
    // Listeners hear only the change from not ready to ready; setting true twice raises the event
    // once. CheckAllReady does not go through here and raises it on each successful check.
    const bool raise = ready && !S().readyToStart;
    S().readyToStart = ready;
    if (raise) OnReadyToStart.Invoke();
}

void RealtimeMatch::Log(const std::string& message) {
    Engine::Debug::Log("RealtimeMatch: " + message);
}

void RealtimeMatch::ResetStaticState() {
    RealtimeState& s = S();
    if (s.conn) {
        // Detached before closing, so that this close cannot reach OnClose, which would leave the
        // room or begin a reconnect while the state is being reset.
        Subscribe(false);
        auto conn = std::move(s.conn);
        conn->Close();
    }
    s = RealtimeState{};
}

// ---- the connection -------------------------------------------------------------------------------

void RealtimeMatch::Connect(std::function<void()> onSuccess, std::function<void()> onError) {
    RealtimeState& s = S();
    // A request made while another is opening the connection ends here, and neither of its
    // callbacks is called.
    if (s.status == ConnStatus::Connecting) return;
    if (s.status == ConnStatus::Connected) {
        if (onSuccess) onSuccess();
        return;
    }
    // Set before the request goes out, so that a second call made before the answer is stopped by
    // the check above.
    s.status = ConnStatus::Connecting;
    MatchClient::ConnectToRaceServer(
        [onSuccess](std::shared_ptr<Connection> connection) {
            // The connection must be stored before the success callback runs: callbacks such as
            // SendJoin send at once, and SendEvent drops frames while no connection is held.
            OnConnected(std::move(connection));
            if (onSuccess) onSuccess();
        },
        [onError](const RequestError& error) {
            S().status = ConnStatus::Closed;
            MatchSystem::HandleRequestError(error);
            if (onError) onError();
        });
}

void RealtimeMatch::OnConnected(std::shared_ptr<Connection> connection) {
    RealtimeState& s = S();
    if (s.conn) {
        // The old connection is detached while it is still the stored one. Otherwise its close
        // could arrive at OnClose and be taken for the close of the new connection.
        Subscribe(false);
        s.conn->Close();
    }
    s.conn = std::move(connection);
    s.status = ConnStatus::Connected;
    Subscribe(true);
}

void RealtimeMatch::Subscribe(bool on) {
    // The connection's own events are attached or detached only while it is stored in the state.
    // Callers therefore store a new connection before subscribing, and unsubscribe before moving
    // the old one out.
    RealtimeState& s = S();
    const Engine::Delegate<void()> loaded(&RealtimeMatch::OnGameLoaded), update(&RealtimeMatch::OnGameUpdate),
        postGameOver(&RealtimeMatch::OnPostGameOver), raceEnd(&RealtimeMatch::OnRaceEnd), quit(&RealtimeMatch::OnAppQuit),
        close(&RealtimeMatch::OnClose);
    const Engine::Delegate<void(const std::vector<std::uint8_t>&)> data(&RealtimeMatch::OnData);
    const Engine::Delegate<void(const std::string&)> error(&RealtimeMatch::OnError);
    if (on) {
        RaceFlow::OnGameLoaded.Add(loaded);
        RaceFlow::OnGameUpdate.Add(update);
        RaceFlow::OnPostGameOver.Add(postGameOver);
        RaceFlow::OnRaceEnd.Add(raceEnd);
        RaceFlow::OnAppQuit.Add(quit);
        if (s.conn) {
            s.conn->OnData.Add(data);
            s.conn->OnClose.Add(close);
            s.conn->OnError.Add(error);
        }
        return;
    }
    RaceFlow::OnGameLoaded.Remove(loaded);
    RaceFlow::OnGameUpdate.Remove(update);
    RaceFlow::OnPostGameOver.Remove(postGameOver);
    RaceFlow::OnRaceEnd.Remove(raceEnd);
    RaceFlow::OnAppQuit.Remove(quit);
    if (s.conn) {
        s.conn->OnData.Remove(data);
        s.conn->OnClose.Remove(close);
        s.conn->OnError.Remove(error);
    }
}

void RealtimeMatch::Disconnect() {
    // Only asks for the close. The handlers stay attached, so clearing the room is left to
    // OnClose.
    if (S().conn) S().conn->Close();
}

void RealtimeMatch::OnError(const std::string& message) {
    // The close that follows is handled by OnClose.
    Log("connection error: " + message);
}

void RealtimeMatch::OnClose() {
    RealtimeState& s = S();
    if (!s.conn) {
        LeaveRoom();
        return;
    }
    // Status and queue length are read first, because the stored pointer is moved away below.
    const std::optional<int> status = s.conn->CloseStatus();
    if (const std::size_t queued = s.conn->Queued(); queued > 0) {
        std::string line = std::to_string(queued);
        line += " queued frames were not sent before the close";
        Log(line);
    }
    Subscribe(false);
    // Kept until this handler returns: the connection is raising it.
    const std::shared_ptr<Connection> closing = std::move(s.conn);
    // Must precede the reconnect: with the status still Connected, Connect would call ReJoin at
    // once without opening anything.
    s.status = ConnStatus::Closed;
    if (status && *status == 1002) {
        Log("closed by the service: the game must be updated");
        MatchSystem::HandleRequestError({{}, 401});
        LeaveRoom();
        return;
    }
    if (status && *status == 1000) {
        Log("the connection closed normally");
        LeaveRoom();
        return;
    }
    // An unexpected close: one reconnect into the same room; its failure shows the error and leaves.
    if (s.reconnecting) {
        // Cleared on giving up, so that a later session again has its one reconnect.
        s.reconnecting = false;
        Log("connection lost again before the room answered");
        MatchSystem::HandleRequestError({"The race connection was lost", 0});
        LeaveRoom();
        return;
    }
    // From here until HandleInfo receives a player list, another unexpected close ends in
    // LeaveRoom. A close without any status also counts as unexpected and comes this way.
    s.reconnecting = true;
    std::string line = "connection lost";
    if (status) {
        line += " (";
        line += std::to_string(*status);
        line += ")";
    }
    line += "; reconnecting";
    Log(line);
    Connect(&RealtimeMatch::ReJoin, [] {
        S().reconnecting = false;
        LeaveRoom();
    });
}

void RealtimeMatch::LeaveRoom() {
    RealtimeState& s = S();
    // The room id, its name and the chosen match are kept. The ghost cars are cleared before their
    // map, since the map holds the only record of their numbers, and listeners are told last so
    // that they find the lists already empty.
    s.players.clear();
    for (const auto& [id, car] : s.carsById)
        ClearGhost(car);
    s.carsById.clear();
    s.readyById.clear();
    OnDisconnect.Invoke();
}

// ---- sending ---------------------------------------------------------------------------------------

void RealtimeMatch::SendEvent(EventType type, const nlohmann::ordered_json& data) {
    // The replace handler puts a substitute character in place of invalid UTF-8, for example in a
    // user name; the library's default would throw here.
    const std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    SendEvent(type, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void RealtimeMatch::SendEvent(EventType type, std::span<const std::uint8_t> bytes) {
    RealtimeState& s = S();
    // Without a connection the frame is dropped silently, not kept for later.
    if (!s.conn) return;
    // One byte longer than the payload, for the event type in front: a Ready with a two-letter id
    // makes a frame of three bytes.
    Bytes frame(bytes.size() + 1);
    frame[0] = static_cast<std::uint8_t>(type);
    if (!bytes.empty()) std::memcpy(frame.data() + 1, bytes.data(), bytes.size());
    s.conn->Send(std::move(frame));
}

nlohmann::ordered_json RealtimeMatch::PlayerJson() {
    const std::shared_ptr<RaceGhost> player = RaceGhost::FromCurrentPlayer();
    return player ? player->ToDictionary() : nlohmann::ordered_json::object();
}

void RealtimeMatch::Create() {
    Connect(
        [] {
            nlohmann::ordered_json body = nlohmann::ordered_json::object();
            body["name"] = MatchSystem::User().username + "'s Room";
            body["player"] = PlayerJson();
            SendEvent(EventType::Create, body);
        },
        nullptr);
}

void RealtimeMatch::SendJoin(const std::string& room) {
    // Typed room ids are accepted with stray spaces and in either case: " ab1 " is sent as "AB1".
    std::string id = TrimRealtimeText(room);
    for (char& c : id)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["room"] = id;
    body["name"] = MatchSystem::User().username + "'s Room";
    body["player"] = PlayerJson();
    SendEvent(EventType::Join, body);
}

void RealtimeMatch::Join(const std::string& room) {
    // The room id is captured by value, because the callback may run after this call has returned
    // and its argument is gone.
    Connect([room] { SendJoin(room); }, nullptr);
}

void RealtimeMatch::ReJoin() {
    // Serves both the reconnect and the return after a race. In the second case the connection is
    // normally still open, so Connect goes straight to sending the Join.
    Join(S().room.value_or(std::string()));
}

void RealtimeMatch::Info(const std::string& name, const Game::Match& match) {
    RealtimeState& s = S();
    s.roomName = TrimRealtimeText(name);
    s.match = std::make_shared<const Game::Match>(match);
    OnRoomChange.Invoke();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["name"] = *s.roomName;
    body["map"] = match.map;
    body["track"] = match.track;
    SendEvent(EventType::Info, body);
}

void RealtimeMatch::Race() {
    std::shared_ptr<const Game::Match> match = S().match;
    if (!match) {
        Log("the room has no match to race");
        return;
    }
    // A negative map stands for a random choice. It is resolved here, before sending, so that the
    // others receive the same concrete map and track that this device starts.
    if (match->map < 0) {
        const std::vector<Game::Match>& offers = Matches();
        if (offers.empty()) {
            Log("there is no realtime offer to race");
            return;
        }
        // Both ends of the range are included, hence size minus one; the check for an empty list
        // keeps that from wrapping around.
        std::uniform_int_distribution<std::size_t> pick(0, offers.size() - 1);
        match = std::make_shared<const Game::Match>(offers[pick(RealtimeRandom())]);
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["map"] = match->map;
    body["track"] = match->track;
    SendEvent(EventType::Race, body);
    StartRace(std::move(match));
}

void RealtimeMatch::Ready() {
    const std::string id = OwnId();
    SendEvent(EventType::Ready, std::span(reinterpret_cast<const std::uint8_t*>(id.data()), id.size()));
}

void RealtimeMatch::Sync() {
    RealtimeState& s = S();
    const RecordEntry entry = CurrentEntry();
    const RecordEntry predicted = Predict(entry);
    // Layout after the event byte: the player's index at 0, the five integers of the current
    // sample at 1 to 20, and the five of the predicted one at 21 to 40. HandleSync finds the
    // second half by dividing the length, so both sides must change together.
    Bytes payload(SyncFrameBytes - 1);
    payload[0] = static_cast<std::uint8_t>(s.index);
    const auto current = RaceGhost::CreateEntryData(entry);
    const auto ahead = RaceGhost::CreateEntryData(predicted);
    for (std::size_t i = 0; i < current.size(); ++i) {
        PutInt32(payload, 1 + 4 * i, current[i]);
        PutInt32(payload, 21 + 4 * i, ahead[i]);
    }
    SendEvent(EventType::Sync, std::span<const std::uint8_t>(payload));
    ++s.syncsSent;
}

void RealtimeMatch::Finish() {
    // The race clock as the race ended (this runs before the clock keeps its last time).
    const float time = RaceHooks::CurrentTime();
    Bytes payload(FinishFrameBytes - 1);
    payload[0] = static_cast<std::uint8_t>(S().index);
    // The float's bits are sent as they are instead of in thousandths, so the receiver rebuilds
    // exactly the same value.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &time, sizeof bits);
    PutInt32(payload, 1, static_cast<std::int32_t>(bits));
    SendEvent(EventType::Finish, std::span<const std::uint8_t>(payload));
}

void RealtimeMatch::AdvanceSync(float deltaTime) {
    RealtimeState& s = S();
    s.timer += deltaTime;
    const float period = Config().syncPeriod;
    if (s.timer >= period) {
        // The excess is carried over instead of being reset, which keeps the average rate steady.
        // With a period of 0.1, a timer of 0.12 sends once and goes on from 0.02. At most one
        // frame is sent per update, even after a long one.
        s.timer -= period;
        Sync();
    }
}

// ---- prediction ------------------------------------------------------------------------------------

RecordEntry RealtimeMatch::Predict(const RecordEntry& entry) {
    const float period = Config().predictPeriod;
    RecordEntry predicted = entry;
    const std::optional<Motion> motion = PlayerMotion();
    // Without motion data only the time moves ahead; position and rotation repeat the current
    // sample.
    if (!motion) {
        predicted.time = entry.time + period;
        return predicted;
    }
    const Engine::Vector3 v = motion->velocity;
    const Engine::Vector3 u = motion->up;
    Engine::Vector3 d = v;
    const float upLength = u.sqrMagnitude();
    // On the ground, the part of the velocity along the car's up axis is removed so that the cast
    // runs along the surface: velocity (10, 2, 0) with up (0, 1, 0) gives (10, 0, 0). Dividing by
    // the squared length allows an up vector that is not of unit length, and the Epsilon test
    // avoids dividing by zero.
    if (motion->allGrounded && upLength >= Engine::Mathf::Epsilon) d = v - u * (Engine::Vector3::Dot(v, u) / upLength);
    const float speed = v.magnitude();
    float dt = period;
    // Short moves, up to 2 units, are not tested for obstacles. For a period of 0.5 at speed 20
    // the reach is 8; a hit at 5 shortens the step to 5 / 20 = 0.25 seconds. A positive reach also
    // means the speed is not zero when it divides.
    const float reach = period * speed - 2.0f;
    if (reach > 0.0f && d.sqrMagnitude() > 0.0f)
        if (const std::optional<float> hit = CastAhead(motion->position + u, d.normalized(), reach))
            dt = *hit / speed;
    // The shortened step applies to time, position and rotation alike, so the predicted sample
    // describes one moment.
    predicted.time = entry.time + dt;
    predicted.position = entry.position + v * dt;
    // The physics reports radians per second; the entry holds degrees, kept in 0..360 so that each
    // fits its nine bits.
    const Engine::Vector3 turned = motion->angularVelocity * (dt * Engine::Mathf::Rad2Deg);
    predicted.rotation = {Engine::Mathf::Repeat(entry.rotation.x + turned.x, 360.0f),
                          Engine::Mathf::Repeat(entry.rotation.y + turned.y, 360.0f),
                          Engine::Mathf::Repeat(entry.rotation.z + turned.z, 360.0f)};
    return predicted;
}

// ---- receiving -------------------------------------------------------------------------------------

void RealtimeMatch::OnData(const std::vector<std::uint8_t>& data) {
    // An empty frame has no type byte, and taking the rest of it would be out of range.
    if (data.empty()) return;
    const std::span<const std::uint8_t> payload = std::span(data).subspan(1);
    switch (static_cast<EventType>(data[0])) {
    case EventType::Info: HandleInfo(payload); break;
    case EventType::Race: HandleRace(payload); break;
    case EventType::Ready: HandleReady(payload); break;
    case EventType::Sync: HandleSync(payload); break;
    case EventType::Finish: HandleFinish(payload); break;
    default: break;
    }
}

namespace {
nlohmann::json ParseRealtimeObject(std::span<const std::uint8_t> payload) {
    // With exceptions turned off, malformed text gives a discarded value. It fails the object test
    // like a list or a number does, so callers need only one check.
    nlohmann::json value = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    return value.is_object() ? value : nlohmann::json();
}
} // namespace

void RealtimeMatch::HandleInfo(std::span<const std::uint8_t> payload) {
    if (RaceFlow::CurrentState() != GameState::Menu) return;
    const nlohmann::json info = ParseRealtimeObject(payload);
    if (!info.is_object()) return;
    // The players first: a list with an unreadable entry leaves the room as it was.
    std::vector<std::shared_ptr<RaceGhost>> players;
    const bool hasPlayers = info.contains("players") && info["players"].is_array();
    if (hasPlayers) {
        for (const auto& element : info["players"]) {
            std::shared_ptr<RaceGhost> player = RaceGhost::Parse(element);
            if (!player) {
                Log("dropped an Info whose players hold an unreadable entry");
                return;
            }
            players.push_back(std::move(player));
        }
    }
    RealtimeState& s = S();
    // Each member is optional, and one that is absent or of another type leaves the stored value
    // alone; map and track are taken only as a pair.
    if (info.contains("room") && info["room"].is_string()) s.room = info["room"].get<std::string>();
    if (info.contains("name") && info["name"].is_string()) s.roomName = info["name"].get<std::string>();
    if (info.contains("map") && info.contains("track") && info["map"].is_number_integer() &&
        info["track"].is_number_integer()) {
        auto match = std::make_shared<Game::Match>();
        match->mode = GameMode::Realtime;
        match->map = info["map"].get<int>();
        match->track = info["track"].get<int>();
        s.match = std::move(match);
    }
    if (hasPlayers) {
        // A player list is the room's answer to a join, so the next unexpected close may reconnect
        // again.
        s.reconnecting = false;
        s.players.clear();
        s.isHost = false;
        const std::string own = OwnId();
        for (std::size_t i = 0; i < players.size(); ++i) {
            const std::optional<std::string>& id = players[i]->UserId();
            if (!id || id->empty()) {
                s.players.clear();
                return;
            }
            if (*id == own) {
                s.index = static_cast<int>(i);
                // The first player in the list is the host. The flag was cleared above, so it also
                // falls when another player has moved to the front.
                s.isHost = i == 0;
            }
            s.players.push_back(players[i]);
        }
    }
    OnRoomChange.Invoke();
}

void RealtimeMatch::HandleRace(std::span<const std::uint8_t> payload) {
    // A race starts from the room screen only: never over a running race or another screen.
    if (RaceFlow::CurrentState() != GameState::Menu ||
        UIRequests::CurrentInterface() != std::optional<InterfaceType>(InterfaceType::RealtimeRoom)) {
        Log("ignored a Race frame outside the room screen");
        return;
    }
    const nlohmann::json race = ParseRealtimeObject(payload);
    if (!race.is_object() || !race.contains("map") || !race.contains("track") || !race["map"].is_number_integer() ||
        !race["track"].is_number_integer())
        return;
    auto match = std::make_shared<Game::Match>();
    match->mode = GameMode::Realtime;
    match->map = race["map"].get<int>();
    match->track = race["track"].get<int>();
    StartRace(std::move(match));
}

void RealtimeMatch::StartRace(std::shared_ptr<const Game::Match> match) {
    RealtimeState& s = S();
    const std::string own = OwnId();
    // Numbering goes on after the cars already shown. It advances only when a ghost was set up, so
    // a refused player leaves no gap: if the first remote player fails, the next one gets the same
    // number.
    int car = static_cast<int>(s.carsById.size());
    const RealtimeMatch& config = Config();
    for (const auto& player : s.players) {
        const std::string id = player->UserId().value_or(std::string());
        if (id.empty() || id == own || s.carsById.contains(id)) continue;
        // A copy: the room's entry keeps its own time.
        if (!SetRealtimeGhost(car, player->Clone(), config.ghostSmoothing, config.ghostTimeOffset)) continue;
        s.carsById[id] = car++;
        // Entered as not ready, which makes AllReady wait for this player's Ready frame or for the
        // timeout.
        SetReady(id, false);
    }
    s.readyToStart = false;
    s.timer = 0.0f;
    MatchSystem::StartMatch(std::move(match), {}, false);
}

void RealtimeMatch::SetReady(const std::string& id, bool ready) {
    S().readyById[id] = ready;
}

Engine::Routine RealtimeMatch::WaitForReady() {
    co_yield Engine::Wait::SecondsRealtime(ReadyTimeoutSeconds);
    DropUnready();
}

void RealtimeMatch::DropUnready() {
    RealtimeState& s = S();
    // The wait may have ended, with everyone ready or the race over, before the timeout fires.
    if (!s.waitingForReady) return;
    for (auto it = s.readyById.begin(); it != s.readyById.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        std::string line = "dropped player ";
        line += it->first;
        line += " from the race: not ready in time";
        Log(line);
        // The car goes together with the flag. Later Sync frames from this player then find no
        // ghost car and are dropped.
        if (auto car = s.carsById.find(it->first); car != s.carsById.end()) {
            ClearGhost(car->second);
            s.carsById.erase(car);
        }
        it = s.readyById.erase(it);
    }
    // Only ready players are left by now, so this check succeeds and the race can start.
    CheckAllReady();
}

void RealtimeMatch::CheckAllReady() {
    RealtimeState& s = S();
    if (!AllReady()) return;
    // The first Sync after the start comes a full period later, whatever time had built up during
    // the wait.
    s.timer = 0.0f;
    if (s.waitingForReady) {
        s.waitingForReady = false;
        if (Engine::Component* host = RaceFlow::RoutineHost()) host->StopRoutine(kReadyWaitRoutine);
    }
    s.readyToStart = true;
    OnReadyToStart.Invoke();
}

void RealtimeMatch::HandleReady(std::span<const std::uint8_t> payload) {
    // The payload is the bare id, as Ready sends it, not JSON.
    const std::string id(payload.begin(), payload.end());
    if (id.empty()) return;
    SetReady(id, true);
    CheckAllReady();
}

void RealtimeMatch::HandleSync(std::span<const std::uint8_t> payload) {
    if (!InRace()) return;
    RealtimeState& s = S();
    // A payload is one index byte and two equal halves of four-byte integers, so the length less
    // one must divide by 8. For 41 bytes, 40 remain: five integers in each half.
    if (payload.size() < SyncFrameBytes - 1 || (payload.size() - 1) % 8 != 0) {
        std::string line = "dropped a Sync of ";
        line += std::to_string(payload.size() + 1);
        line += " bytes";
        Log(line);
        return;
    }
    const std::size_t index = payload[0];
    // Our own index is refused too, since the local car is not shown by a ghost.
    if (index >= s.players.size() || static_cast<int>(index) == s.index) {
        std::string line = "dropped a Sync for player ";
        line += std::to_string(index);
        line += ": not another player of the room";
        Log(line);
        return;
    }
    const std::string id = s.players[index]->UserId().value_or(std::string());
    const auto car = s.carsById.find(id);
    std::vector<RecordEntry>* records = car == s.carsById.end() ? nullptr : GhostRecords(car->second);
    if (!records) {
        std::string line = "dropped a Sync for player ";
        line += std::to_string(index);
        line += ": no ghost car shows it";
        Log(line);
        return;
    }
    const std::size_t half = (payload.size() - 1) / 2;
    const std::size_t count = half / 4;
    std::vector<int> current(count), predicted(count);
    for (std::size_t i = 0; i < count; ++i) {
        current[i] = GetInt32(payload, 1 + 4 * i);
        predicted[i] = GetInt32(payload, 1 + half + 4 * i);
    }
    // The last stored sample is the previous frame's guess, so it is replaced by the measured one
    // before the new guess is added: a1, p1 followed by a frame with a2, p2 becomes a1, a2, p2.
    // The ghost thus always has a sample ahead to move towards, while its past holds measured
    // ones.
    if (Config().predictPeriod > 0.0f) {
        if (!records->empty()) records->pop_back();
        records->push_back(RaceGhost::GetRecordEntry(current));
    }
    records->push_back(RaceGhost::GetRecordEntry(predicted));
    ++s.syncsReceived;
}

void RealtimeMatch::HandleFinish(std::span<const std::uint8_t> payload) {
    RealtimeState& s = S();
    if (payload.size() < FinishFrameBytes - 1) {
        std::string line = "dropped a Finish of ";
        line += std::to_string(payload.size() + 1);
        line += " bytes";
        Log(line);
        return;
    }
    const std::size_t index = payload[0];
    if (index >= s.players.size()) {
        std::string line = "dropped a Finish for player ";
        line += std::to_string(index);
        line += ": no such player";
        Log(line);
        return;
    }
    const auto bits = static_cast<std::uint32_t>(GetInt32(payload, 1));
    float time = 0.0f;
    std::memcpy(&time, &bits, sizeof time);
    const std::string id = s.players[index]->UserId().value_or(std::string());
    const auto car = s.carsById.find(id);
    // Covers players dropped for not being ready, and our own index, for which StartRace makes no
    // car.
    if (car == s.carsById.end()) return;
    std::string line = "player ";
    line += s.players[index]->Username();
    line += " finished in ";
    line += std::to_string(time);
    line += " s";
    Log(line);
    SetGhostTime(car->second, time);
    SetPlayerTime(id, time);
}

// ---- the race hooks --------------------------------------------------------------------------------

void RealtimeMatch::OnGameLoaded() {
    // The handlers stay attached as long as the connection is held, which can include races of
    // other modes; the race handlers below make the same test.
    if (!RealtimeRace()) return;
    Ready();
    RealtimeState& s = S();
    // The others may have reported ready while this device was still loading, and then no wait is
    // started.
    if (AllReady()) {
        CheckAllReady();
        return;
    }
    // Players that never report ready must not hold the others: after the wait they leave the race.
    s.waitingForReady = true;
    if (Engine::Component* host = RaceFlow::RoutineHost()) host->StartRoutine(kReadyWaitRoutine, WaitForReady());
}

void RealtimeMatch::OnGameUpdate() {
    if (!RealtimeRace()) return;
    AdvanceSync(Engine::Time::deltaTime());
}

void RealtimeMatch::OnRaceEnd() {
    // A cancelled race sends no Finish; OnPostGameOver closes the connection instead.
    if (!RealtimeRace() || RaceFlow::GameCanceled()) return;
    Finish();
}

void RealtimeMatch::OnPostGameOver() {
    if (!RealtimeRace()) return;
    RealtimeState& s = S();
    s.waitingForReady = false;
    if (RaceFlow::GameCanceled()) {
        Disconnect();
        return;
    }
    // Ids left here would make the next StartRace skip those players as already shown and number
    // new cars after them.
    s.carsById.clear();
    s.readyById.clear();
    ReJoin();
}

void RealtimeMatch::OnAppQuit() {
    Disconnect();
}

} // namespace Game
