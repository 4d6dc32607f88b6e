#pragma once
// The screen-space area a document draws on. A panel owns a root element; at each update it runs the
// scheduled callbacks of its elements, gives key input to the focused element, restyles and lays the
// tree out when something changed since the last time, and gathers its draw list (through the canvas
// renderer's vertex form) only when something must be drawn anew. A panel unit is
// PanelSettings::ScaleFor(screen DPI) screen pixels. Nothing here allocates in an update in which
// nothing changed.
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/PointerInputSource.h"
#include "engine/ui/documents/PanelSettings.h"
#include "engine/ui/documents/VisualElement.h"

#include <memory>
#include <vector>

namespace Engine {
class Font;
class Texture;
} // namespace Engine

namespace Engine::UIElements {

class Panel;

// What elements draw with: quads in panel units, clipped to the element's clip rectangle.
class DrawBuilder {
public:
    // A rectangle of one colour, or of a texture (whole texture unless `uv` is given).
    void AddRect(const Rect& panelRect, const Color& color, const std::shared_ptr<Texture>& texture = nullptr,
                 const Rect& uv = Rect{0, 0, 1, 1});
    // A quad given by screen-pixel corners (top left, top right, bottom right, bottom left).
    void AddScreenQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color32& color,
                       const std::shared_ptr<Texture>& texture);
    // Screen pixels (y up) of a panel point.
    Vector2 ToScreen(const Vector2& panelPoint) const;
    float pixelsPerUnit() const { return _scale; }
    float opacity() const { return _opacity; }
    // Text geometry must be made anew (a font atlas moved).
    bool refreshText() const { return _refreshText; }

private:
    friend class Panel;
    void UseClip(const Rect& panelClip);
    CanvasDrawList* _list = nullptr;
    float _scale = 1.0f;
    float _screenHeight = 0.0f;
    float _opacity = 1.0f;
    bool _refreshText = false;
    Rect _clip;
};

class Panel {
public:
    explicit Panel(std::shared_ptr<PanelSettings> settings = nullptr);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    VisualElement& visualTree() { return *_root; }
    const std::shared_ptr<VisualElement>& root() const { return _root; }
    const std::shared_ptr<PanelSettings>& settings() const { return _settings; }
    void SetSettings(std::shared_ptr<PanelSettings> settings);

    // The screen the panel covers: the screen's size and DPI unless set here (tests).
    void SetScreenOverride(int width, int height, float dpi);
    void ClearScreenOverride() { _override = false; }
    float scale() const { return _scale; }
    // The panel's size in panel units.
    Vector2 size() const { return _size; }
    // A screen pixel (from the bottom left) as a panel point (from the top left), and back.
    Vector2 ScreenToPanel(const Vector2& screen) const;
    Vector2 PanelToScreen(const Vector2& panelPoint) const;

    // The top-most element under the point that takes pointers; null for none.
    VisualElement* Pick(const Vector2& panelPoint);
    // Hands a pointer event (screen pixels) to the tree; true when the panel used it (it hit an
    // element, or the pointer was pressed on this panel).
    bool DispatchPointer(const PointerInput& input);
    // Whether a pointer pressed on this panel is still down.
    bool HasPointerCapture(int pointerId) const;

    // The focused element (takes key input).
    VisualElement* focusedElement() const { return _focused.lock().get(); }
    void Focus(VisualElement* element);

    // The frame's work up to drawing: scheduled callbacks, key input, styles and layout when dirty.
    void Update();
    // Resolves the style of one element and everything below it now (for measuring before a layout).
    void ResolveStylesOf(VisualElement& element);
    // Styles and layout now, when dirty.
    void Layout();
    // Gathers the draw list when something must be drawn anew.
    void BuildDrawList();
    const CanvasDrawList& drawList() const { return _drawList; }

    // The border-box size an element asks for inside a parent content box (auto sizes measured).
    static Vector2 MeasurePreferred(VisualElement& element, float parentWidth, float parentHeight);

    // Counters for tests and benchmarks.
    long long layoutPasses() const { return _layoutPasses; }
    long long drawListBuilds() const { return _drawListBuilds; }

    // Called by elements.
    void MarkStyleDirty() { _styleDirty = true; }
    void MarkLayoutDirty() { _layoutDirty = true; }
    void MarkRepaintDirty() { _repaintDirty = true; }
    void Register(std::shared_ptr<ScheduledItem> item);
    void ElementDetached(VisualElement& element);

private:
    struct PointerState {
        int pointerId = 0;
        std::weak_ptr<VisualElement> pressed;
        Vector2 last;
    };
    void RefreshScreen();
    void ResolveStyles(VisualElement& e, const ResolvedStyle* parent);
    void ArrangeTree();
    void Arrange(VisualElement& e, const Rect& local, float parentScale, const Vector2& parentOrigin,
                 const Rect& parentClip);
    void Draw(VisualElement& e, float opacity);
    VisualElement* PickIn(VisualElement& e, const Vector2& p);
    void OnFontRebuilt(Font* font);
    bool Dispatch(const PointerInput& input);
    PointerEvent MakeEvent(const PointerInput& input, const Vector2& p, VisualElement& target) const;

    std::shared_ptr<PanelSettings> _settings;
    std::shared_ptr<VisualElement> _root;
    std::vector<const StyleSheet*> _sheetStack;
    std::vector<std::shared_ptr<ScheduledItem>> _scheduled;
    std::vector<PointerState> _pointers;
    std::vector<std::pair<std::shared_ptr<VisualElement>, GeometryChangedEvent>> _geometryChanges;
    std::vector<std::pair<std::shared_ptr<VisualElement>, GeometryChangedEvent>> _geometryFiring;
    bool _inLayout = false;
    std::weak_ptr<VisualElement> _focused;
    std::shared_ptr<StyleSheet> _theme;
    CanvasDrawList _drawList;
    DrawBuilder _builder;
    bool _override = false;
    int _overrideWidth = 0, _overrideHeight = 0;
    float _overrideDpi = 0.0f;
    int _screenWidth = 0, _screenHeight = 0;
    float _scale = 1.0f;
    Vector2 _size;
    bool _styleDirty = true;
    bool _layoutDirty = true;
    bool _repaintDirty = true;
    bool _fontMoved = false;
    long long _layoutPasses = 0;
    long long _drawListBuilds = 0;
};

} // namespace Engine::UIElements
