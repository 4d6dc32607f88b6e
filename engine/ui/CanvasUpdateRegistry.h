#pragma once
// The queue of UI work done once a frame before the canvases draw: elements whose layout changed are
// rebuilt first (pre-layout, layout, post-layout, parents before children), then elements whose look
// changed rebuild their geometry (pre-render, late pre-render). Each queue then hears that it is done
// (LayoutComplete, GraphicUpdateComplete). One registry per world; elements register themselves when
// they change and leave when disabled or destroyed.
#include <vector>

namespace Engine {

class Transform;
class World;

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4, MaxUpdateValue = 5 };

// Something the canvas update rebuilds.
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    virtual void LayoutComplete() = 0;
    virtual void GraphicUpdateComplete() = 0;
    // Where it sits in the hierarchy (layout runs from the top down); null when it has no place.
    virtual Transform* elementTransform() const = 0;
    virtual bool IsElementDestroyed() const = 0;
};

class CanvasUpdateRegistry {
public:
    explicit CanvasUpdateRegistry(World& world);
    CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
    CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

    // The current world's registry.
    static CanvasUpdateRegistry& instance();

    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    // False when the element cannot be queued now (the layout pass is running).
    static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static bool TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // Runs both queues (the canvases call this before they draw, Canvas::ForceUpdateCanvases too).
    void PerformUpdate();

    bool IsQueuedForLayout(const ICanvasElement* element) const;
    bool IsQueuedForGraphics(const ICanvasElement* element) const;

private:
    bool AddLayout(ICanvasElement* element);
    bool AddGraphic(ICanvasElement* element);
    void Remove(ICanvasElement* element);
    void RunLayout();
    void RunGraphics();

    std::vector<ICanvasElement*> _layout;
    std::vector<ICanvasElement*> _graphics;
    std::vector<int> _depths; // scratch for the layout sort
    std::vector<ICanvasElement*> _sorted;
    bool _performingLayout = false;
    bool _performingGraphics = false;
};

} // namespace Engine
