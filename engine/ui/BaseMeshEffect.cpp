#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"

namespace Engine {

Graphic* BaseMeshEffect::graphic() const {
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::Refresh() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

} // namespace Engine
