#include "game/racing/DynamicWallGround.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/racing/DynamicWall.h"

#include <algorithm>
#include <unordered_map>

namespace Game {

namespace {
// The collider is kept as a weak handle beside its address, so a lookup never answers for a collider
// that is gone and whose address a new one took.
struct Registration {
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<DynamicWallGround> ground;
};

std::unordered_map<const Engine::Collider*, Registration>& Grounds() {
    static std::unordered_map<const Engine::Collider*, Registration> grounds;
    return grounds;
}

std::vector<Engine::Ref<DynamicWallGround>>& Enabled() {
    static std::vector<Engine::Ref<DynamicWallGround>> enabled;
    return enabled;
}
} // namespace

DynamicWallGround* DynamicWallGround::Get(const Engine::Collider* collider) {
    if (!collider) return nullptr;
    const auto it = Grounds().find(collider);
    if (it == Grounds().end() || it->second.collider.get() != collider) return nullptr;
    return it->second.ground.get();
}

const std::vector<Engine::Ref<DynamicWallGround>>& DynamicWallGround::EnabledSet() {
    return Enabled();
}

void DynamicWallGround::Trigger(const Engine::Collider* collider) {
    if (DynamicWallGround* ground = Get(collider)) ground->Trigger();
}

void DynamicWallGround::DisableAll() {
    // Lowering a wall runs no ground code, so the set does not change while it is walked.
    for (const auto& ground : Enabled())
        if (ground) ground->Disable();
    Enabled().clear();
}

void DynamicWallGround::Trigger() {
    if (dynamicWall) dynamicWall->OnZoneStay();
    auto& enabled = Enabled();
    if (std::find(enabled.begin(), enabled.end(), Engine::Ref<DynamicWallGround>(this)) == enabled.end())
        enabled.emplace_back(this);
}

void DynamicWallGround::Disable() {
    if (dynamicWall) dynamicWall->OnZoneExit();
}

void DynamicWallGround::Awake() {
    if (auto* collider = GetComponent<Engine::Collider>()) Grounds()[collider] = Registration{collider, this};
}

void DynamicWallGround::OnDestroy() {
    Grounds().clear();
    Enabled().clear();
}

ENGINE_REFLECT_BASES(DynamicWallGround, "Game.DynamicWallGround", BASES(Engine::Component),
                     FIELD(dynamicWall));

} // namespace Game
