#pragma once
// Every call an SDK stand-in receives and every answer it gives: kept in memory for tests and, once a
// file is set, written to it as one JSON object per line ({"sdk", "call", "args", "frame"}).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

struct CallLogEntry {
    std::string sdk;
    std::string call;
    nlohmann::json args = nlohmann::json::array();
    long long frame = 0;

    nlohmann::json ToJson() const;
};

class CallLog {
public:
    // Any thread.
    static void Record(std::string_view sdk, std::string_view call, nlohmann::json args = nlohmann::json::array());
    static std::vector<CallLogEntry> Entries();
    static std::vector<CallLogEntry> Entries(std::string_view sdk);
    // Appends to `file` from now on (created when missing); false when it cannot be opened.
    static bool SetFile(const std::filesystem::path& file);
    // Forgets the entries in memory and stops writing to a file.
    static void Reset();
};

} // namespace Sdk
