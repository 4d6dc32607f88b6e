/*
 * Lets the engine's JSON layer store animation curves by specializing its traits for the curve
 * type. Writing emits every key with all seven members. Reading checks each entry while it
 * collects the keys in a local list, and the curve is touched only after the whole input has
 * passed.
 */
#pragma once
// The stored form of an animation curve in effect definitions: {"keys": [{"time", "value", "inTangent",
// "outTangent", "inWeight", "outWeight", "weightedMode"}, ...]}; missing key members keep their defaults.
#include "engine/core/JsonTraits.h"
#include "engine/math/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Engine {

template <> struct JsonTraits<AnimationCurve> {
    static nlohmann::json Write(const AnimationCurve& curve, WriteContext&) {
        // Starting from an explicit array makes a curve without keys come out as [] and not as
        // null.
        nlohmann::json keys = nlohmann::json::array();
        for (const Keyframe& key : curve.keys())
            keys.push_back({{"time", key.time},
                            {"value", key.value},
                            {"inTangent", key.inTangent},
                            {"outTangent", key.outTangent},
                            {"inWeight", key.inWeight},
                            {"outWeight", key.outWeight},
                            {"weightedMode", static_cast<int>(key.weightedMode)}});
        // The inner pair begins with a string, so the library builds an object with one member
        // here, not a nested array.
        return {{"keys", keys}};
    }
    // Returns false at the first malformed entry and leaves the curve as it was; an empty key
    // array is accepted.
    static bool Read(const nlohmann::json& json, AnimationCurve& curve, ReadContext&) {
        if (!json.is_object()) return false;
        const auto keys = json.find("keys");
        if (keys == json.end() || !keys->is_array()) return false;
        std::vector<Keyframe> read;
        read.reserve(keys->size());
        for (const nlohmann::json& entry : *keys) {
            if (!entry.is_object()) return false;
            Keyframe key;
            if (!Number(entry, "time", key.time) || !Number(entry, "value", key.value) ||
                !Number(entry, "inTangent", key.inTangent) || !Number(entry, "outTangent", key.outTangent) ||
                !Number(entry, "inWeight", key.inWeight) || !Number(entry, "outWeight", key.outWeight))
                return false;
            // The range is checked before the cast, so the enum can't receive a value outside 0 to
            // 3; 4 is rejected, and so is 1.0, which is not stored as an integer.
            if (const auto mode = entry.find("weightedMode"); mode != entry.end()) {
                if (!mode->is_number_integer()) return false;
                const int value = mode->get<int>();
                if (value < 0 || value > 3) return false;
                key.weightedMode = static_cast<WeightedMode>(value);
            }
            read.push_back(key);
        }
        curve.SetKeys(std::move(read));
        return true;
    }

private:
    // An absent member keeps the default; a present one must be a number.
    static bool Number(const nlohmann::json& entry, const char* name, float& value) {
        const auto found = entry.find(name);
        if (found == entry.end()) return true;
        // Integers pass as well as fractions, so a time of 1 is read as 1.0f, while a string or
        // null fails the whole curve.
        if (!found->is_number()) return false;
        value = found->get<float>();
        return true;
    }
};

} // namespace Engine
