/*
 * Turns the game's calls on the match service into JSON requests over one process-wide
 * EncryptedClient, or into an immediate error while the game plays offline. The client sits behind
 * a mutex in a single state object and is made from the settings file when first needed, either by
 * the component's Start or by a static call that comes before it. The POST endpoints build an
 * ordered JSON body and hand it to Send, which picks the options; GetTime and ConnectToRaceServer
 * use the client directly. A hook filled at program start routes the clock's time request here as
 * well.
 */
#include "game/online/MatchClient.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/io/Directories.h"
#include "framework/kernel/services/CoreSeam.h"
#include "game/core/DateTimeManager.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Game {

ENGINE_REFLECT_BASES(MatchClient, "Game.MatchClient", BASES(Engine::Component));

namespace {

using Ordered = nlohmann::ordered_json;

// The two fields `resolved` and `client` give three states: not resolved (no client, the next use
// reads the settings), resolved with a client (online), and resolved without one (offline, and the
// file is not read again). The mutex is not recursive, so code that runs under it must take the
// state as a parameter and not call Client().
struct ClientState {
    std::mutex mutex;
    std::filesystem::path settingsPath;
    std::unique_ptr<EncryptedClient> client;
    MatchClient* host = nullptr; // the component running the client's requests; none: the game's host
    bool resolved = false;       // the settings were looked for
};

// A local static is built at its first use, so calls made while other statics are still being
// initialised find a complete state.
ClientState& State() {
    static ClientState state;
    return state;
}

std::filesystem::path SettingsFile(const ClientState& state) {
    return state.settingsPath.empty()
               ? std::filesystem::path(Engine::Directories::PersistentDataPath()) / MatchClient::SettingsFileName
               : state.settingsPath;
}

// Makes the client from the settings file, its requests run by `routines`; none while offline.
std::unique_ptr<EncryptedClient> MakeClient(const ClientState& state, EncryptedClient::RoutineStarter routines) {
    const std::filesystem::path file = SettingsFile(state);
    auto settings = MatchClient::ReadSettings(file);
    if (!settings) {
        // Only a path set through SetSettingsPath earns a warning when its file is missing; a
        // missing file in the data folder is the normal offline case. A file that exists but was
        // refused has already been warned about in ReadSettings.
        if (!state.settingsPath.empty() && !std::filesystem::exists(file))
            Engine::Debug::LogWarning("[match] There is no match service settings file " + file.string());
        Engine::Debug::Log("[match] No match service is set up; the game plays offline");
        return nullptr;
    }
    try {
        auto client = std::make_unique<EncryptedClient>(std::move(*settings), std::move(routines));
        Engine::Debug::Log("[match] Match service: " + client->Host());
        return client;
    } catch (const std::exception& e) {
        // The messages name the fault, never the key text.
        Engine::Debug::LogWarning("[match] The match service settings of " + file.string() + " are refused (" +
                                  e.what() + "); the game plays offline");
        return nullptr;
    }
}

// Gives JSON null, not an empty string, for a player who has no id yet, so the key still stands in
// the query.
Ordered UserId() {
    const std::optional<std::string> id = MatchSystem::User().id;
    return id && !id->empty() ? Ordered(*id) : Ordered(nullptr);
}

int CurrentPotential() {
    const std::shared_ptr<CarModel> car = CarSystem::CurrentCarModel();
    return car ? car->Potential() : 0;
}

// The highest potential among unlocked cars, 0 when none is unlocked. GetDivision sends this,
// while GetGhosts sends the potential of the current car.
int TopPotential() {
    int top = 0;
    for (const auto& car : CarSystem::Cars())
        if (car && car->unlocked) top = std::max(top, car->Potential());
    return top;
}

// A ghost worth sending: frames and a positive finite time.
bool Sendable(const std::shared_ptr<RaceGhost>& ghost) {
    // The finite check is needed beside the comparison: infinity is greater than zero and would
    // pass it, while NaN fails both.
    return ghost && ghost->data && !ghost->data->empty() && std::isfinite(ghost->time) && ghost->time > 0.0f;
}

} // namespace

