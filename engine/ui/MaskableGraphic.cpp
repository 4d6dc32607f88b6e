/*
 * Turns changes of maskability and culling into the rebuilds and the event they call for; setting
 * the same value again does nothing.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/core/Reflect.h"

#include "engine/ui/CanvasRenderer.h"

namespace Engine {

void MaskableGraphic::SetMaskable(bool value) {
    if (_maskable == value) return;
    _maskable = value;
    SetMaterialDirty();
}

void MaskableGraphic::Cull(bool culled) {
    CanvasRenderer* renderer = canvasRenderer();
    if (renderer->cull() == culled) return;
    renderer->SetCull(culled);
    // Raised after the renderer has switched, so listeners find the new state in place.
    onCullStateChanged.Invoke(culled);
    if (!culled) SetVerticesDirty();
}

ENGINE_REFLECT_BASES(MaskableGraphic, "Engine.MaskableGraphic", BASES(Graphic), SERIALIZED_FIELD(_maskable));

} // namespace Engine
