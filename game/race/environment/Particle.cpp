/*
 * Instantiates an effect prefab in the constructor and keeps handles to its transform and particle
 * system for the owner to drive.
 */
#include "game/race/environment/Particle.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

Particle::Particle(const std::string& path, Engine::Transform* parent, const Engine::Vector3& position) {
    const auto prefab = Engine::Resources::Load<Engine::Prefab>(path);
    if (!prefab) {
        Engine::Debug::LogWarning("Particle effect not found: " + path);
        return;
    }
    Engine::GameObject* effect = Engine::Instantiate(prefab, parent, false);
    if (!effect) return;
    transform = effect->transform();
    // Set after parenting, these local values replace whatever placement the prefab's root had.
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(Engine::Quaternion::identity());
    transform->SetLocalScale(Engine::Vector3::one());
    // Can be empty while `transform` is set, if the root has no particle system, so users test the
    // two handles separately.
    system = effect->GetComponent<Engine::ParticleSystem>();
}

} // namespace Game
