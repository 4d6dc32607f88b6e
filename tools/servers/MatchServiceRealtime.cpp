// The match service's realtime rooms: the race socket "/realtime/race", whose frames are relayed to the
// other players of the sender's room, and the room list of "/realtime/rooms". Rooms live in memory.
#include "tools/servers/MatchService.h"
#include "tools/servers/MatchServiceStore.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <random>
#include <sstream>
#include <stdexcept>

#include <sqlite3.h>

namespace Servers {

using namespace MatchStore;

namespace {

// Frame types, the first byte of every frame.
enum RaceFrameType : int { kCreate = 0, kJoin = 1, kInfo = 2, kRace = 3, kReady = 4, kSync = 5, kFinish = 6 };

// Brings a typed room code into the form of the stored ids, so " abcd " finds room ABCD. The
// unsigned char steps matter because isspace and toupper are undefined for negative values.
std::string TrimmedUpper(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Anything but a string gives an empty name. The cut at 64 counts bytes, not characters.
std::string TrimmedName(const nlohmann::json& value) {
    if (!value.is_string()) return {};
    std::string text = value.get<std::string>();
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text.substr(0, 64);
}

// Dotted versions compared number by number; a missing part counts as 0.
bool VersionBelow(const std::string& version, const std::string& minimum) {
    std::istringstream left(version), right(minimum);
    // An exhausted side leaves its part empty, which strtol reads as 0. So 1.9 is below 1.10,
    // since 9 is less than 10, while 1.2 and 1.2.0 are equal and neither is below the other.
    while (left.good() || right.good()) {
        std::string x, y;
        std::getline(left, x, '.');
        std::getline(right, y, '.');
        const long vx = std::strtol(x.c_str(), nullptr, 10), vy = std::strtol(y.c_str(), nullptr, 10);
        if (vx != vy) return vx < vy;
    }
    return false;
}

// Skips the type byte, so the frame must not be empty; ServeRace sees to that. Broken JSON and
// values that are no object both come back as null, which leaves callers one case to test.
nlohmann::json ParseObject(const std::string& frame) {
    nlohmann::json value = nlohmann::json::parse(frame.begin() + 1, frame.end(), nullptr, false);
    return value.is_object() ? value : nlohmann::json();
}

} // namespace

// One connected player. Other threads never touch its socket: under the realtime mutex they fill
// the outbox or set closeCode or drop, and the player's own loop in ServeRace acts on them.
struct MatchService::RaceMember {
    std::uint64_t number = 0;
    std::string userId; // as the player sent it
    std::string alias;  // as the other players know it
    nlohmann::json player;
    std::string room; // empty: in no room
    std::deque<std::string> outbox;
    std::optional<std::uint16_t> closeCode;
    std::string closeReason;
    // Ends the connection without a close code, and wins over closeCode when both are set.
    bool drop = false;
};

// The state shared by all race sockets. The mutex guards all of it; the methods below take no lock
// and expect the caller to hold it.
struct MatchService::Realtime {
    struct Room {
        std::string id;
        std::string name;
        // Stays -1 until the host has chosen a map.
        int map = -1;
        int track = 0;
        std::vector<std::shared_ptr<RaceMember>> members; // the host first
    };

    std::mutex mutex;
    // Notified when a member is removed; StopRealtime waits on it.
    std::condition_variable left;
    std::map<std::string, Room> rooms;
    // Every connected player, including those who are in no room.
    std::vector<std::shared_ptr<RaceMember>> members;
    std::vector<RaceFrame> frames;
    std::uint64_t nextMember = 1;
    bool refuse = false;
    std::mt19937 random{std::random_device{}()};

    // Draws random letters until the id is not in use, so the caller must add the room under the
    // same lock.
    std::string NewRoomId() {
        std::uniform_int_distribution<int> letter(0, 25);
        for (;;) {
            std::string id;
            for (std::size_t i = 0; i < RoomIdLength; ++i)
                id += static_cast<char>('A' + letter(random));
            if (!rooms.contains(id)) return id;
        }
    }

    // The player JSON as `receiver` reads it: another player's entry names its user by the alias only.
    static nlohmann::json PlayerFor(const RaceMember& entry, const RaceMember& receiver) {
        nlohmann::json player = entry.player;
        if (&entry != &receiver) {
            player["user"] = entry.alias;
            player["distinctId"] = nullptr;
        }
        return player;
    }

