#pragma once
// A document on screen: the component that gives a panel its tree (from a layout template by resource
// name) and its settings, and the world's panel system that runs every enabled document's panel in the
// frame (pointer input, scheduled callbacks, styles and layout, draw lists after LateUpdate) and draws
// them over everything else, in the order of their settings' sorting order (then the document's own).
// Pointer events go to the top-most panel first; a panel that uses one keeps it from those below, and
// a pressed pointer stays with the panel it was pressed on until it is released.
#include "engine/core/Component.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/documents/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class UIRenderer;
class World;
} // namespace Engine

namespace Engine::UIElements {

class UIDocument final : public Component {
public:
    UIDocument();
    ~UIDocument() override;

    const std::shared_ptr<PanelSettings>& panelSettings() const { return _panelSettings; }
    void SetPanelSettings(std::shared_ptr<PanelSettings> settings);
    // The layout template's resource path; the tree is made anew each time the document is enabled.
    const std::string& visualTreeAsset() const { return _visualTreeAsset; }
    void SetVisualTreeAsset(std::string path);
    float sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(float value) { _sortingOrder = value; }

    // The panel's root; null while the document is disabled.
    VisualElement* rootVisualElement() const { return _panel ? &_panel->visualTree() : nullptr; }
    Panel* panel() const { return _panel.get(); }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PanelSettings> _panelSettings;
    std::string _visualTreeAsset;
    float _sortingOrder = 0.0f;
    std::unique_ptr<Panel> _panel;
};

class PanelSystem {
public:
    explicit PanelSystem(World& world);
    ~PanelSystem();
    PanelSystem(const PanelSystem&) = delete;
    PanelSystem& operator=(const PanelSystem&) = delete;

    static PanelSystem& Current();

    void Add(UIDocument* document);
    void Remove(UIDocument* document);
    // The documents in drawing order (bottom first).
    const std::vector<UIDocument*>& documents() const { return _documents; }

    // Where pointer events come from: the engine's input unless set (null returns to it).
    void SetPointerSource(IPointerInputSource* source) { _source = source; }
    // Whether a panel used the pointer event of this frame at that screen point.
    bool IsPointerConsumed(int pointerId) const;

    // The frame's document work (the LateFrame hook) and drawing (an overlay pass).
    void Update();
    void Draw();

private:
    void Sort();
    World& _world;
    int _hook = 0;
    int _pass = 0;
    std::vector<UIDocument*> _documents;
    std::vector<PointerInput> _events;
    std::vector<std::pair<int, Panel*>> _captured;
    std::vector<int> _consumed;
    EngineInputPointerSource _engineInput;
    IPointerInputSource* _source = nullptr;
    std::unique_ptr<UIRenderer> _renderer;
};

} // namespace Engine::UIElements
