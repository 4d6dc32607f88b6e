#pragma once
// The settings of the SDK stand-ins: one JSON document with a section per stand-in. The packaged
// document ("Sdk/StandIns") comes first; a settings file given at start (tests, offline play) is
// merged over it section by section.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Sdk {

class StandInSettings {
public:
    // Replaces the document; text that is not a JSON object leaves it empty and returns false.
    static bool Load(std::string_view json);
    // Merges the file's sections over the document, member by member within a section. A missing or
    // unreadable file changes nothing and returns false with the reason in `error`.
    static bool MergeFile(const std::filesystem::path& file, std::string* error = nullptr);
    static bool MergeText(std::string_view json, std::string* error = nullptr);
    // The section of one stand-in; an empty object when there is none.
    static nlohmann::json Section(std::string_view name);
    static void Reset();
};

} // namespace Sdk
