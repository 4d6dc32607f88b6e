/*
 * Runs a world's UI frame and draws its canvases. UpdateCanvases places the canvases, refreshes
 * rectangles, lets the registry rebuild what changed, then sorts the drawing canvases into _roots
 * and builds or defers their draw lists. The renderer's two passes walk _roots afterwards, so its
 * order is the draw order. The registered objects are held as raw pointers and must be removed
 * before they go away.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>

namespace Engine {
namespace {
// After LateUpdate code (cameras following their targets) and before the renderer's work.
constexpr int LateFrameOrder = 1000;
// Canvases draw after every other camera and overlay pass.
constexpr int PassOrder = 1000;

template <class T> void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Parents are refreshed before their children. An inactive object ends the walk for its whole
// subtree, while one without a RectTransform is merely passed through.
void RefreshRects(Transform* t) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (RectTransform* rt = RectTransform::Of(t)) rt->Refresh();
    for (int i = 0; i < t->childCount(); ++i) RefreshRects(t->GetChild(i));
}
} // namespace

UISystem::UISystem(World& world) : _world(world), _renderer(std::make_unique<UIRenderer>()) {
    _lateHook = world.AddHook(FramePhase::LateFrame, [this] { UpdateCanvases(true); }, LateFrameOrder);
}

// The hook and both passes capture `this`, so they have to go before the members do. FindExtension
// is used because the renderer may already be gone.
UISystem::~UISystem() {
    _world.RemoveHook(_lateHook);
    if (_passesAdded) {
        if (WorldRenderer* renderer = _world.FindExtension<WorldRenderer>()) {
            renderer->RemovePass(_cameraPass);
            renderer->RemovePass(_overlayPass);
        }
    }
}

UISystem& UISystem::Current() {
    return World::Current().Extension<UISystem>();
}

UISystem* UISystem::Find() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindExtension<UISystem>();
}

UIRenderer& UISystem::renderer() {
    return *_renderer;
}

// Called from AddCanvas, so a world that never has a canvas adds no passes to its renderer.
void UISystem::EnsurePasses() {
    if (_passesAdded) return;
    _passesAdded = true;
    WorldRenderer& renderer = _world.Extension<WorldRenderer>();
    _cameraPass = renderer.AddCameraPass([this](Camera& camera) { DrawForCamera(camera); }, PassOrder);
    _overlayPass = renderer.AddOverlayPass([this] { DrawOverlays(); }, PassOrder);
}

void UISystem::AddCanvas(Canvas* canvas) {
    AddOnce(_canvases, canvas);
    EnsurePasses();
}

// _roots outlives the update that filled it, so a canvas removed between the update and the
// drawing has to leave both lists.
void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
    std::erase(_roots, canvas);
}

void UISystem::AddScaler(CanvasScaler* scaler) { AddOnce(_scalers, scaler); }
void UISystem::RemoveScaler(CanvasScaler* scaler) { std::erase(_scalers, scaler); }
void UISystem::AddRaycaster(BaseRaycaster* raycaster) { AddOnce(_raycasters, raycaster); }
void UISystem::RemoveRaycaster(BaseRaycaster* raycaster) { std::erase(_raycasters, raycaster); }
void UISystem::AddSelectable(Selectable* selectable) { AddOnce(_selectables, selectable); }
void UISystem::RemoveSelectable(Selectable* selectable) { std::erase(_selectables, selectable); }

void UISystem::AddEventSystem(EventSystem* system) {
    AddOnce(_eventSystems, system);
    if (!_currentEventSystem) _currentEventSystem = system;
}

// When the current system leaves, the one registered longest takes over, or null if none remain.
void UISystem::RemoveEventSystem(EventSystem* system) {
    std::erase(_eventSystems, system);
    if (_currentEventSystem == system) _currentEventSystem = _eventSystems.empty() ? nullptr : _eventSystems.front();
}

// A graphic already waiting is not queued again, so it is dirtied once per round however often it
// asks.
void UISystem::RebuildAfterUpdate(Graphic* graphic) {
    for (const Ref<Graphic>& g : _rebuildAfter)
        if (g.get() == graphic) return;
    _rebuildAfter.emplace_back(graphic);
}

void UISystem::UpdateCanvases(bool withDrawLists) {
    willRenderCanvases.Invoke();
    // Indexing with the size read again each turn stays valid if a call adds to the list;
    // iterators might not.
    for (size_t i = 0; i < _scalers.size(); ++i) _scalers[i]->Handle();
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i];
        if (c->isRootCanvas()) c->UpdateRootPlacement();
    }
    // Rectangles changed from outside (new parents, moved transforms) report before layout runs.
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i];
        if (c->isRootCanvas()) RefreshRects(c->transform());
    }
    CanvasUpdateRegistry& registry = _world.Extension<CanvasUpdateRegistry>();
    registry.PerformUpdate();
    // At most two extra rounds, so a graphic that asks again on every rebuild cannot hang the
    // frame; what is still queued then waits for the next update.
    for (int round = 0; round < 2 && !_rebuildAfter.empty(); ++round) {
        // Swapping leaves _rebuildAfter free to take new requests while this batch is worked
        // through, and both vectors keep their capacity.
        _rebuilding.swap(_rebuildAfter);
        for (const Ref<Graphic>& g : _rebuilding)
            if (g) g->SetVerticesDirty();
        _rebuilding.clear();
        registry.PerformUpdate();
    }
    if (!withDrawLists) return;

    _roots.clear();
    // A nested canvas that overrides sorting gets its own place in the order, so _roots holds more
    // than root canvases.
    for (Canvas* c : _canvases)
        if (c->isRootCanvas() || c->overrideSorting()) _roots.push_back(c);
    // By sorting order, then creation; an insertion sort keeps this allocation free.
    auto before = [](const Canvas* a, const Canvas* b) {
        // The sequence breaks ties: of two canvases with sorting order 0, the earlier one is drawn
        // first and the later one lands on top.
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->sequence() < b->sequence();
    };
    for (size_t i = 1; i < _roots.size(); ++i)
        for (size_t j = i; j > 0 && before(_roots[j], _roots[j - 1]); --j) std::swap(_roots[j], _roots[j - 1]);
    // With nothing to draw into (a headless run), the lists are built only when someone reads them.
    const bool drawing = RenderSurface::Current() != nullptr;
    for (size_t i = 0; i < _roots.size(); ++i) {
        _roots[i]->SetRenderOrder(static_cast<int>(i));
        if (drawing)
            _roots[i]->BuildDrawList();
        else
            _roots[i]->DeferDrawList();
    }
    ++_updates;
}

// Reading drawList() is what builds a deferred list, so the result is deliberately dropped.
void UISystem::BuildDeferredDrawLists() {
    for (Canvas* c : _roots)
        if (!c->IsDestroyed()) c->drawList();
}

void UISystem::DrawForCamera(Camera& camera) {
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (Canvas* c : _roots) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        // Mode and camera come from the root, so a nested canvas follows the root it belongs to;
        // the layer test below uses the canvas's own object.
        const Canvas* root = c->rootCanvas();
        const RenderMode mode = root->effectiveRenderMode();
        if (mode == RenderMode::ScreenSpaceCamera) {
            if (root->worldCamera() != &camera) continue;
        } else if (mode == RenderMode::WorldSpace) {
            // Layer 5, for example, tests bit 32 of the camera's mask.
            if ((camera.cullingMask() & (1 << c->gameObject()->layer())) == 0) continue;
        } else {
            continue;
        }
        _renderer->Draw(c->drawList(), viewProjection, true);
    }
}

void UISystem::DrawOverlays() {
    const RenderSurface* surface = RenderSurface::Current();
    if (!surface) return;
    const float w = static_cast<float>(surface->width()), h = static_cast<float>(surface->height());
    // One unit is one surface pixel with the origin at a corner: on a surface 1920 wide, x 960
    // maps to the middle. The wide depth range leaves room for elements moved or turned out of the
    // plane.
    const Matrix4x4 viewProjection = Matrix4x4::Ortho(0.0f, w, 0.0f, h, -10000.0f, 10000.0f);
    for (Canvas* c : _roots) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (c->rootCanvas()->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) continue;
        _renderer->Draw(c->drawList(), viewProjection, false);
    }
}

} // namespace Engine
