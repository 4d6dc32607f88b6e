#pragma once

#include "engine/core/Object.h"
#include "framework/ui/Hierarchy.h"
#include "framework/ui/internal/CanvasObjectPool.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Transform;
} // namespace Engine

namespace Vantrel::UI {

class UIConfigNode;

// A window hierarchy that gives each run of consecutive visible windows sharing a canvas key its own
// canvas from that key's pool, with sorting orders rising along the render queue, so windows of
// different canvases interleave correctly. Hidden windows wait on their key's inactive canvas.
class CanvasHierarchy final : public Hierarchy {
public:
    static constexpr std::string_view MainCanvasKey = "main";
    static constexpr int InitialPoolSize = 3;

    // One run: a pooled canvas holding windows that are consecutive in the render queue.
    struct SortedCanvas {
        ::Engine::Ref<::Engine::Canvas> canvas;
        ::Engine::Ref<::Engine::RectTransform> windowsRoot; // the canvas's "SafeArea" child
        std::string key;
        std::vector<::Engine::Ref<Window>> windows; // in render order
        const std::vector<Window*>* hierarchyVisibleWindows = nullptr;

        // Render-queue position of the first window; 0 when there is none.
        int Min() const;
        // Render-queue position of the last window (Min + count - 1).
        int Max() const;
    };

    // A key's parked canvas: hidden windows of that key wait under its windows root.
    struct InactiveCanvas {
        ::Engine::Ref<::Engine::Canvas> canvas;
        ::Engine::Ref<::Engine::Transform> windowsRoot;
    };

    CanvasHierarchy(::Engine::GameObject* root, ::Engine::Camera* screenSpaceCamera,
                    std::shared_ptr<const UIConfigNode> uiConfigNode);
    ~CanvasHierarchy() override;

    std::string GetCanvasKeyForWindow(const Window* window) const;
    SortedCanvas* GetCanvasForWindow(const Window* window) const;
    SortedCanvas* CreateCanvas(const std::string& key);
    void MoveWindowToCanvas(Window* window, SortedCanvas* c, int index);
    void RemoveWindowFromCanvas(Window* window, SortedCanvas* sc);
    void MoveWindowToDisabledCanvas(Window* window);
    void SortCanvases();

    void AssignWindow(Window* newWindow) override;
    void SortWindow(Window* window, int index) override;
    void WindowWasHidden(Window* window) override;
    void RemoveWindowInternal(Window* window) override;

    // The runs in render order.
    const std::vector<std::unique_ptr<SortedCanvas>>& Canvases() const { return canvases; }
    // The pool of a key, or null for a key the configuration does not define.
    Internal::CanvasObjectPool* PoolFor(std::string_view key) const;
    // The inactive canvas of a key, or null.
    ::Engine::Canvas* DisabledCanvasFor(std::string_view key) const;
    int OrderInLayerRelativeDistance() const { return orderInLayerRelativeDistance; }

private:
    // Runs whose windows were destroyed while visible lose them; emptied runs give their canvas back.
    void DropDestroyedWindows();
    void ReleaseRun(SortedCanvas* run);

    std::map<std::string, std::unique_ptr<Internal::CanvasObjectPool>, std::less<>> canvasPool;
    std::map<std::string, InactiveCanvas, std::less<>> disabledCanvases;
    std::vector<std::unique_ptr<SortedCanvas>> canvases;
    int orderInLayerRelativeDistance = 10;
    std::shared_ptr<const UIConfigNode> configNode;
};

} // namespace Vantrel::UI
