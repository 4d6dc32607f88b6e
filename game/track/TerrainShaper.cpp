/*
 * Gives an object a temporary box collider enclosing its enabled renderers and removes it again.
 * The box is remembered in _boundsCollider, which holds just one, so each prepare should be
 * followed by a destroy before the next.
 */
#include "game/track/TerrainShaper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

namespace Game {

void TerrainShaper::PrepareBoundsCollider() {
    if (!shapeByBounds) return;
    std::vector<Engine::Renderer*> renderers;
    GetComponentsInChildren(renderers, false);
    std::erase_if(renderers, [](Engine::Renderer* r) { return !r->enabled(); });
    if (renderers.empty()) return;
    Engine::Transform* t = transform();
    const Engine::Quaternion rotation = t->localRotation();
    const Engine::Vector3 scale = t->localScale();
    // Renderer bounds are aligned to the world axes, so the object's own rotation and scale are
    // neutralized while measuring and put back at the end.
    t->SetLocalRotation(Engine::Quaternion::identity());
    t->SetLocalScale(Engine::Vector3::one());
    // Starts from a real renderer's bounds, as a default box could pull in an unrelated point.
    Engine::Bounds bounds = renderers.front()->bounds();
    for (size_t i = 1; i < renderers.size(); ++i)
        bounds.Encapsulate(renderers[i]->bounds());
    // Bounds without any extent get no collider.
    if (bounds.size().magnitude() > 0.0f) {
        auto* box = gameObject()->AddComponent<Engine::BoxCollider>();
        box->SetCenter(t->InverseTransformPoint(bounds.center));
        box->SetSize(t->InverseTransformVector(bounds.size()));
        _boundsCollider = box;
    }
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
}

void TerrainShaper::DestroyBoundsCollider() {
    if (_boundsCollider) Engine::Object::DestroyImmediate(_boundsCollider.get());
    _boundsCollider.Reset();
}

ENGINE_REFLECT_BASES(TerrainShaper, "Game.TerrainShaper", BASES(Engine::Component), FIELD(terrainOffset),
                     FIELD(shapeByBounds), SERIALIZED_FIELD(_boundsCollider));

} // namespace Game
