#pragma once
// Runs layout for one layout root: sizes are worked out bottom up (children before parents, all widths
// then all heights) and set top down (parents before children, self-fitting controllers before the
// groups on the same object). MarkLayoutForRebuild finds the outermost layout group above a changed
// rectangle and queues it once for the frame's canvas update; ForceRebuildLayoutImmediate lays a root
// out now.
#include "engine/core/Object.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Engine {

class RectTransform;

class LayoutRebuilder final : public ICanvasElement {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Dropped while the layout pass runs (that pass already covers the change).
    static void MarkLayoutForRebuild(RectTransform* rect);
    // For changes made by the layout pass itself that need another pass: queued for the next frame.
    static void MarkLayoutForRebuildNextFrame(RectTransform* rect);

    RectTransform* layoutRoot() const { return _root.get(); }

    void Rebuild(CanvasUpdate executing) override;
    void LayoutComplete() override;
    void GraphicUpdateComplete() override {}
    Transform* elementTransform() const override;
    bool IsElementDestroyed() const override { return !_root; }

    // Internals: rebuilders are pooled per world.
    void SetRoot(RectTransform* root);

private:
    Ref<RectTransform> _root;
};

} // namespace Engine
