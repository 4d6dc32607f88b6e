/*
 * Marks the vertices of the graphic on the same object dirty; an object without a graphic is left
 * alone.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"

namespace Engine {

Graphic* BaseMeshEffect::graphic() const {
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::Refresh() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

ENGINE_REFLECT_BASES(BaseMeshEffect, "Engine.BaseMeshEffect", BASES(UIBehaviour));

} // namespace Engine
