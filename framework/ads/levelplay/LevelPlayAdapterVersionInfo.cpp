/*
 * Reads and writes the JSON list of mediation adapter versions: SetAdapterList writes the file
 * under the project's data folder, and AdapterList loads the list through the engine's resources.
 */
#include "framework/ads/levelplay/LevelPlayAdapterVersionInfo.h"

#include "engine/core/Reflect.h"
#include "engine/io/Resources.h"
#include "framework/kernel/Application.h"
#include "framework/kernel/logger/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Vantrel::Advertisements::LevelPlay {

ENGINE_REFLECT(LevelPlayAdapterVersionInfo, "Vantrel.Advertisements.LevelPlay.LevelPlayAdapterVersionInfo", FIELD(name),
               FIELD(version));

std::vector<LevelPlayAdapterVersionInfo> LevelPlayAdapterVersionInfo::AdapterList() {
    std::vector<LevelPlayAdapterVersionInfo> list;
    const std::optional<std::string> text = ::Engine::Resources::LoadText(ResourceLoadPath);
    if (!text || text->empty()) return list;
    // With exceptions switched off, malformed text yields a discarded value, which is no array and
    // so ends in the warning below.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_array()) {
        Log::Warning("[LevelPlay] The adapter version list is not a JSON array");
        return list;
    }
    for (const nlohmann::json& entry : document) {
        if (!entry.is_object()) continue;
        LevelPlayAdapterVersionInfo info;
        // A missing or non-text field stays empty but the entry is kept: [{"name":"A"}, 5] gives
        // one item, with name A and an empty version.
        if (const auto at = entry.find("name"); at != entry.end() && at->is_string()) info.name = at->get<std::string>();
        if (const auto at = entry.find("version"); at != entry.end() && at->is_string())
            info.version = at->get<std::string>();
        list.push_back(std::move(info));
    }
    return list;
}

bool LevelPlayAdapterVersionInfo::SetAdapterList(std::vector<LevelPlayAdapterVersionInfo> list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    nlohmann::json document = nlohmann::json::array();
    for (const LevelPlayAdapterVersionInfo& info : list) document.push_back({{"name", info.name}, {"version", info.version}});
    const std::filesystem::path file = FullFilePath();
    std::error_code ignored;
    // The error can be ignored because a missing folder makes the open below fail, and the
    // returned stream test reports that.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << document.dump(4);
    return static_cast<bool>(out);
}

std::string LevelPlayAdapterVersionInfo::FullFilePath() {
    // The part of RelativeFilePath after Resources/, without .json, equals ResourceLoadPath;
    // change the two together, or AdapterList looks for another file.
    return (std::filesystem::path(Application::DataPath()) / RelativeFilePath).string();
}

} // namespace Vantrel::Advertisements::LevelPlay
