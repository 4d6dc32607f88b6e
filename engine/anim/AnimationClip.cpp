/*
 * Keeps a clip's float curves in one flat list and builds clips from JSON resources. A static
 * registration at the end hands LoadClip to Resources; a file is then parsed, its header values
 * are read, and each listed curve goes through SetCurve. Errors in the structure share one exit
 * that logs the reason and returns null, so a half-built clip is dropped. SetCurve keeps at most
 * one curve for each combination of path, type and property.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Engine {

void AnimationClip::SetCurve(std::string relativePath, std::string type, std::string property,
                             AnimationCurve curve) {
    // The three names together are the key and must match exactly, so the same property on another
    // path or type is a separate curve.
    auto same = [&](const Curve& c) {
        return c.path == relativePath && c.type == type && c.property == property;
    };
    auto it = std::find_if(_curves.begin(), _curves.end(), same);
    // Tested before the replace step, so a curve without keys is not stored; removing one that is
    // absent does nothing.
    if (curve.length() == 0) {
        if (it != _curves.end()) _curves.erase(it);
        return;
    }
    // A replaced curve keeps its place in the list; a new one goes to the end.
    if (it != _curves.end())
        it->curve = std::move(curve);
    else
        _curves.push_back({std::move(relativePath), std::move(type), std::move(property), std::move(curve)});
}

void AnimationClip::ClearCurves() {
    _curves.clear();
}

float AnimationClip::length() const {
    // A negative _length marks "not set", so an explicit 0 counts as a real length.
    if (_length >= 0.0f) return _length;
    float end = 0.0f;
    // Looks only at the last key of each curve, which relies on keys() being in time order. Curves
    // ending at 0.5 and 2.0 give 2.0; no curves give 0.
    for (const Curve& c : _curves)
        if (!c.curve.keys().empty()) end = std::max(end, c.curve.keys().back().time);
    return end;
}

namespace {

using nlohmann::json;

// Takes the mode as an integer or as an exact, case-sensitive name. When it returns false, out is
// left as it was.
bool ReadWrapMode(const json& value, WrapMode& out) {
    if (value.is_number_integer()) {
        const int mode = value.get<int>();
        // The cast below would accept other integers too, so the listed values are checked first:
        // 4 passes, 3 is refused.
        if (mode != 0 && mode != 1 && mode != 2 && mode != 4 && mode != 8) return false;
        out = static_cast<WrapMode>(mode);
        return true;
    }
    if (!value.is_string()) return false;
    const std::string name = value.get<std::string>();
    const std::pair<const char*, WrapMode> names[] = {{"Default", WrapMode::Default},
                                                      {"Once", WrapMode::Once},
                                                      {"Clamp", WrapMode::Clamp},
                                                      {"Loop", WrapMode::Loop},
                                                      {"PingPong", WrapMode::PingPong},
                                                      {"ClampForever", WrapMode::ClampForever}};
    for (const auto& [text, mode] : names)
        if (name == text) {
            out = mode;
            return true;
        }
    return false;
}

// A missing key and a value of the wrong type both give the fallback without an error:
// "frameRate": "30" as a string leaves the rate at its default.
float Number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

// Packaged clips (.anim.json): {"name", "length", "frameRate", "wrapMode", "curves": [{"path", "type",
// "property", "keys": [{"time", "value", "inTangent", "outTangent", "inWeight", "outWeight",
// "weightedMode"}]}]}. A malformed file loads nothing and says why.
std::shared_ptr<AnimationClip> LoadClip(const ResourceFile& file) {
    // The final false turns parse exceptions off. Broken text then gives a discarded value, which
    // is not an object and so fails the check below.
    const json document = json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimationClip> {
        Debug::LogError("Animation clip " + file.path + ": " + why);
        return nullptr;
    };
    if (!document.is_object()) return fail("not a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    std::string stem = file.file.filename().string();
    // Cuts at the first dot because the extension has two parts: "Walk.anim.json" becomes "Walk".
    if (const size_t dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
    clip->name = document.contains("name") && document["name"].is_string() ? document["name"].get<std::string>()
                                                                             : stem;
    clip->frameRate = Number(document, "frameRate", clip->frameRate);
    if (document.contains("length")) {
        // A negative length has to be refused here, since stored in the clip it would read as "not
        // set".
        if (!document["length"].is_number() || document["length"].get<float>() < 0.0f)
            return fail("\"length\" is not a time");
        clip->SetLength(document["length"].get<float>());
    }
    if (document.contains("wrapMode") && !ReadWrapMode(document["wrapMode"], clip->wrapMode))
        return fail("unknown \"wrapMode\"");
    auto curves = document.find("curves");
    // A file without "curves" is valid and gives an empty clip.
    if (curves == document.end()) return clip;
    if (!curves->is_array()) return fail("\"curves\" is not a list");
    for (const json& curve : *curves) {
        if (!curve.is_object() || !curve.contains("property") || !curve["property"].is_string() ||
            !curve.contains("type") || !curve["type"].is_string())
            return fail("a curve without a \"type\" and \"property\"");
        // A path that is missing or not a string becomes empty, which means the animated object
        // itself.
        const std::string path = curve.contains("path") && curve["path"].is_string() ? curve["path"].get<std::string>() : "";
        auto keys = curve.find("keys");
        if (keys == curve.end() || !keys->is_array()) return fail("a curve without \"keys\"");
        std::vector<Keyframe> frames;
        for (const json& key : *keys) {
            if (!key.is_object() || !key.contains("time") || !key["time"].is_number() || !key.contains("value") ||
                !key["value"].is_number())
                return fail("a key without a \"time\" and \"value\"");
            Keyframe frame;
            frame.time = key["time"].get<float>();
            frame.value = key["value"].get<float>();
            frame.inTangent = Number(key, "inTangent", 0.0f);
            frame.outTangent = Number(key, "outTangent", 0.0f);
            frame.inWeight = Number(key, "inWeight", frame.inWeight);
            frame.outWeight = Number(key, "outWeight", frame.outWeight);
            // The fraction is dropped before the range check, so 1.7 counts as 1. The check comes
            // before the enum cast, which would not refuse a 7.
            const int weighted = static_cast<int>(Number(key, "weightedMode", 0.0f));
            if (weighted < 0 || weighted > 3) return fail("unknown \"weightedMode\"");
            frame.weightedMode = static_cast<WeightedMode>(weighted);
            frames.push_back(frame);
        }
        // An empty "keys" list arrives as a curve without keys, so it adds nothing and removes an
        // earlier curve with the same names. If a file lists a property twice, the later entry
        // wins.
        clip->SetCurve(path, curve["type"].get<std::string>(), curve["property"].get<std::string>(),
                       AnimationCurve(std::move(frames)));
    }
    return clip;
}

// The comma expression runs the registration for its side effect during static initialization and
// gives the constant its value.
[[maybe_unused]] const bool s_loaderRegistered =
    (Resources::RegisterLoader<AnimationClip>(ResourceKind::AnimationClip, &LoadClip), true);

} // namespace

// The curve list is not among the reflected fields.
ENGINE_REFLECT(AnimationClip, "Engine.AnimationClip", FIELD(name), FIELD(frameRate), FIELD(wrapMode),
               SERIALIZED_FIELD(_length));

} // namespace Engine
