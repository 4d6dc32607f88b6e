#pragma once
// A clip for the legacy animation player: curves of float values over time, each bound to a property
// of the animated object or of one below it (by a "/"-separated path of child names, empty for the
// object itself). Transform properties are "localPosition.x|y|z", "localRotation.x|y|z|w",
// "localEulerAngles.x|y|z" and "localScale.x|y|z" of type "Transform"; "active" of type "GameObject"
// switches the object on above 0.5; other component properties are those AnimationBindings knows.
// Packaged clips are text resources of their own kind (.anim.json, see content/README.md), loaded with
// Resources::Load<AnimationClip> and named in scenes and prefabs as {"resource": "Animations/..."}.
#include "engine/core/ReflectAccess.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/WrapMode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip : public std::enable_shared_from_this<AnimationClip> {
public:
    struct Curve {
        std::string path;
        std::string type;
        std::string property;
        AnimationCurve curve;
    };

    std::string name;
    float frameRate = 60.0f;
    // How the clip continues past its end when played; Default means Once.
    WrapMode wrapMode = WrapMode::Default;

    // Adds or replaces the curve of a property; a curve without keys removes it.
    void SetCurve(std::string relativePath, std::string type, std::string property, AnimationCurve curve);
    void ClearCurves();
    const std::vector<Curve>& curves() const { return _curves; }
    // The time of the last key of all curves, unless set.
    float length() const;
    void SetLength(float value) { _length = value; }
    bool empty() const { return _curves.empty(); }

private:
    ENGINE_REFLECT_ACCESS(AnimationClip);
    std::vector<Curve> _curves;
    float _length = -1.0f;
};

} // namespace Engine
