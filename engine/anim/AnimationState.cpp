/*
 * Converts play time to a share of the clip's length and back, treating a missing clip as zero
 * length.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/AnimationClip.h"

namespace Engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : _name(std::move(name)), _clip(std::move(clip)) {}

float AnimationState::length() const {
    return _clip ? _clip->length() : 0.0f;
}

float AnimationState::normalizedTime() const {
    const float l = length();
    // Avoids dividing by zero for an empty clip.
    return l > 0.0f ? _time / l : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) {
    _time = value * length();
}

} // namespace Engine