    // Queues the room's Info for each of its players.
    void SendInfo(const Room& room) {
        // The message is built anew for each receiver, because PlayerFor shows a player its own
        // user id but only the aliases of the others.
        for (const auto& receiver : room.members) {
            nlohmann::json players = nlohmann::json::array();
            for (const auto& entry : room.members)
                players.push_back(PlayerFor(*entry, *receiver));
            const nlohmann::json info = {{"room", room.id},       {"name", room.name},
                                         {"map", room.map},       {"track", room.track},
                                         {"players", std::move(players)}};
            receiver->outbox.push_back(std::string(1, static_cast<char>(kInfo)) + info.dump());
        }
    }

    // Takes the member out of its room: the next player becomes host, an empty room goes.
    void Leave(RaceMember& member) {
        if (member.room.empty()) return;
        // The room has to be found before the member's room id is cleared. The early return above
        // makes leaving twice harmless.
        auto found = rooms.find(member.room);
        member.room.clear();
        if (found == rooms.end()) return;
        auto& list = found->second.members;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &member; }),
                   list.end());
        if (list.empty())
            rooms.erase(found);
        else
            SendInfo(found->second);
    }

    // Expects the member to have left its former room. The Info goes out after the member is
    // added, so the newcomer gets it as well.
    void Enter(const std::shared_ptr<RaceMember>& member, Room& room) {
        member->room = room.id;
        room.members.push_back(member);
        SendInfo(room);
    }

    // The pointer stays good until that room is erased, since map entries do not move. A member in
    // no room has an empty id, which matches no room, and gets null.
    Room* RoomOf(const RaceMember& member) {
        auto found = rooms.find(member.room);
        return found == rooms.end() ? nullptr : &found->second;
    }
};

void MatchService::StartRealtime() {
    _realtime = std::make_shared<Realtime>();
    _server->HandleWebSocket("/realtime/race", [this](WebSocketSession& session) { ServeRace(session); });
}

// Asks the loops to close and gives them up to one second to finish. CloseRaceSockets takes the
// same mutex, so it must run before the lock here; the wait releases the mutex, which lets
// ServeRace remove its members.
void MatchService::StopRealtime() {
    if (!_realtime || !_server) return;
    CloseRaceSockets(1000);
    std::unique_lock lock(_realtime->mutex);
    _realtime->left.wait_for(lock, std::chrono::seconds(1), [this] { return _realtime->members.empty(); });
}

// Empty when the user is unknown; HandleRaceFrame then makes up a guest alias.
std::string MatchService::AliasOf(const std::string& userId) {
    Statement query(_db, "SELECT alias FROM users WHERE id = ?");
    query.Bind(1, userId);
    return query.Step() ? query.Text(0) : std::string();
}

// Runs for the whole life of one connection: it records the request, checks the version, registers
// a member, loops, and removes the member at the end. The early returns come before registration
// and need no cleanup.
void MatchService::ServeRace(WebSocketSession& session) {
    const std::string appVer = session.Query("appVer");
    {
        LoggedRequest logged;
        logged.method = "GET";
        logged.path = "/realtime/race";
        logged.target = std::string(session.Request().target());
        logged.appVer = appVer;
        // The listener is copied under the lock and called outside it, so a slow listener does not
        // hold up other requests.
        std::function<void(const LoggedRequest&)> listener;
        {
            std::lock_guard lock(_mutex);
            _log.push_back(logged);
            listener = _onRequest;
        }
        if (listener) listener(logged);
    }
    if (!_options.minAppVersion.empty() && VersionBelow(appVer, _options.minAppVersion)) {
        session.Close(1002, "This version of the game is too old; please update it");
        return;
    }
    Realtime& realtime = *_realtime;
    auto member = std::make_shared<RaceMember>();
    {
        std::lock_guard lock(realtime.mutex);
        if (realtime.refuse) {
            session.Drop();
            return;
        }
        member->number = realtime.nextMember++;
        realtime.members.push_back(member);
    }
    // Each pass sends what is queued, then acts on drop or close, then reads at most one frame.
    // Queued frames thus still go out before the connection ends.
    for (;;) {
        std::deque<std::string> outgoing;
        std::optional<std::uint16_t> closeCode;
        std::string closeReason;
        bool drop = false;
        {
            std::lock_guard lock(realtime.mutex);
            // Takes the whole queue under the lock and writes it after the lock is released, so a
            // slow client does not stall the other rooms.
            outgoing.swap(member->outbox);
            closeCode = member->closeCode;
            closeReason = member->closeReason;
            drop = member->drop;
        }
        bool broken = false;
        for (const std::string& frame : outgoing)
            if (!session.Write(frame, false)) {
                broken = true;
                break;
            }
        if (broken) break;
        if (drop) {
            session.Drop();
            break;
        }
        if (closeCode) {
            session.Close(*closeCode, closeReason);
            break;
        }
        if (_server->Stopping()) break;
        // The short wait bounds how long a queued frame, a close or a stop goes unnoticed while
        // this player sends nothing.
        if (!session.WaitReadable(std::chrono::milliseconds(10))) continue;
        std::optional<WebSocketMessage> message = session.Read();
        if (!message) break;
        try {
            if (!message->data.empty()) HandleRaceFrame(member, message->data);
        } catch (const std::exception&) {
            // A frame of the wrong form is dropped; the connection stays.
        }
    }
    // Every way out of the loop comes here. Leave informs the remaining players, and the
    // notification lets StopRealtime see that the list has become empty.
    std::lock_guard lock(realtime.mutex);
    realtime.Leave(*member);
    auto& members = realtime.members;
    members.erase(std::remove(members.begin(), members.end(), member), members.end());
    realtime.left.notify_all();
}

