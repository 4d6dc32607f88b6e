#pragma once
// The element of a retained-mode UI document: a name, style classes, an inline style, children, and
// enabled and visible states. Elements are held by shared pointers (a parent holds its children);
// one that stands under a panel's root belongs to that panel, which restyles and lays the tree out
// when something changed, hit-tests pointers against it and draws it. Positions are in panel units
// (y down, from the panel's top left). Main thread only.
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/documents/Style.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UIElements {

class DrawBuilder;
class Panel;
class StyleSheet;
class VisualElement;

// Elements a pointer over them does not hit ("ignore") let the pointer reach what lies below; their
// children are still hit.
enum class PickingMode { Position, Ignore };

struct PointerEvent {
    int pointerId = 0;
    Vector2 position;      // panel units
    Vector2 localPosition; // in the receiving element's own box
    Vector2 deltaPosition; // since the last event of this pointer (moves)
    Vector2 scrollDelta;   // wheel steps, for scroll events
};

struct GeometryChangedEvent {
    Rect oldRect;
    Rect newRect;
};

template <class T> struct ChangeEvent {
    T previousValue;
    T newValue;
};

// A callback that a panel runs once per UI update while its element stands in the panel.
class ScheduledItem {
public:
    explicit ScheduledItem(std::function<void()> callback) : _callback(std::move(callback)) {}
    void Pause() { _active = false; }
    void Resume() { _active = true; }
    bool isActive() const { return _active; }
    // Whether its element left the panel (then it never runs again).
    bool isDetached() const { return _detached; }

private:
    friend class Panel;
    friend class VisualElement;
    std::function<void()> _callback;
    bool _active = true;
    bool _detached = false;
};

class VisualElement : public std::enable_shared_from_this<VisualElement> {
public:
    VisualElement();
    explicit VisualElement(std::string name);
    virtual ~VisualElement();
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name);

    // Style classes.
    void AddToClassList(std::string_view className);
    void RemoveFromClassList(std::string_view className);
    void EnableInClassList(std::string_view className, bool enable);
    bool ClassListContains(std::string_view className) const;
    const std::vector<std::string>& GetClasses() const { return _classes; }

    // The inline style, over every sheet's rules. Writing through it restyles the tree.
    StyleValues& style();
    const StyleValues& inlineStyle() const { return _inline; }
    // Sets one inline property; restyles only when the value differs.
    void SetStyle(StyleProperty p, Length v);
    void SetDisplay(DisplayStyle v);
    // The style in effect since the last update of the panel (or ResolveStyles).
    const ResolvedStyle& resolvedStyle() const { return _resolved; }
    // Sheets that apply to this element and everything below it.
    void AddStyleSheet(std::shared_ptr<StyleSheet> sheet);
    const std::vector<std::shared_ptr<StyleSheet>>& styleSheets() const { return _sheets; }

    // Disabled elements and everything below them take no pointer events.
    void SetEnabled(bool value);
    bool enabledSelf() const { return _enabled; }
    bool enabledInHierarchy() const;
    // A hidden element keeps its place in the layout but draws nothing and is not hit.
    bool visible() const { return _visible; }
    void SetVisible(bool value);
    PickingMode pickingMode() const { return _pickingMode; }
    void SetPickingMode(PickingMode value) { _pickingMode = value; }

    // The tree. Add, Insert, Remove and Clear work on contentContainer() (the element itself unless a
    // control keeps its children in a part of its own); the hierarchy forms on the element itself.
    virtual VisualElement* contentContainer() { return this; }
    void Add(std::shared_ptr<VisualElement> child);
    void Insert(int index, std::shared_ptr<VisualElement> child);
    void Remove(VisualElement* child);
    void Clear();
    int childCount();
    VisualElement* ElementAt(int index);
    void HierarchyAdd(std::shared_ptr<VisualElement> child);
    void HierarchyInsert(int index, std::shared_ptr<VisualElement> child);
    void HierarchyRemove(VisualElement* child);
    void HierarchyClear();
    int hierarchyChildCount() const { return static_cast<int>(_children.size()); }
    VisualElement* HierarchyChild(int index) const { return _children[static_cast<size_t>(index)].get(); }
    const std::vector<std::shared_ptr<VisualElement>>& hierarchyChildren() const { return _children; }
    // Takes the element out of its parent.
    void RemoveFromHierarchy();
    VisualElement* parent() const { return _parent; }
    // Whether `other` is this element or stands below it.
    bool Contains(const VisualElement* other) const;
    Panel* panel() const { return _panel; }

    // The first element at or below this one with the name (empty: any) and the class (empty: any).
    VisualElement* Q(std::string_view name, std::string_view className = {});
    template <class T> T* Q(std::string_view name = {}, std::string_view className = {}) {
        T* found = nullptr;
        Visit([&](VisualElement& e) {
            if (found) return;
            if (auto* t = dynamic_cast<T*>(&e); t && e.Matches(name, className)) found = t;
        });
        return found;
    }
    // Every element at or below this one with the name and class, in tree order.
    std::vector<VisualElement*> Query(std::string_view name, std::string_view className = {});
    bool Matches(std::string_view name, std::string_view className) const;
    // Visits this element and everything below it, in tree order.
    void Visit(const std::function<void(VisualElement&)>& visitor);

    // Geometry from the last layout: `layout()` in the parent's box, `worldBound()` in the panel.
    const Rect& layout() const { return _layout; }
    const Rect& worldBound() const { return _worldBound; }
    // Panel units per element unit (the scales of this element and its parents).
    float worldScale() const { return _worldScale; }
    Vector2 WorldToLocal(const Vector2& panelPoint) const;
    // Where the element draws and can be hit: the panel minus what hidden-overflow parents cut.
    const Rect& clipRect() const { return _clip; }
    // Whether the element takes part in layout (it and every parent are displayed).
    bool displayedInHierarchy() const;

    // Pointer events, raised on the target element and then on each parent up to the root.
    Event<const PointerEvent&> pointerDown;
    Event<const PointerEvent&> pointerUp;
    Event<const PointerEvent&> pointerMove;
    // Raised once a layout moved or resized the element.
    Event<const GeometryChangedEvent&> geometryChanged;

    // Runs `callback` once per UI update from now on while the element stands in a panel; a removed
    // element's items stop for good.
    std::shared_ptr<ScheduledItem> Schedule(std::function<void()> callback);

    // The panel lays out or redraws at its next update.
    void MarkDirtyLayout();
    void MarkDirtyRepaint();

    // What the layout asks of an element whose width or height is auto: its content's size in
    // element units, given the width available (texts wrap at it).
    virtual Vector2 MeasureContent(float availableWidth);
    // Adds what the element draws over its background and border (texts).
    virtual void GenerateVisualContent(DrawBuilder&) {}
    // Called by the panel: the element keeps geometry and style results here.
    void SetLayoutResult(const Rect& local, const Rect& world, float scale, const Rect& clip);
    void SetResolvedStyle(const ResolvedStyle& style) { _resolved = style; }

    // Pointer handling of controls; true when the event was used (it then stops bubbling).
    virtual bool HandlePointerDown(const PointerEvent&) { return false; }
    virtual bool HandlePointerMove(const PointerEvent&) { return false; }
    virtual bool HandlePointerUp(const PointerEvent&) { return false; }
    // A press and release over the same element.
    virtual bool HandleClick(const PointerEvent&) { return false; }
    virtual bool HandleScroll(const PointerEvent&) { return false; }
    // Key input while the element has the panel's focus (text fields).
    virtual bool focusable() const { return false; }
    virtual void OnFocusChanged(bool) {}
    virtual void HandleFocusedUpdate() {}

protected:
    // The element entered (panel set) or left (null) a panel.
    virtual void OnPanelChanged(Panel*) {}

private:
    friend class Panel;
    void SetPanelRecursive(Panel* panel);
    void ForgetDetached();
    void AdoptChild(const std::shared_ptr<VisualElement>& child);
    void MarkDirtyStyle();

    std::string _name;
    std::vector<std::string> _classes;
    StyleValues _inline;
    ResolvedStyle _resolved;
    std::vector<std::shared_ptr<StyleSheet>> _sheets;
    std::vector<std::shared_ptr<VisualElement>> _children;
    std::vector<std::shared_ptr<ScheduledItem>> _scheduled;
    VisualElement* _parent = nullptr;
    Panel* _panel = nullptr;
    bool _enabled = true;
    bool _visible = true;
    PickingMode _pickingMode = PickingMode::Position;
    Rect _layout;
    Rect _worldBound;
    Rect _clip;
    float _worldScale = 1.0f;
    bool _laidOut = false;
};

} // namespace Engine::UIElements
