#pragma once
// The area UI is drawn in. A root canvas (one with no canvas above it) covers the screen in the two
// screen-space modes, sized to the screen divided by its scale factor: overlay canvases draw over
// everything after the cameras, camera canvases stand at `planeDistance` in front of their camera and
// draw with its scene. World-space canvases are placed like any object and drawn by every camera that
// sees their layer. Canvases below another one draw as part of it unless they override sorting, when
// they sort among the root canvases by their own order.
//
// A canvas needs a RectTransform (added with it when missing); a root screen-space canvas drives that
// rectangle and its transform.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;
class CanvasRenderer;
class Graphic;
class MaskableGraphic;
class RectTransform;
class Transform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
    ENGINE_REFLECT_ACCESS(Canvas);

public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode value);
    // The camera of a screen-space camera canvas, and the camera events on a world-space canvas are
    // seen through (the main camera when none is set).
    Camera* worldCamera() const { return _worldCamera.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float value) { _planeDistance = value; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }
    // A nested canvas sorts by its own order instead of drawing inside its parent canvas.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    bool pixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool value) { _pixelPerfect = value; }

    // Canvas units per screen pixel divisor: a root canvas is the screen's size divided by it. Set by
    // the canvas scaler; nested canvases use their root's.
    float scaleFactor() const;
    void SetScaleFactor(float value);
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas this one draws with: itself for root and override-sorting canvases, else the
    // nearest such canvas above it.
    Canvas* sortingCanvas() const;
    // The screen area a screen-space canvas covers, in pixels.
    Rect pixelRect() const;
    // Position among the canvases drawn last frame (lower draws first); -1 when not drawn.
    int renderOrder() const { return _renderOrder; }
    // The render mode that takes effect: a camera canvas with no camera acts as an overlay.
    RenderMode effectiveRenderMode() const;
    // The camera events on this canvas are seen through: null for overlays.
    Camera* eventCamera() const;

    RectTransform* rectTransform() const;

    // Lays out and rebuilds every canvas now, as happens before drawing.
    static void ForceUpdateCanvases();
    // Raised before the canvases update (the current world's).
    static Event<>& willRenderCanvases();

    // Internals of the UI system.
    void UpdateRootPlacement();
    // Gathers the draw list again unless nothing it was gathered from changed since (then the
    // cached batches stay, and their GPU copy with them). When only graphics that draw in runs of
    // their own changed (particles), just their runs are refreshed. True when it was gathered.
    bool BuildDrawList();
    // Leaves the draw list to be built when it is next read: with nothing to draw into, a frame
    // gathers no canvas.
    void DeferDrawList() { _drawListDeferred = true; }
    // Forgets the cached draw list: the next build gathers it in full.
    void InvalidateDrawList() { _cache.valid = false; }
    const CanvasDrawList& drawList() const {
        const_cast<Canvas*>(this)->BuildDeferredDrawList();
        return _drawList;
    }
    CanvasDrawList& drawList() {
        BuildDeferredDrawList();
        return _drawList;
    }
    void SetRenderOrder(int order) { _renderOrder = order; }
    long long sequence() const { return _sequence; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasBuilder;
    void BuildDeferredDrawList() {
        if (_drawListDeferred) BuildDrawList();
    }
    // What the last build read, to tell cheaply whether it still holds: each object visited in order
    // (its children and components), each graphic's renderer and placement, and the values of the
    // groups, clips, masks and nested canvases it obeyed.
    struct CachedNode {
        const Transform* transform;
        std::uint64_t components; // signature of the object's components and their enabled states
        int childCount;
        int values; // entries of `values` and `graphics` the object added
        int graphics;
        bool active;
        bool stopped; // a nested canvas sorting on its own: nothing below drew here
    };
    struct CachedGraphic {
        const Graphic* graphic;
        const CanvasRenderer* renderer;
        const MaskableGraphic* maskable;
        std::uint32_t version;
        bool maskableValue;
        bool ownBatch; // refreshed in its own run when it changes, without a gather
        Matrix4x4 matrix;
    };
    // A graphic that draws in a run of its own, and what its run obeys.
    struct OwnBatchGraphic {
        Graphic* graphic;
        CanvasRenderer* renderer;
        MaskableGraphic* maskable;
        int cached; // its entry of `graphics`
        int batch;
        float groupAlpha;
        bool clipping;
        Rect clip;
    };
    struct CachedValue {
        const Component* component;
        int kind;
        float values[4];
    };
    // Scratch of a build: each graphic's triangles and screen box, by the run they joined.
    struct BuildElement {
        int batch;
        int first; // in `staged`
        int count;
        int next; // the next element of the same run, or -1
        float x0, y0, x1, y1;
        bool flat; // lies in the canvas's plane
    };
    struct BatchElements {
        int first;
        int last;
        bool own = false; // the run of one graphic that draws on its own: its place changes
    };
    struct BuildCache {
        bool valid = false;
        Matrix4x4 canvasMatrix;
        float parentAlpha = 1.0f;
        std::vector<CachedNode> nodes;
        std::vector<CachedGraphic> graphics;
        std::vector<CachedValue> values;
        std::vector<std::uint32_t> staged;
        std::vector<BuildElement> elements;
        std::vector<BatchElements> batchElements;
        std::vector<OwnBatchGraphic> ownBatches;
    };
    // Whether the last build still holds; `ownChanged` tells whether a graphic drawing in its own run
    // changed since (that alone does not need a gather).
    bool CacheHolds(bool& ownChanged) const;
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _pixelPerfect = false;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    int _renderOrder = -1;
    long long _sequence = 0;
    CanvasDrawList _drawList;
    bool _drawListDeferred = false;
    BuildCache _cache;
};

} // namespace Engine
