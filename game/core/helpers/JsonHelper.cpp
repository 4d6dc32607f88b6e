/*
 * Reads typed values out of parsed JSON in two layers. The Get functions find the member and
 * choose between its value and the default, while the To functions convert one value and report
 * failure through their result. An absent key is silent and a failed scalar conversion logs a
 * warning, but a list reader given something other than a list returns the default without one. A
 * member that holds null is present, so the scalar readers give the null conversion and not the
 * caller's default.
 */
#include "game/core/helpers/JsonHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "engine/math/Mathf.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Game {

namespace {

using Json = nlohmann::json;

// Gives null both for an absent key and for a `dict` that is no object, so callers need no check
// of their own. The pointer refers into `dict` and holds only while that stays alive and
// unchanged.
const Json* Member(const Json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    const auto found = dict.find(key);
    return found == dict.end() ? nullptr : &*found;
}

void WarnNotConverted(std::string_view key, const Json& value, const char* type) {
    Engine::Debug::LogWarning("JsonHelper: '" + std::string(key) + "' holds " + value.dump() +
                              ", which is no " + type + "; using the default");
}

std::string_view Trimmed(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative char values, which bytes
    // outside ASCII can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool ParseDouble(std::string_view text, double& out) {
    text = Trimmed(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing text: "1.5x" stops at the x and fails, while " +1.5 " gives
    // 1.5. A number outside double's range fails through the error code.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseInteger(std::string_view text, std::int64_t& out) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // Because all the text must be used, "12" converts but "2.5" and "1e3" do not.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Both int limits are exact in a double, so the comparison loses nothing. NaN fails it.
bool FitsInt(double value) {
    return value >= static_cast<double>(std::numeric_limits<int>::min()) &&
           value <= static_cast<double>(std::numeric_limits<int>::max());
}

} // namespace

bool JsonHelper::ToBool(const Json& value, bool& out) {
    if (value.is_null()) {
        out = false;
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (value.is_number()) {
        out = value.get<double>() != 0.0;
        return true;
    }
    if (value.is_string()) {
        std::string text(Trimmed(value.get_ref<const std::string&>()));
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Only these two words convert, in any letter case and with blanks around them; the text
        // "1" does not, although the number 1 does.
        if (text == "true" || text == "false") {
            out = text == "true";
            return true;
        }
    }
    return false;
}

bool JsonHelper::ToInt(const Json& value, int& out) {
    if (value.is_null()) {
        out = 0;
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    }
    // Tested before the signed branch because is_number_integer is also true for unsigned values,
    // and one above the int64 range would wrap when read as signed.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_float()) {
        // Rounding comes before the range check, so the value tested is the one that is cast: 2.5
        // gives 2 and 3.5 gives 4. Casting a double outside int's range would be undefined
        // behaviour.
        const double rounded = Engine::Mathf::RoundHalfToEven(value.get<double>());
        if (!std::isfinite(rounded) || !FitsInt(rounded)) return false;
        out = static_cast<int>(rounded);
        return true;
    }
    if (value.is_string()) {
        // Parsed as 64 bits and then narrowed, so "3000000000" is read correctly and refused by
        // the range check. Text takes no rounding, unlike a JSON fraction.
        std::int64_t number = 0;
        if (!ParseInteger(value.get_ref<const std::string&>(), number)) return false;
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(number);
        return true;
    }
    return false;
}

bool JsonHelper::ToFloat(const Json& value, float& out) {
    if (value.is_null()) {
        out = 0.0f;
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (value.is_number()) {
        out = static_cast<float>(value.get<double>());
        return true;
    }
    double number = 0.0;
    if (value.is_string() && ParseDouble(value.get_ref<const std::string&>(), number)) {
        out = static_cast<float>(number);
        return true;
    }
    return false;
}

bool JsonHelper::ToString(const Json& value, std::string& out) {
    if (value.is_null()) {
        out.clear();
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_boolean()) {
        // Capitalised, unlike the "true" and "false" that dump() would write; ToBool reads either
        // form.
        out = value.get<bool>() ? "True" : "False";
    } else if (value.is_number_float()) {
        out = Engine::ToInvariantString(value.get<double>());
    } else {
        // Integers, lists and objects end up here and become their JSON text, so every value
        // converts and the result is always true.
        out = value.dump();
    }
    return true;
}

// Returns a copy, so the result does not depend on `dict` staying alive.
Json JsonHelper::GetObject(const Json& dict, std::string_view key, const Json& defaultValue) {
    const Json* member = Member(dict, key);
    return member ? *member : defaultValue;
}

bool JsonHelper::GetBool(const Json& dict, std::string_view key, bool defaultValue) {
    const Json* member = Member(dict, key);
    if (member == nullptr) return defaultValue;
    bool value = false;
    // `value` is separate from the default, so a failed conversion cannot alter what is returned.
    if (ToBool(*member, value)) return value;
    WarnNotConverted(key, *member, "bool");
    return defaultValue;
}

int JsonHelper::GetInt(const Json& dict, std::string_view key, int defaultValue) {
    const Json* member = Member(dict, key);
    if (member == nullptr) return defaultValue;
    int value = 0;
    if (ToInt(*member, value)) return value;
    WarnNotConverted(key, *member, "int");
    return defaultValue;
}

float JsonHelper::GetFloat(const Json& dict, std::string_view key, float defaultValue) {
    const Json* member = Member(dict, key);
    if (member == nullptr) return defaultValue;
    float value = 0.0f;
    if (ToFloat(*member, value)) return value;
    WarnNotConverted(key, *member, "float");
    return defaultValue;
}

std::string JsonHelper::GetString(const Json& dict, std::string_view key, const std::string& defaultValue) {
    const Json* member = Member(dict, key);
    if (member == nullptr) return defaultValue;
    std::string value;
    // The result needs no check because ToString has no failing case. A null member gives empty
    // text and not the default.
    ToString(*member, value);
    return value;
}

std::vector<Json> JsonHelper::GetObjects(const Json& dict, std::string_view key,
                                         const std::vector<Json>& defaultValue) {
    const Json* member = Member(dict, key);
    // An empty list is still a list and gives an empty result, not the default.
    if (member == nullptr || !member->is_array()) return defaultValue;
    return std::vector<Json>(member->begin(), member->end());
}

std::vector<Json> JsonHelper::GetDictionaries(const Json& dict, std::string_view key,
                                              const std::vector<Json>& defaultValue) {
    const Json* member = Member(dict, key);
    if (member == nullptr || !member->is_array()) return defaultValue;
    std::vector<Json> items;
    items.reserve(member->size());
    for (const Json& item : *member)
        items.push_back(item.is_object() ? item : Json(nullptr));
    return items;
}

std::vector<int> JsonHelper::GetInts(const Json& dict, std::string_view key,
                                     const std::vector<int>& defaultValue) {
    const Json* member = Member(dict, key);
    if (member == nullptr || !member->is_array()) return defaultValue;
    std::vector<int> items;
    items.reserve(member->size());
    for (const Json& item : *member) {
        int value = 0;
        if (!ToInt(item, value)) {
            WarnNotConverted(key, item, "int");
            // One bad element discards the whole list, including those already converted: [1, "x",
            // 3] gives the default and not [1, 3]. A null element converts to 0 and stays.
            return defaultValue;
        }
        items.push_back(value);
    }
    return items;
}

std::vector<float> JsonHelper::GetFloats(const Json& dict, std::string_view key,
                                         const std::vector<float>& defaultValue) {
    const Json* member = Member(dict, key);
    if (member == nullptr || !member->is_array()) return defaultValue;
    std::vector<float> items;
    items.reserve(member->size());
    for (const Json& item : *member) {
        float value = 0.0f;
        if (!ToFloat(item, value)) {
            WarnNotConverted(key, item, "float");
            // As in GetInts, no partly converted list gets out.
            return defaultValue;
        }
        items.push_back(value);
    }
    return items;
}

} // namespace Game
