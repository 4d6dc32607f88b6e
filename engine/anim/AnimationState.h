#pragma once
// The playing state of one clip in an Animation: its time, speed, wrap mode and whether it plays.
#include "engine/math/WrapMode.h"

#include <memory>
#include <string>

namespace Engine {

class AnimationClip;

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return _name; }
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    float length() const;

    float time() const { return _time; }
    void SetTime(float value) { _time = value; }
    // Time as a share of the length.
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    // Default takes the Animation's wrap mode, then the clip's, then Once.
    WrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode value) { _wrapMode = value; }
    // Whether the state plays (advances and drives its properties).
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }
    float weight() const { return _weight; }
    void SetWeight(float value) { _weight = value; }

private:
    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    float _time = 0.0f;
    float _speed = 1.0f;
    WrapMode _wrapMode = WrapMode::Default;
    bool _enabled = false;
    float _weight = 1.0f;
};

} // namespace Engine
