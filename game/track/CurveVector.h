#pragma once
// Keyframed curves per axis, evaluated along a track (scale, offset), and the JSON form of the
// engine's curves and layer masks used by track content.
#include "engine/core/JsonTraits.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <nlohmann/json.hpp>

namespace Game {

class CurveVector2 {
public:
    Engine::AnimationCurve x;
    Engine::AnimationCurve y;

    CurveVector2() = default;
    CurveVector2(float valueX, float valueY);
    CurveVector2(Engine::AnimationCurve x, Engine::AnimationCurve y) : x(std::move(x)), y(std::move(y)) {}
    virtual ~CurveVector2() = default;

    // Curves without keys.
    static CurveVector2 zero() { return {}; }
    // Constant curves of value 1.
    static CurveVector2 one() { return {1.0f, 1.0f}; }

    Engine::Vector2 Evaluate(float time) const;
    // Per axis: the override's curve when it has at least 2 keys, else the base's, else a constant.
    static CurveVector2 GetOverride(const CurveVector2* curve, const CurveVector2* curveOverride,
                                    float defaultValue);
    // Adds to (or multiplies) every key value of the x and y curves, in place.
    CurveVector2& Add(const Engine::Vector2& value);
    CurveVector2& Scale(const Engine::Vector2& scale);
    CurveVector2 Clone() const { return *this; }
};

class CurveVector3 : public CurveVector2 {
public:
    Engine::AnimationCurve z;

    CurveVector3() = default;
    CurveVector3(float valueX, float valueY, float valueZ);
    CurveVector3(Engine::AnimationCurve x, Engine::AnimationCurve y, Engine::AnimationCurve z)
        : CurveVector2(std::move(x), std::move(y)), z(std::move(z)) {}

    static CurveVector3 zero() { return {}; }
    static CurveVector3 one() { return {1.0f, 1.0f, 1.0f}; }

    Engine::Vector3 Evaluate(float time) const;
    static CurveVector3 GetOverride(const CurveVector3* curve, const CurveVector3* curveOverride,
                                    float defaultValue);
    CurveVector3 Clone() const { return *this; }
};

// A curve of two keys, at times 0 and 1, both of that value.
Engine::AnimationCurve ConstantCurve(float value);

} // namespace Game

namespace Engine {

// Curves are written as lists of keys: [time, value] or [time, value, inTangent, outTangent].
template <> struct JsonTraits<AnimationCurve> {
    static nlohmann::json Write(const AnimationCurve& value, WriteContext&) {
        nlohmann::json keys = nlohmann::json::array();
        for (const Keyframe& key : value.keys())
            keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
        return keys;
    }
    static bool Read(const nlohmann::json& json, AnimationCurve& value, ReadContext&) {
        if (!json.is_array()) return false;
        std::vector<Keyframe> keys;
        for (const auto& entry : json) {
            if (!entry.is_array() || entry.size() < 2 || entry.size() > 4) return false;
            for (const auto& number : entry)
                if (!number.is_number()) return false;
            Keyframe key;
            key.time = entry[0].get<float>();
            key.value = entry[1].get<float>();
            if (entry.size() > 2) key.inTangent = entry[2].get<float>();
            if (entry.size() > 3) key.outTangent = entry[3].get<float>();
            keys.push_back(key);
        }
        value.SetKeys(std::move(keys));
        return true;
    }
};

// Layer masks are written as their integer value.
template <> struct JsonTraits<LayerMask> {
    static nlohmann::json Write(const LayerMask& value, WriteContext&) { return value.value; }
    static bool Read(const nlohmann::json& json, LayerMask& value, ReadContext&) {
        if (!json.is_number_integer()) return false;
        value.value = json.get<int>();
        return true;
    }
};

} // namespace Engine
