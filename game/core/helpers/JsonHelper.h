#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Typed readers of the members of a parsed JSON object (the match service's answers). Each gives the
// default when the key is absent; a value that does not convert also gives the default, with a warning
// naming the key, so outside data never raises.
//
// Conversions: numbers of any width and numeric text convert; a fraction read as an int rounds to the
// nearest integer with halves to even; bool reads as 1 or 0 and numbers as bool by being non-zero;
// null gives false, 0, 0.0 or the empty text; an int out of range does not convert.
class JsonHelper {
public:
    using Json = nlohmann::json;

    // The member as it is (null when it holds null).
    static Json GetObject(const Json& dict, std::string_view key, const Json& defaultValue);
    static bool GetBool(const Json& dict, std::string_view key, bool defaultValue);
    static int GetInt(const Json& dict, std::string_view key, int defaultValue);
    static float GetFloat(const Json& dict, std::string_view key, float defaultValue);
    static std::string GetString(const Json& dict, std::string_view key, const std::string& defaultValue);
    // The elements of a list member; the default when it is null or no list.
    static std::vector<Json> GetObjects(const Json& dict, std::string_view key,
                                        const std::vector<Json>& defaultValue);
    // As GetObjects, every element that is no JSON object replaced by null.
    static std::vector<Json> GetDictionaries(const Json& dict, std::string_view key,
                                             const std::vector<Json>& defaultValue);
    // As GetObjects, every element converted; the default when one does not convert.
    static std::vector<int> GetInts(const Json& dict, std::string_view key,
                                    const std::vector<int>& defaultValue);
    static std::vector<float> GetFloats(const Json& dict, std::string_view key,
                                        const std::vector<float>& defaultValue);

    // One value converted as above; false when it does not convert.
    static bool ToBool(const Json& value, bool& out);
    static bool ToInt(const Json& value, int& out);
    static bool ToFloat(const Json& value, float& out);
    static bool ToString(const Json& value, std::string& out);
};

} // namespace Game
