#pragma once
// Marks an object that shapes the surrounding terrain; it can give itself a box collider around its
// visible parts for the terrain tool to test against.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/Object.h"

namespace Engine {
class BoxCollider;
}

namespace Game {

class TerrainShaper final : public Engine::Component {
public:
    float terrainOffset = 0.2f;
    bool shapeByBounds = false;

    TerrainShaper() { SetName("TerrainShaper"); }

    void PrepareBoundsCollider();
    void DestroyBoundsCollider();
    Engine::BoxCollider* BoundsCollider() const { return _boundsCollider.get(); }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    ENGINE_REFLECT_ACCESS(TerrainShaper);
    Engine::Ref<Engine::BoxCollider> _boundsCollider;
};

} // namespace Game
