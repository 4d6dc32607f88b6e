#pragma once
// The canvas UI of one world (a World extension): the canvases, raycasters, event systems and
// selectables that are enabled, and the frame's UI work. After LateUpdate (FramePhase::LateFrame) it
// sizes the canvases to the screen, brings rect transforms up to date, runs the canvas update registry
// (layout, then geometry) and gathers every canvas's draw list; the renderer's passes then draw them:
// screen-space camera and world-space canvases after each camera's scene, overlay canvases last.
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace Engine {

class BaseRaycaster;
class Camera;
class Canvas;
class CanvasScaler;
class EventSystem;
class Graphic;
class Selectable;
class UIRenderer;
class World;

class UISystem {
public:
    explicit UISystem(World& world);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The current world's UI (made on first use), or null when it has none yet.
    static UISystem& Current();
    static UISystem* Find();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return _canvases; }
    void AddScaler(CanvasScaler* scaler);
    void RemoveScaler(CanvasScaler* scaler);
    void AddRaycaster(BaseRaycaster* raycaster);
    void RemoveRaycaster(BaseRaycaster* raycaster);
    const std::vector<BaseRaycaster*>& raycasters() const { return _raycasters; }
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    const std::vector<EventSystem*>& eventSystems() const { return _eventSystems; }
    EventSystem* currentEventSystem() const { return _currentEventSystem; }
    void SetCurrentEventSystem(EventSystem* system) { _currentEventSystem = system; }
    void AddSelectable(Selectable* selectable);
    void RemoveSelectable(Selectable* selectable);
    const std::vector<Selectable*>& selectables() const { return _selectables; }

    // The frame's UI work up to drawing (the LateFrame hook); withDrawLists false leaves the draw
    // lists as they are (Canvas::ForceUpdateCanvases).
    void UpdateCanvases(bool withDrawLists = true);
    // Builds the draw lists the last update left for later (it had nothing to draw into).
    void BuildDeferredDrawLists();
    // Rebuilds a graphic's geometry once more after the update pass now running (a font atlas grew
    // after the graphic was rebuilt from it).
    void RebuildAfterUpdate(Graphic* graphic);
    // Raised before the canvases update, every frame and on ForceUpdateCanvases.
    Event<> willRenderCanvases;

    // Counts frames whose canvases were gathered; draw-list tests and benchmarks read it.
    long long updates() const { return _updates; }
    UIRenderer& renderer();

private:
    void EnsurePasses();
    void DrawForCamera(Camera& camera);
    void DrawOverlays();

    World& _world;
    int _lateHook = 0;
    int _cameraPass = 0;
    int _overlayPass = 0;
    bool _passesAdded = false;
    long long _updates = 0;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _roots;   // scratch: the sorting canvases of a frame, in draw order
    std::vector<CanvasScaler*> _scalers;
    std::vector<BaseRaycaster*> _raycasters;
    std::vector<EventSystem*> _eventSystems;
    EventSystem* _currentEventSystem = nullptr;
    std::vector<Selectable*> _selectables;
    std::unique_ptr<UIRenderer> _renderer;
    std::vector<Ref<Graphic>> _rebuildAfter, _rebuilding;
};

} // namespace Engine
