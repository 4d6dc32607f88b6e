/*
 * Creates canvases from one configuration and reuses them through the base pool. A canvas has the
 * idle sorting order when it is made and gets it back on return, so whoever takes one has to set
 * its order.
 */
#include "framework/ui/internal/CanvasObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasUtility.h"
#include "framework/ui/UIConfigNode.h"

#include <utility>

namespace Vantrel::UI::Internal {

CanvasObjectPool::CanvasObjectPool(CanvasConfiguration cfg, ::Engine::Transform* uiParent,
                                   ::Engine::Camera* uiCamera, std::shared_ptr<const UIConfigNode> node)
    : configuration(std::move(cfg)), parent(uiParent), camera(uiCamera), uiConfigNode(std::move(node)) {}

::Engine::Ref<::Engine::Canvas> CanvasObjectPool::CreateElement() {
    ::Engine::Canvas* canvas = nullptr;
    ::Engine::RectTransform* windowsRoot = nullptr;
    bool shrank = false;
    ::Engine::Transform* parentTransform = parent.get();
    // Fills the canvas, its windows root and the shrink flag. A parent or camera that is gone is
    // passed as null, but the configuration node must exist.
    CanvasUtility::CreateCanvasFromConfig(parentTransform ? parentTransform->gameObject() : nullptr,
                                          camera.get(), configuration, *uiConfigNode, canvas, windowsRoot,
                                          shrank);
    canvas->SetSortingOrder(IdleSortingOrder);
    if (shrank) canvas->gameObject()->SetName(canvas->gameObject()->name() + ShrankSuffix);
    return canvas;
}

void CanvasObjectPool::DestroyElement(::Engine::Ref<::Engine::Canvas> element) {
    // Destroys the whole object, not just the canvas component; an element already gone is
    // skipped.
    if (::Engine::Canvas* canvas = element.get()) ::Engine::Object::Destroy(canvas->gameObject());
}

void CanvasObjectPool::OnObjectReturned(::Engine::Ref<::Engine::Canvas> element) {
    if (::Engine::Canvas* canvas = element.get()) canvas->SetSortingOrder(IdleSortingOrder);
}

} // namespace Vantrel::UI::Internal
