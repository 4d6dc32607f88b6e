#include "game/online/MatchClient.h"

#include "engine/core/Debug.h"
#include "engine/io/Directories.h"
#include "framework/kernel/services/CoreSeam.h"
#include "game/core/DateTimeManager.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Game {

namespace {

struct ClientState {
    std::mutex mutex;
    std::filesystem::path settingsPath;
    std::unique_ptr<EncryptedClient> client;
    bool resolved = false; // the settings were looked for
};

ClientState& State() {
    static ClientState state;
    return state;
}

} // namespace

void MatchClient::SetSettingsPath(std::filesystem::path path) {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.settingsPath = std::move(path);
    state.client.reset();
    state.resolved = false;
}

void MatchClient::Reset() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.client.reset();
    state.resolved = false;
}

std::optional<EncryptedClient::Settings> MatchClient::ReadSettings(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) return std::nullopt;
    using std::filesystem::perms;
    if ((status.permissions() & (perms::group_all | perms::others_all)) != perms::none) {
        Engine::Debug::LogWarning("[match] The match service settings " + file.string() +
                                  " may be read by other users; they are not used (allow the owner only: chmod 600)");
        return std::nullopt;
    }
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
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
    settings.allowPlain = json.contains("allowPlain") && json["allowPlain"] == true;
    return settings;
}

EncryptedClient* MatchClient::Client() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.resolved) return state.client.get();
    state.resolved = true;
    const std::filesystem::path file =
        state.settingsPath.empty()
            ? std::filesystem::path(Engine::Directories::PersistentDataPath()) / SettingsFileName
            : state.settingsPath;
    auto settings = ReadSettings(file);
    if (!settings) {
        if (!state.settingsPath.empty() && !std::filesystem::exists(file))
            Engine::Debug::LogWarning("[match] There is no match service settings file " + file.string());
        Engine::Debug::Log("[match] No match service is set up; the game plays offline");
        return nullptr;
    }
    try {
        state.client = std::make_unique<EncryptedClient>(
            std::move(*settings), [](Engine::Routine routine) { return Vantrel::CoreSeam::StartRoutine(std::move(routine)); });
        Engine::Debug::Log("[match] Match service: " + state.client->Host());
    } catch (const std::exception& e) {
        // The messages name the fault, never the key text.
        Engine::Debug::LogWarning("[match] The match service settings of " + file.string() + " are refused (" +
                                  e.what() + "); the game plays offline");
    }
    return state.client.get();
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
            if (onSuccess) onSuccess(data.is_string() ? data.get<std::string>() : data.dump());
        },
        std::move(onError));
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
[[maybe_unused]] const bool kMatchClientHooksFilled = [] {
    DateTimeManager::RequestServerTime = [](std::function<void(const std::string&)> onAnswer,
                                            std::function<void()> onError) {
        MatchClient::GetTime(std::move(onAnswer), [onError = std::move(onError)](const RequestError&) { onError(); });
    };
    return true;
}();
} // namespace

} // namespace Game
