#pragma once
// The product-analytics SDK's vocabulary: its settings enumerations, property values and maps.
#include "engine/core/DateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk::Analytics {

// Networks on which the SDK may upload.
enum class NetworkType { DEFAULT = 1, WIFI = 2, ALL = 3 };
// NORMAL uploads; DEBUG also logs every record; DEBUG_ONLY logs every record and uploads nothing.
enum class SdkMode { NORMAL = 0, DEBUG = 1, DEBUG_ONLY = 2 };
// Flags of the SDK's own automatically collected events.
enum class AutoTrackEventType { None = 0, AppStart = 1, AppEnd = 2, AppCrash = 16, AppInstall = 32, All = 51 };

std::string_view NetworkTypeName(NetworkType type);

// A property value: numbers keep their type; lists hold texts.
using Value = std::variant<std::string, bool, std::int32_t, std::uint32_t, std::int64_t, float, double,
                           std::vector<std::string>>;

// Number values as JSON numbers (a float as its shortest text), texts and lists as themselves.
nlohmann::ordered_json ToJson(const Value& value);

// Property name to value, in insertion order.
class Properties {
public:
    using Entry = std::pair<std::string, Value>;

    Properties() = default;
    Properties(std::initializer_list<Entry> entries) : _entries(entries) {}

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const Value* Find(std::string_view name) const;
    // Adds at the end; false, changing nothing, when the name is already there.
    bool TryAdd(std::string name, Value value);
    // Replaces the value in its place, or adds it at the end.
    void Set(std::string name, Value value);
    bool Remove(std::string_view name);
    void Clear() { _entries.clear(); }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    nlohmann::ordered_json ToJson() const;
    friend bool operator==(const Properties&, const Properties&) = default;

private:
    std::vector<Entry> _entries;
};

// An event handed over whole: its name, properties and, optionally, the time it happened.
struct EventRecord {
    std::string eventName;
    Properties properties;
    std::optional<Engine::DateTime> eventTime;
};

} // namespace Sdk::Analytics