// The client is dropped with the old path, otherwise requests would keep going to the service of
// the former file. The new file is read at the next use, not here.
void MatchClient::SetSettingsPath(std::filesystem::path path) {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.settingsPath = std::move(path);
    state.client.reset();
    state.host = nullptr;
    state.resolved = false;
}

// Keeps the path given to SetSettingsPath, so the same file is read again.
void MatchClient::Reset() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.client.reset();
    state.host = nullptr;
    state.resolved = false;
}

void MatchClient::UseClient(std::unique_ptr<EncryptedClient> client) {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    // Must be read before the move on the next line, which leaves `client` null. A null argument
    // thus leaves the state unresolved and the settings file is read at the next use.
    state.resolved = client != nullptr;
    state.client = std::move(client);
    // With no component as host, OnDestroy of a MatchClient leaves this client in place.
    state.host = nullptr;
}

std::optional<EncryptedClient::Settings> MatchClient::ReadSettings(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // A missing file and one whose status cannot be read both end here without a warning. The
    // status follows symbolic links, so the permissions checked below are those of the target.
    if (error || !std::filesystem::exists(status)) return std::nullopt;
    using std::filesystem::perms;
    // One permission bit of any kind for group or others is enough to refuse the file: 0600
    // passes, 0640 and 0601 do not. This comes before the file is opened, so keys from a refused
    // file are not read.
    if ((status.permissions() & (perms::group_all | perms::others_all)) != perms::none) {
        Engine::Debug::LogWarning("[match] The match service settings " + file.string() +
                                  " may be read by other users; they are not used (allow the owner only: chmod 600)");
        return std::nullopt;
    }
    std::ifstream in(file);
    // Parsing without exceptions: malformed or unreadable text gives a discarded value, which is
    // not an object and falls into the warning below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    // Missing keys and values that are not strings both come out as empty text. The test for the
    // key must precede the [] access, since [] on a const object requires the key to exist.
    const auto text = [&](const char* name) {
        return json.is_object() && json.contains(name) && json[name].is_string() ? json[name].get<std::string>()
                                                                                  : std::string();
    };
    if (!json.is_object() || text("host").empty()) {
        Engine::Debug::LogWarning("[match] The match service settings " + file.string() +
                                  " are not an object with a \"host\"; they are not used");
        return std::nullopt;
    }
    EncryptedClient::Settings settings;
    settings.host = text("host");
    settings.servicePublicKey = text("servicePublicKey");
    settings.clientPrivateKey = text("clientPrivateKey");
    settings.caFile = text("caFile");
    // Only the JSON value true counts; 1 or the text "true" leave plain bodies forbidden.
    settings.allowPlain = json.contains("allowPlain") && json["allowPlain"] == true;
    return settings;
}

void MatchClient::Start() {
    Setup();
}

// Takes over from a client that Client() made earlier on the game's own host, so that later
// requests run on this component. The state is passed to MakeClient because the lock is already
// held.
void MatchClient::Setup() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    // Settings already found unusable were reported once; the game stays offline.
    if (state.resolved && !state.client) return;
    state.resolved = true;
    // The starter captures this component, so the client must not outlive it; OnDestroy sees to
    // that through `host`.
    state.client = MakeClient(state, [this](Engine::Routine routine) { return StartRoutine(std::move(routine)); });
    state.host = state.client ? this : nullptr;
}

void MatchClient::OnDestroy() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    // Another component, or none, may hold the client by now. Dropping it here would take the
    // service away from its present owner.
    if (state.host != this) return;
    // Its routines die with it: the next request makes a client on the game's own host.
    state.client.reset();
    state.host = nullptr;
    state.resolved = false;
}

bool MatchClient::Online() {
    return Client() != nullptr;
}

// Makes the client on demand, with a starter that needs no component. The lock covers the lookup
// and the making, so two first callers cannot both read the settings. Null means offline.
EncryptedClient* MatchClient::Client() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.resolved) return state.client.get();
    state.resolved = true;
    state.client = MakeClient(
        state, [](Engine::Routine routine) { return Vantrel::CoreSeam::StartRoutine(std::move(routine)); });
    return state.client.get();
}

