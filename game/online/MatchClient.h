#pragma once

#include "game/online/EncryptedClient.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// Why a request to the match service brought no answer: the message and the HTTP status (0 when the
// failure arose in the client).
using RequestError = EncryptedClient::RequestError;

// The game's client of the match service, as far as the game uses it yet: the server's time. Its
// settings (address, keys, the certificate to trust) come from a file, never from the code: the one
// given with --match-config, else "match-client.json" in the persistent data folder. Without one the
// game plays offline and sends nothing.
class MatchClient {
public:
    using Success = std::function<void(const std::string& answer)>;
    using Failure = std::function<void(const RequestError& error)>;

    static constexpr std::string_view SettingsFileName = "match-client.json";

    // GET "/time". Exactly one callback runs, on the main thread: success with the service's date-time
    // text, or failure. Without settings the failure comes at once, and one line of the process says
    // that the game plays offline.
    static void GetTime(Success onSuccess, Failure onError);

    // The settings file to read instead of the data folder's; empty: the data folder's.
    static void SetSettingsPath(std::filesystem::path path);
    // Reads {"host", "servicePublicKey", "clientPrivateKey", "caFile", "allowPlain"}. None, with a
    // warning, for a file that others may read or that is not such an object; none, silently, for a
    // missing file.
    static std::optional<EncryptedClient::Settings> ReadSettings(const std::filesystem::path& file);
    // Drops the client so that the settings are read again (tests, a new data root).
    static void Reset();

private:
    static EncryptedClient* Client();
};

} // namespace Game