// Handles one non-empty frame from a member. Create and Join set who the player is and choose a
// room; the other types act only inside a room. Answers are queued in outboxes, never written
// here.
void MatchService::HandleRaceFrame(const std::shared_ptr<RaceMember>& member, const std::string& frame) {
    const int type = static_cast<unsigned char>(frame[0]);
    // The alias comes from the store, outside the rooms' lock.
    std::string alias;
    nlohmann::json request;
    // Only these types carry JSON; the rest are passed on as raw bytes.
    if (type == kCreate || type == kJoin || type == kInfo || type == kRace) request = ParseObject(frame);
    if (type == kCreate || type == kJoin) {
        // A player object naming its user, or nothing.
        std::string user;
        if (request.is_object() && request.contains("player") && request["player"].is_object() &&
            request["player"].contains("user") && request["player"]["user"].is_string())
            user = request["player"]["user"].get<std::string>();
        if (user.empty())
            request = nlohmann::json();
        else
            alias = AliasOf(user);
    }

    Realtime& realtime = *_realtime;
    std::lock_guard lock(realtime.mutex);
    // Recorded before anything is checked, so ignored frames appear too, with the room as it was
    // before the frame. The text is kept for types up to kRace; for later ones only the size is.
    realtime.frames.push_back({member->room, member->userId, type, frame.size(),
                               type <= kRace ? frame.substr(1) : std::string()});
    if (type == kCreate || type == kJoin) {
        if (!request.is_object()) return;
        member->player = request["player"];
        member->userId = member->player["user"].get<std::string>();
        // Member 7 with no stored alias becomes "guest-7". Member numbers are not reused, so two
        // guests never get the same alias from this.
        if (alias.empty()) {
            alias = "guest-";
            alias += std::to_string(member->number);
        }
        member->alias = alias;
        // A Create or Join is recorded above before its user is known, so the sender is filled in
        // here.
        realtime.frames.back().sender = member->userId;
        const std::string name = TrimmedName(request.value("name", nlohmann::json()));
        const std::string asked = type == kJoin && request.contains("room") && request["room"].is_string()
                                      ? TrimmedUpper(request["room"].get<std::string>())
                                      : std::string();
        if (type == kJoin && !asked.empty() && asked == member->room) {
            // Back in the room after a race: the others learn of the player's car again.
            realtime.SendInfo(*realtime.RoomOf(*member));
            return;
        }
        // Leaves before searching, so a room where the player was alone is gone by then and cannot
        // be picked.
        realtime.Leave(*member);
        Realtime::Room* target = nullptr;
        if (type == kJoin && !asked.empty()) {
            auto found = realtime.rooms.find(asked);
            // The player has already left the old room, so a failed join ends with no room.
            // ServeRace sends the code and reason on its next pass.
            if (found == realtime.rooms.end() || found->second.members.size() >= MaxRoomPlayers) {
                member->closeCode = 1000;
                member->closeReason = found == realtime.rooms.end() ? "No such room" : "The room is full";
                return;
            }
            target = &found->second;
        } else if (type == kJoin) {
            // Quick start: the fullest room with a place left.
            for (auto& [id, room] : realtime.rooms)
                if (room.members.size() < MaxRoomPlayers && (!target || room.members.size() > target->members.size()))
                    target = &room;
        }
        // Reached by Create, and by a quick start that found no room with a free place. Only here
        // is the name from the request used.
        if (!target) {
            Realtime::Room room;
            room.id = realtime.NewRoomId();
            room.name = name;
            target = &realtime.rooms.emplace(room.id, std::move(room)).first->second;
        }
        realtime.Enter(member, *target);
        return;
    }

    Realtime::Room* room = realtime.RoomOf(*member);
    if (!room) return;
    const auto position = std::find(room->members.begin(), room->members.end(), member);
    const auto index = static_cast<std::size_t>(position - room->members.begin());
    // The first in the list is the host; when that player leaves, the next one moves up to index
    // 0.
    const bool host = index == 0;
    auto relay = [&](const std::string& bytes) {
        for (const auto& other : room->members)
            if (other != member) other->outbox.push_back(bytes);
    };
    switch (type) {
    case kInfo:
        // An Info from anyone but the host is ignored, so only the host can rename the room or
        // change its course.
        if (!host || !request.is_object()) return;
        if (request.contains("name")) room->name = TrimmedName(request["name"]);
        // Reading a missing key here adds a null, which is no integer. Map and track therefore
        // change together or not at all.
        if (request["map"].is_number_integer() && request["track"].is_number_integer()) {
            room->map = request["map"].get<int>();
            room->track = request["track"].get<int>();
        }
        realtime.SendInfo(*room);
        return;
    case kRace:
        if (!host || !request.is_object()) return;
        if (request["map"].is_number_integer() && request["track"].is_number_integer()) {
            room->map = request["map"].get<int>();
            room->track = request["track"].get<int>();
        }
        // The frame goes out unchanged, type byte included, to everyone but the host who sent it.
        relay(frame);
        return;
    case kReady:
        // Only the sender's own id, as each receiver knows it.
        for (const auto& other : room->members)
            if (other != member) other->outbox.push_back(std::string(1, static_cast<char>(kReady)) + member->alias);
        return;
    case kSync:
    case kFinish: {
        // Byte 1 is overwritten below, so the frame must have one.
        if (frame.size() < 2) return;
        std::string stamped = frame;
        // Puts the sender's place in the room into byte 1, whatever was there: the third player's
        // frames carry 2. It matches the order of "players" in the room's Info.
        stamped[1] = static_cast<char>(static_cast<unsigned char>(index));
        relay(stamped);
        return;
    }
    default: return;
    }
}