std::string MatchClient::Host() {
    EncryptedClient* client = Client();
    return client ? client->Host() : std::string();
}

// Offline the bytes are copied as they are, so callers get a buffer of their own in either case.
std::vector<std::uint8_t> MatchClient::Encrypt(std::span<const std::uint8_t> plain) {
    EncryptedClient* client = Client();
    return client ? client->Encrypt(plain) : std::vector<std::uint8_t>(plain.begin(), plain.end());
}

std::vector<std::uint8_t> MatchClient::Decrypt(std::span<const std::uint8_t> body) {
    EncryptedClient* client = Client();
    return client ? client->Decrypt(body) : std::vector<std::uint8_t>(body.begin(), body.end());
}

// The common way of the POST endpoints. Offline, onError runs before this returns, so a caller
// must be ready for its callback inside the call.
void MatchClient::Send(const char* uri, const nlohmann::ordered_json& body, bool idempotent, DataSuccess onSuccess,
                       Failure onError, int timeout) {
    EncryptedClient* client = Client();
    if (!client) {
        if (onError) onError({"The game plays offline", 0});
        return;
    }
    EncryptedClient::Options options;
    // False is left unset instead of being passed on: without a value a POST already counts as not
    // repeatable, so a time-out is not followed by a second attempt.
    if (idempotent) options.idempotent = true;
    options.timeout = timeout;
    // Null options stand for the defaults. A user update with the default 5 seconds passes null,
    // one with 20 seconds passes options that carry the timeout alone.
    const bool defaults = !idempotent && timeout == EncryptedClient::DefaultTimeout;
    client->Post(uri, body, defaults ? nullptr : &options, std::move(onSuccess), std::move(onError));
}

void MatchClient::GetTime(Success onSuccess, Failure onError) {
    EncryptedClient* client = Client();
    if (!client) {
        if (onError) onError({"The game plays offline", 0});
        return;
    }
    client->Get(
        "/time", nullptr,
        [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
            // A JSON string is handed on without its quotes; other values are handed on as their
            // JSON text, so the number 17 becomes "17".
            if (onSuccess) onSuccess(data.is_string() ? data.get<std::string>() : data.dump());
        },
        std::move(onError));
}

void MatchClient::UpdateUser(const UserData& user, DataSuccess onSuccess, Failure onError, int timeout) {
    Ordered body = Ordered::object();
    body["data"] = user.ToDictionary();
    // Not marked repeatable, since a second registration sent after a time-out could store the
    // player twice.
    Send("/users", body, false, std::move(onSuccess), std::move(onError), timeout);
}

void MatchClient::GetCdKey(const std::string& cdKey, DataSuccess onSuccess, Failure onError) {
    Ordered body = Ordered::object();
    body["query"] = Ordered{{"key", cdKey}};
    Send("/cdKeys", body, true, std::move(onSuccess), std::move(onError));
}

// Shares its address with GetCdKey; the added "data" object is what makes it a redeeming. It
// changes the code's record, so unlike the lookup it is not marked repeatable.
void MatchClient::UseCdKey(const std::string& cdKey, DataSuccess onSuccess, Failure onError) {
    Ordered body = Ordered::object();
    body["query"] = Ordered{{"key", cdKey}};
    body["data"] = Ordered{{"used", true}};
    Send("/cdKeys", body, false, std::move(onSuccess), std::move(onError));
}

void MatchClient::PostGhost(const std::shared_ptr<RaceGhost>& ghost, DataSuccess onSuccess, Failure onError) {
    if (!Sendable(ghost)) return;
    Ordered body = Ordered::object();
    body["data"] = ghost->ToDictionary();
    Send("/ghosts", body, false, std::move(onSuccess), std::move(onError));
}

void MatchClient::GetGhosts(const std::vector<std::string>& ids, DataSuccess onSuccess, Failure onError) {
    Ordered body = Ordered::object();
    body["query"] = Ordered{{"ids", ids}};
    Send("/ghosts/list", body, true, std::move(onSuccess), std::move(onError));
}

