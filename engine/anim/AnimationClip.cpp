#include "engine/anim/AnimationClip.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace Engine {

void AnimationClip::SetCurve(std::string relativePath, std::string type, std::string property,
                             AnimationCurve curve) {
    auto same = [&](const Curve& c) {
        return c.path == relativePath && c.type == type && c.property == property;
    };
    auto it = std::find_if(_curves.begin(), _curves.end(), same);
    if (curve.length() == 0) {
        if (it != _curves.end()) _curves.erase(it);
        return;
    }
    if (it != _curves.end())
        it->curve = std::move(curve);
    else
        _curves.push_back({std::move(relativePath), std::move(type), std::move(property), std::move(curve)});
}

void AnimationClip::ClearCurves() {
    _curves.clear();
}

float AnimationClip::length() const {
    if (_length >= 0.0f) return _length;
    float end = 0.0f;
    for (const Curve& c : _curves)
        if (!c.curve.keys().empty()) end = std::max(end, c.curve.keys().back().time);
    return end;
}

ENGINE_REFLECT(AnimationClip, "Engine.AnimationClip");

} // namespace Engine
