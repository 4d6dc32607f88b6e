#include "game/online/RaceGhost.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "game/core/RaceFlow.h"
#include "game/core/RecordPath.h"
#include "game/core/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace Game {

// A run as the configuration asset gives it (the tutorial's intro): its time, driver and samples.
ENGINE_REFLECT(RaceGhost, "Game.RaceGhost", FIELD(time), FIELD(Username), FIELD(data));

namespace {

// Runs are read and written as stored text, never as cached properties: looking at a run changes
// nothing that a later save of the container would write.
Tamsol::Storage::StorageContainer& Runs() {
    return Tamsol::Storage::Storage::GetContainer(RaceGhost::Container);
}

} // namespace

std::string RaceGhost::StorageKey(GameMode mode, GameRule rule, int map, int track) {
    return "Ghost_" + std::to_string(static_cast<int>(mode)) + "_" + std::to_string(static_cast<int>(rule)) + "_" +
           std::to_string(map) + "_" + std::to_string(track);
}

std::string RaceGhost::CurrentUsername() {
    // The player's record at the match service, stored whole: {"id", "distinctId", "username"}.
    const std::optional<std::string> stored =
        Tamsol::Storage::Storage::GetContainer(UserContainer).StoredText(UserKey);
    if (!stored) return {};
    nlohmann::json user = nlohmann::json::parse(*stored, nullptr, false);
    if (user.is_string()) user = nlohmann::json::parse(user.get<std::string>(), nullptr, false);
    if (!user.is_object() || !user.contains("username") || !user["username"].is_string()) return {};
    return user["username"].get<std::string>();
}

std::shared_ptr<RaceGhost> RaceGhost::FromCurrentPlayer() {
    auto ghost = std::make_shared<RaceGhost>();
    ghost->Username = CurrentUsername();
    if (const std::optional<int> model = PlayerCarModel()) ghost->visuals[0] = *model;
    return ghost;
}

std::shared_ptr<RaceGhost> RaceGhost::FromCurrentRace(bool stopRecording) {
    std::shared_ptr<RaceGhost> ghost = FromCurrentPlayer();
    if (const std::vector<RecordEntry>* records = RaceRecording::Records()) {
        if (stopRecording) RaceRecording::Stop();
        ghost->data = *records;
    }
    ghost->time = LastRaceTime();
    return ghost;
}

std::shared_ptr<RaceGhost> RaceGhost::LoadGhost(GameMode mode, GameRule rule, int map, int track) {
    const std::optional<std::string> stored = Runs().StoredText(StorageKey(mode, rule, map, track));
    if (!stored) return nullptr;
    const nlohmann::json text = nlohmann::json::parse(*stored, nullptr, false);
    if (!text.is_string()) return nullptr;
    std::shared_ptr<RaceGhost> ghost = Deserialize(text.get<std::string>());
    if (!ghost) return nullptr;
    const std::shared_ptr<RaceGhost> player = FromCurrentPlayer();
    ghost->Username = player->Username;
    ghost->visuals = player->visuals;
    return ghost;
}

void RaceGhost::SaveLocalGhost() {
    const std::shared_ptr<RaceGhost> ghost = FromCurrentRace(false);
    if (ghost->data.empty() || !std::isfinite(ghost->time) || ghost->time <= 0.0f) return;
    Runs().SaveText(StorageKey(RaceFlow::CurrentMode(), RaceFlow::CurrentRule(), RaceFlow::CurrentMap(),
                               RaceFlow::CurrentTrack()),
                    nlohmann::json(ghost->Serialize()).dump());
}

std::string RaceGhost::Serialize() const {
    nlohmann::json samples = nlohmann::json::array();
    for (const RecordEntry& e : data)
        samples.push_back({e.time, e.position.x, e.position.y, e.position.z, e.rotation.x, e.rotation.y, e.rotation.z,
                           e.handbrake ? 1 : 0, e.nitro ? 1 : 0});
    nlohmann::json root = {{"time", time}, {"visuals", visuals}, {"username", Username}, {"records", samples}};
    return root.dump();
}

std::shared_ptr<RaceGhost> RaceGhost::Deserialize(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("time") || !root["time"].is_number() || !root.contains("records") ||
        !root["records"].is_array()) {
        Engine::Debug::LogWarning("A stored ghost could not be read");
        return nullptr;
    }
    auto ghost = std::make_shared<RaceGhost>();
    ghost->time = root["time"].get<float>();
    if (root.contains("username") && root["username"].is_string()) ghost->Username = root["username"].get<std::string>();
    if (root.contains("visuals") && root["visuals"].is_array())
        for (size_t i = 0; i < ghost->visuals.size() && i < root["visuals"].size(); ++i)
            if (root["visuals"][i].is_number_integer()) ghost->visuals[i] = root["visuals"][i].get<int>();
    for (const nlohmann::json& s : root["records"]) {
        if (!s.is_array() || s.size() != 9) continue;
        bool numbers = true;
        for (const nlohmann::json& v : s) numbers = numbers && v.is_number();
        if (!numbers) continue;
        ghost->data.emplace_back(s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>(),
                                 s[4].get<float>(), s[5].get<float>(), s[6].get<float>(), s[7].get<int>() != 0,
                                 s[8].get<int>() != 0);
    }
    return ghost;
}

} // namespace Game
