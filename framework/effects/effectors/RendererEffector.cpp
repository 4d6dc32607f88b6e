/*
 * Wraps whichever drawable component the object has in one RenderInfo interface, so that derived
 * effectors need not know its kind.
 */
#include "framework/effects/effectors/RendererEffector.h"

#include "engine/core/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/effects/internal/CanvasGroupRenderInfo.h"
#include "framework/effects/internal/GraphicRenderInfo.h"
#include "framework/effects/internal/RendererRenderInfo.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Effects {

// The wrapper is built at the first successful call and reused from then on. The tests run in
// order of precedence: an object with both a CanvasGroup and a Graphic is driven through the
// group. Callers must handle null.
Internal::RenderInfo* RendererEffector::Renderer() {
    if (renderer) return renderer.get();
    if (auto* group = GetComponent<Engine::CanvasGroup>())
        renderer = std::make_unique<Internal::CanvasGroupRenderInfo>(group);
    else if (auto* graphic = GetComponent<Engine::Graphic>())
        renderer = std::make_unique<Internal::GraphicRenderInfo>(graphic);
    else if (auto* target = GetComponent<Engine::Renderer>())
        renderer = std::make_unique<Internal::RendererRenderInfo>(target);
    else
        Log::Error("Can't find matching renderer in this effect's object!");
    return renderer.get();
}

ENGINE_REFLECT_BASES(RendererEffector, "Vantrel.Effects.RendererEffector", BASES(Effector));

} // namespace Vantrel::Effects
