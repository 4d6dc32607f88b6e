#pragma once

#include "engine/core/Component.h"
#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/core/Hook.h"
#include "game/garage/CarType.h"
#include "game/online/EncryptedClient.h"
#include "game/online/UserData.h"
#include "game/track/Match.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class RaceGhost;

// Why a request to the match service brought no answer: the message and the HTTP status (0 when the
// failure arose in the client).
using RequestError = EncryptedClient::RequestError;

// The scene's client of the match service: it owns the one enciphered client and names every endpoint.
// Its settings (address, keys, the certificate to trust) come from a file, never from the code: the
// one given with --match-config, else "match-client.json" in the persistent data folder. Without one
// the game plays offline and sends nothing. Requests made before the component has started (the
// trusted clock's) run on the game's own routine host.
class MatchClient final : public Engine::Component {
public:
    using Success = std::function<void(const std::string& answer)>;
    using DataSuccess = EncryptedClient::Success;
    using Failure = std::function<void(const RequestError& error)>;

    static constexpr std::string_view SettingsFileName = "match-client.json";

    // Reads the settings and makes the client, its requests run by this component.
    void Setup();
    // The service's address in use; empty while offline.
    static std::string Host();
    // Whether requests go to a service; false while the game plays offline.
    static bool Online();

    // GET "/time". Exactly one callback runs, on the main thread: success with the service's date-time
    // text, or failure. Without settings the failure comes at once, and one line of the process says
    // that the game plays offline.
    static void GetTime(Success onSuccess, Failure onError);
    // POST "/users": registers or renames the player; the stored record comes back. The request waits
    // `timeout` seconds for its answer and is never sent twice.
    static void UpdateUser(const UserData& user, DataSuccess onSuccess, Failure onError,
                           int timeout = EncryptedClient::DefaultTimeout);
    // POST "/cdKeys": the gift code, and its redeeming.
    static void GetCdKey(const std::string& cdKey, DataSuccess onSuccess, Failure onError);
    static void UseCdKey(const std::string& cdKey, DataSuccess onSuccess, Failure onError);
    // POST "/ghosts". Sends nothing, and calls nothing, for a ghost without frames or whose time is
    // not positive and finite.
    static void PostGhost(const std::shared_ptr<RaceGhost>& ghost, DataSuccess onSuccess, Failure onError);
    // POST "/ghosts/list": the ghosts of these ids.
    static void GetGhosts(const std::vector<std::string>& ids, DataSuccess onSuccess, Failure onError);
    // POST "/ghosts/match": up to `amount` other players' ghosts for the match.
    static void GetGhosts(const Match& match, int amount, DataSuccess onSuccess, Failure onError);
    static void GetRanking(GameMode mode, GameRule rule, const Match& match, CarType carType, DataSuccess onSuccess,
                           Failure onError);
    static void GetDivision(const std::string& id, const Match& match, DataSuccess onSuccess, Failure onError);
    // POST "/divisions/ghost". Sends nothing for a ghost PostGhost would not send or an empty division id.
    static void PostDivisionGhost(const std::string& id, const Match& match, const std::shared_ptr<RaceGhost>& ghost,
                                  DataSuccess onSuccess, Failure onError);
    // POST "/realtime/rooms" without a body.
    static void GetRealtimeRooms(DataSuccess onSuccess, Failure onError);

    // Opens the realtime race socket "/realtime/race" of the service. Offline the failure comes at once.
    static void ConnectToRaceServer(std::function<void(std::shared_ptr<EncryptedClient::WSConnection>)> onSuccess,
                                    Failure onError, const EncryptedClient::Options* options = nullptr);

    // The client's enciphering of a body and deciphering of an answer; unchanged while offline.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> body);

    // The player's estimated time of a match in seconds, -1 while none is stored; filled by the race clock.
    static inline constinit Hook<float(const Match&)> EstimatedTime;

    // The settings file to read instead of the data folder's; empty: the data folder's.
    static void SetSettingsPath(std::filesystem::path path);
    // Reads {"host", "servicePublicKey", "clientPrivateKey", "caFile", "allowPlain"}. None, with a
    // warning, for a file that others may read or that is not such an object; none, silently, for a
    // missing file.
    static std::optional<EncryptedClient::Settings> ReadSettings(const std::filesystem::path& file);
    // Drops the client so that the settings are read again (tests, a new data root).
    static void Reset();
    // Uses this client from now on (tests); null: read the settings again.
    static void UseClient(std::unique_ptr<EncryptedClient> client);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static EncryptedClient* Client();
    static void Send(const char* uri, const nlohmann::ordered_json& body, bool idempotent, DataSuccess onSuccess,
                     Failure onError, int timeout = EncryptedClient::DefaultTimeout);
};

} // namespace Game
