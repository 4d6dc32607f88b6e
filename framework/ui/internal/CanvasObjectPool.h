#pragma once

#include "engine/core/Object.h"
#include "framework/kernel/pools/BaseObjectPool.h"
#include "framework/ui/CanvasConfiguration.h"

#include <memory>

namespace Engine {
class Camera;
class Canvas;
class Transform;
} // namespace Engine

namespace Vantrel::UI {
class UIConfigNode;
}

namespace Vantrel::UI::Internal {

// Canvases of one canvas configuration, made under the UI root on demand and kept for reuse. Idle
// canvases stay active and empty, sorted below every run (order -1).
class CanvasObjectPool final : public BaseObjectPool<::Engine::Ref<::Engine::Canvas>> {
public:
    // Marks a canvas whose windows root was shrunk to the safe area.
    static constexpr const char* ShrankSuffix = " (Shrank)";
    static constexpr int IdleSortingOrder = -1;

    CanvasObjectPool(CanvasConfiguration cfg, ::Engine::Transform* uiParent, ::Engine::Camera* uiCamera,
                     std::shared_ptr<const UIConfigNode> uiConfigNode);

    const CanvasConfiguration& Configuration() const { return configuration; }

protected:
    ::Engine::Ref<::Engine::Canvas> CreateElement() override;
    void DestroyElement(::Engine::Ref<::Engine::Canvas> element) override;
    void OnObjectReturned(::Engine::Ref<::Engine::Canvas> element) override;

private:
    CanvasConfiguration configuration;
    ::Engine::Ref<::Engine::Transform> parent;
    ::Engine::Ref<::Engine::Camera> camera;
    std::shared_ptr<const UIConfigNode> uiConfigNode;
};

} // namespace Vantrel::UI::Internal
