/*
 * Keeps one process-wide JSON object behind a mutex. Loading replaces the whole object, merging
 * lays new members over it, and a lookup returns a copy, so a caller's values stay as they were
 * when the document changes later. Load has to come before the merges, since it discards whatever
 * they added.
 */
#include "sdk/common/StandInSettings.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace Sdk {

namespace {

struct Store {
    std::mutex mutex;
    nlohmann::json document = nlohmann::json::object();
};

Store& S() {
    static Store store;
    return store;
}

} // namespace

bool StandInSettings::Load(std::string_view json) {
    // With exceptions turned off the parser returns a discarded value for bad text, which the
    // check below rejects together with JSON of another type.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    std::lock_guard lock(S().mutex);
    if (parsed.is_discarded() || !parsed.is_object()) {
        S().document = nlohmann::json::object();
        return false;
    }
    S().document = std::move(parsed);
    return true;
}

bool StandInSettings::MergeText(std::string_view json, std::string* error) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    std::lock_guard lock(S().mutex);
    for (auto& [name, section] : parsed.items()) {
        nlohmann::json& target = S().document[name];
        // The merge goes one level deep: {"a": {"x": 1, "y": 2}} merged with {"a": {"y": 3}} keeps
        // x and sets y to 3, but a nested object is replaced whole.
        if (target.is_object() && section.is_object()) {
            for (auto& [key, value] : section.items()) target[key] = value;
        } else {
            target = section;
        }
    }
    return true;
}

bool StandInSettings::MergeFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return MergeText(text.str(), error);
}

nlohmann::json StandInSettings::Section(std::string_view name) {
    std::lock_guard lock(S().mutex);
    auto it = S().document.find(std::string(name));
    if (it == S().document.end() || !it->is_object()) return nlohmann::json::object();
    return *it;
}

void StandInSettings::Reset() {
    std::lock_guard lock(S().mutex);
    S().document = nlohmann::json::object();
}

} // namespace Sdk
