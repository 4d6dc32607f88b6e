/*
 * Loads the packaged module list on first access and answers later queries from memory. Modules
 * reads and parses the resource, and the other queries build on its map. Both cached maps sit in
 * one static registry, which ClearCache empties as a whole.
 */
#include "framework/kernel/metadata/CoreModuleInfo.h"

#include "engine/io/Resources.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace Vantrel::ModuleInfo {

namespace {

// An unset optional means not read yet; an empty map means the read is done and found nothing,
// which holds until ClearCache.
struct Registry {
    std::optional<std::map<std::string, Data::CoreModuleData>> modules;
    std::optional<std::map<std::string, std::string>> versions;
};

Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

const std::map<std::string, Data::CoreModuleData>& CoreModuleInfo::Modules() {
    Registry& state = State();
    if (state.modules) return *state.modules;
    // Stored before reading, so that a failed read is not repeated.
    state.modules.emplace();
    const std::optional<std::string> text = Engine::Resources::LoadText(ResourceLoadPath);
    if (!text) {
        Log::ErrorFormat("[{0}] Could not load resource {1}", "CoreModuleInfo", ResourceLoadPath);
        return *state.modules;
    }
    if (text->empty()) return *state.modules;
    try {
        auto records =
            Serialization::Json::Json::DeserializeFromString<std::vector<Data::CoreModuleData>>(*text);
        if (records) {
            // Records are keyed by id, so a later record with the same id replaces the earlier
            // one.
            for (Data::CoreModuleData& record : *records)
                state.modules->insert_or_assign(record.id, std::move(record));
        }
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}] Could not read resource {1}: {2}", "CoreModuleInfo", ResourceLoadPath,
                         error.what());
    }
    return *state.modules;
}

const std::map<std::string, std::string>& CoreModuleInfo::Versions() {
    Registry& state = State();
    if (!state.versions) {
        state.versions.emplace();
        for (const auto& [id, record] : Modules())
            state.versions->emplace(id, record.version);
    }
    return *state.versions;
}

std::vector<Data::CoreModuleData> CoreModuleInfo::ModulesSorted() {
    std::vector<Data::CoreModuleData> sorted;
    for (const auto& [id, record] : Modules())
        sorted.push_back(record);
    // Modules yields records in id order, and the stable sort keeps that order among equal display
    // names. The comparison is by character code, so "Zoo" comes before "ads".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Data::CoreModuleData& a, const Data::CoreModuleData& b) {
                         return a.displayName < b.displayName;
                     });
    return sorted;
}

bool CoreModuleInfo::HasKey(std::string_view moduleId) {
    return Modules().contains(std::string(moduleId));
}

void CoreModuleInfo::ClearCache() {
    // Both maps go together, because the versions are derived from the modules and would otherwise
    // be stale. References returned earlier by Modules or Versions dangle after this.
    State() = Registry{};
}

} // namespace Vantrel::ModuleInfo