void MatchClient::GetGhosts(const Match& match, int amount, DataSuccess onSuccess, Failure onError) {
    Ordered query = Ordered::object();
    query["mode"] = static_cast<int>(match.mode);
    query["type"] = match.carType;
    query["rule"] = static_cast<int>(match.rule);
    query["map"] = match.map;
    query["track"] = match.track;
    query["version"] = match.version;
    query["amount"] = amount;
    query["potential"] = CurrentPotential();
    // An unfilled hook gives the same -1 as a match without a stored time, so the query has a
    // number in both cases.
    query["time"] = EstimatedTime ? EstimatedTime(match) : -1.0f;
    query["user"] = UserId();
    Ordered body = Ordered::object();
    body["query"] = std::move(query);
    Send("/ghosts/match", body, true, std::move(onSuccess), std::move(onError));
}

void MatchClient::GetRanking(GameMode mode, GameRule rule, const Match& match, CarType carType, DataSuccess onSuccess,
                             Failure onError) {
    Ordered query = Ordered::object();
    query["mode"] = static_cast<int>(mode);
    query["rule"] = static_cast<int>(rule);
    query["map"] = match.map;
    query["track"] = match.track;
    query["version"] = match.version;
    query["carType"] = static_cast<int>(carType);
    Ordered body = Ordered::object();
    body["query"] = std::move(query);
    Send("/ghosts/ranking", body, true, std::move(onSuccess), std::move(onError));
}

void MatchClient::GetDivision(const std::string& id, const Match& match, DataSuccess onSuccess, Failure onError) {
    Ordered query = Ordered::object();
    query["id"] = id;
    query["map"] = match.map;
    query["track"] = match.track;
    query["version"] = match.version;
    query["potential"] = TopPotential();
    query["userId"] = UserId();
    Ordered body = Ordered::object();
    body["query"] = std::move(query);
    Send("/divisions", body, true, std::move(onSuccess), std::move(onError));
}

void MatchClient::PostDivisionGhost(const std::string& id, const Match& match, const std::shared_ptr<RaceGhost>& ghost,
                                    DataSuccess onSuccess, Failure onError) {
    // As in PostGhost, neither callback runs when this returns early, so a caller must not wait
    // for one.
    if (!Sendable(ghost) || id.empty()) return;
    Ordered query = Ordered::object();
    query["id"] = id;
    query["map"] = match.map;
    query["track"] = match.track;
    query["version"] = match.version;
    query["userId"] = UserId();
    Ordered body = Ordered::object();
    body["query"] = std::move(query);
    body["data"] = ghost->ToDictionary();
    Send("/divisions/ghost", body, false, std::move(onSuccess), std::move(onError));
}

void MatchClient::GetRealtimeRooms(DataSuccess onSuccess, Failure onError) {
    // A null value makes the client send no body, where an empty object would be sent as one.
    Send("/realtime/rooms", Ordered(nullptr), true, std::move(onSuccess), std::move(onError));
}

void MatchClient::ConnectToRaceServer(std::function<void(std::shared_ptr<EncryptedClient::WSConnection>)> onSuccess,
                                      Failure onError, const EncryptedClient::Options* options) {
    EncryptedClient* client = Client();
    if (!client) {
        if (onError) onError({"The game plays offline", 0});
        return;
    }
    client->Connect("/realtime/race", options, std::move(onSuccess), std::move(onError));
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The initialiser only stores a lambda; the client and its settings are not touched until the
// clock asks for the time. The error's message and code are dropped, as the clock's callback takes
// no argument. That callback is called without a test, so the clock has to supply one.
[[maybe_unused]] const bool kMatchClientHooksFilled = [] {
    DateTimeManager::RequestServerTime = [](std::function<void(const std::string&)> onAnswer,
                                            std::function<void()> onError) {
        MatchClient::GetTime(std::move(onAnswer), [onError = std::move(onError)](const RequestError&) { onError(); });
    };
    return true;
}();
} // namespace

} // namespace Game
