#pragma once
// What weapons play beyond their own effects: their sounds, at a point or following a transform, and
// the haptic pulse of a hit on the player car. Until the sound manager plays clips and the haptics
// are built, it counts what was asked, so races and tests can see it.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <array>

namespace Engine {
class Transform;
}

namespace Game {

class CombatFeedback {
public:
    enum class Sound { Shoot = 0, Laser = 1, Missile = 2, Explosion = 3, Count = 4 };

    static void PlayAt(Sound sound, const Engine::Vector3& position) {
        ++_plays[static_cast<size_t>(sound)];
        _lastPosition = position;
    }
    static void PlayAttached(Sound sound, Engine::Transform* parent) {
        ++_plays[static_cast<size_t>(sound)];
        _lastParent = parent;
    }
    // A rigid-impact haptic pulse.
    static void RigidImpact() { ++_impacts; }

    static int Plays(Sound sound) { return _plays[static_cast<size_t>(sound)]; }
    static int Impacts() { return _impacts; }
    static void Reset() {
        _plays = {};
        _impacts = 0;
    }

private:
    static inline std::array<int, static_cast<size_t>(Sound::Count)> _plays{};
    static inline int _impacts = 0;
    static inline Engine::Vector3 _lastPosition = Engine::Vector3::zero();
    static inline Engine::Ref<Engine::Transform> _lastParent;
};

} // namespace Game
