#include "game/track/Ground.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/CollisionFixer.h"

#include <vector>

namespace Game {

namespace {
// The collider is kept as a weak handle beside its address, so a lookup never answers for a collider
// that is gone and whose address a new one took.
struct Registration {
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Ground> ground;
};

std::unordered_map<const Engine::Collider*, Registration>& Grounds() {
    static std::unordered_map<const Engine::Collider*, Registration> grounds;
    return grounds;
}
} // namespace

const std::unordered_map<GroundType, float>& Ground::OffRoadFactors() {
    static const std::unordered_map<GroundType, float> factors = {
        {GroundType::Sand, 0.5f}, {GroundType::Snow, 0.7f}, {GroundType::Ice, 1.0f}};
    return factors;
}

float Ground::GetOffRoadFactor(GroundType type) {
    const auto& factors = OffRoadFactors();
    const auto it = factors.find(type);
    return it == factors.end() ? 0.0f : it->second;
}

Ground* Ground::Get(const Engine::Collider* collider) {
    // A collision fixer's box stands in for the ground it lies flush with.
    collider = CollisionFixer::SurfaceUnder(collider);
    if (!collider) return nullptr;
    const auto& grounds = Grounds();
    const auto it = grounds.find(collider);
    if (it == grounds.end() || it->second.collider.get() != collider) return nullptr;
    return it->second.ground.get();
}

size_t Ground::RegisteredCount() {
    return Grounds().size();
}

void Ground::Awake() {
    _rigid = GetComponentInParent<Engine::Rigidbody>(true);
    std::vector<Engine::Collider*> colliders;
    GetComponentsInChildren<Engine::Collider>(colliders, true);
    auto& grounds = Grounds();
    for (Engine::Collider* collider : colliders)
        grounds[collider] = Registration{collider, this};
}

void Ground::OnDestroy() {
    // A map is unloaded as a whole: its grounds go together.
    Grounds().clear();
}

ENGINE_REFLECT_ENUM(GroundType, "Game.GroundType", VALUE(Cancel), VALUE(Reset), VALUE(Normal), VALUE(Sand),
                    VALUE(Snow), VALUE(Ice), VALUE(Count));
ENGINE_REFLECT_BASES(Ground, "Game.Ground", BASES(Engine::Component), FIELD(type));

} // namespace Game
