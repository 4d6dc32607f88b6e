#pragma once
// A particle effect loaded from the game's resources and placed under a parent.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Engine {
class Transform;
class ParticleSystem;
} // namespace Engine

namespace Game {

class Particle {
public:
    // Loads the effect at `path` (a scene object template) and puts it at `position` under `parent`, with no
    // turn and unit scale. A missing resource leaves both handles empty.
    Particle(const std::string& path, Engine::Transform* parent, const Engine::Vector3& position);
    Particle() = default;

    Engine::Ref<Engine::Transform> transform;
    Engine::Ref<Engine::ParticleSystem> system;
};

} // namespace Game