// Returns a copy of the record, or nothing before StartRealtime has run.
std::vector<MatchService::RaceFrame> MatchService::RaceFrames() const {
    if (!_realtime) return {};
    std::lock_guard lock(_realtime->mutex);
    return _realtime->frames;
}

// Lists no empty rooms, since Leave erases a room with its last player. The map is -1 where the
// host has not chosen one.
nlohmann::json MatchService::RoomList() const {
    nlohmann::json list = nlohmann::json::array();
    if (!_realtime) return list;
    std::lock_guard lock(_realtime->mutex);
    for (const auto& [id, room] : _realtime->rooms)
        list.push_back({{"room", id}, {"name", room.name}, {"count", room.members.size()}, {"map", room.map}});
    return list;
}

// An empty id means every socket. This only sets a mark; each player's own loop does the dropping
// on its next pass.
void MatchService::DropRaceSockets(const std::string& userId) {
    if (!_realtime) return;
    std::lock_guard lock(_realtime->mutex);
    for (const auto& member : _realtime->members)
        if (userId.empty() || member->userId == userId) member->drop = true;
}

// Affects new connections only; players already registered stay.
void MatchService::RefuseRaceSockets(bool refuse) {
    if (!_realtime) return;
    std::lock_guard lock(_realtime->mutex);
    _realtime->refuse = refuse;
}

// A code that is already set stays, so a player turned away from a full room still gets that
// reason.
void MatchService::CloseRaceSockets(std::uint16_t code) {
    if (!_realtime) return;
    std::lock_guard lock(_realtime->mutex);
    for (const auto& member : _realtime->members)
        if (!member->closeCode) member->closeCode = code;
}

} // namespace Servers
