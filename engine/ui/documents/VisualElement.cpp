/*
 * Keeps the element tree and tells the owning panel what has become out of date. Setters compare
 * or check first, then mark style, layout or repaint on the panel; outside a panel the marks do
 * nothing. Tree edits pass through the content container and end in the hierarchy methods, which
 * keep three things in step: the shared child list, the raw parent pointer and the panel pointer
 * of the whole subtree. Entering or leaving a panel also registers or ends the scheduled
 * callbacks.
 */
#include "engine/ui/documents/VisualElement.h"

#include "engine/ui/documents/Panel.h"
#include "engine/ui/documents/StyleSheet.h"

#include <algorithm>

namespace Engine::UIElements {

VisualElement::VisualElement() = default;
VisualElement::VisualElement(std::string name) : _name(std::move(name)) {}

// Children can outlive their parent when others hold them, so their raw back pointers are cleared
// here.
VisualElement::~VisualElement() {
    for (const std::shared_ptr<VisualElement>& child : _children) child->_parent = nullptr;
}

void VisualElement::SetName(std::string name) {
    if (_name == name) return;
    _name = std::move(name);
    MarkDirtyStyle();
}

void VisualElement::AddToClassList(std::string_view className) {
    if (className.empty() || ClassListContains(className)) return;
    _classes.emplace_back(className);
    MarkDirtyStyle();
}

// Erasing one match is enough, since AddToClassList never stores a class twice.
void VisualElement::RemoveFromClassList(std::string_view className) {
    auto it = std::find(_classes.begin(), _classes.end(), className);
    if (it == _classes.end()) return;
    _classes.erase(it);
    MarkDirtyStyle();
}

void VisualElement::EnableInClassList(std::string_view className, bool enable) {
    if (enable) AddToClassList(className);
    else RemoveFromClassList(className);
}

bool VisualElement::ClassListContains(std::string_view className) const {
    return std::find(_classes.begin(), _classes.end(), className) != _classes.end();
}

// Marks the tree before the caller writes, so even a call that only reads costs a restyle;
// inlineStyle() reads without one.
StyleValues& VisualElement::style() {
    MarkDirtyStyle();
    return _inline;
}

// Compares against _inline directly, because going through style() would mark the tree even for an
// equal value. This makes it cheap to set the same value every frame.
void VisualElement::SetStyle(StyleProperty p, Length v) {
    if (!_inline.Holds(p, v)) style().SetLength(p, v);
}

void VisualElement::SetDisplay(DisplayStyle v) {
    if (!_inline.Holds(v)) style().SetDisplay(v);
}

void VisualElement::AddStyleSheet(std::shared_ptr<StyleSheet> sheet) {
    if (!sheet) return;
    _sheets.push_back(std::move(sheet));
    MarkDirtyStyle();
}

void VisualElement::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    MarkDirtyRepaint();
}

bool VisualElement::enabledInHierarchy() const {
    for (const VisualElement* e = this; e; e = e->_parent)
        if (!e->_enabled) return false;
    return true;
}

void VisualElement::SetVisible(bool value) {
    if (_visible == value) return;
    _visible = value;
    MarkDirtyRepaint();
}

// The container's own Add asks for its container in turn, so nested ones resolve step by step. The
// chain must end at an element that returns itself.
void VisualElement::Add(std::shared_ptr<VisualElement> child) {
    VisualElement* content = contentContainer();
    if (content == this) HierarchyAdd(std::move(child));
    else content->Add(std::move(child));
}

void VisualElement::Insert(int index, std::shared_ptr<VisualElement> child) {
    VisualElement* content = contentContainer();
    if (content == this) HierarchyInsert(index, std::move(child));
    else content->Insert(index, std::move(child));
}

void VisualElement::Remove(VisualElement* child) {
    VisualElement* content = contentContainer();
    if (content == this) HierarchyRemove(child);
    else content->Remove(child);
}

void VisualElement::Clear() {
    VisualElement* content = contentContainer();
    if (content == this) HierarchyClear();
    else content->Clear();
}

int VisualElement::childCount() {
    VisualElement* content = contentContainer();
    return content == this ? hierarchyChildCount() : content->childCount();
}

VisualElement* VisualElement::ElementAt(int index) {
    VisualElement* content = contentContainer();
    if (content != this) return content->ElementAt(index);
    if (index < 0 || index >= hierarchyChildCount()) return nullptr;
    return HierarchyChild(index);
}

// Sets the links only; the caller puts the child into _children. Leaving an old parent takes the
// child out of its panel first, so even a move within one panel ends the callbacks scheduled so
// far.
void VisualElement::AdoptChild(const std::shared_ptr<VisualElement>& child) {
    child->RemoveFromHierarchy();
    child->_parent = this;
    child->SetPanelRecursive(_panel);
    MarkDirtyStyle();
}

void VisualElement::HierarchyAdd(std::shared_ptr<VisualElement> child) {
    HierarchyInsert(hierarchyChildCount(), std::move(child));
}

// Refuses null and anything that would make a cycle: the element itself or one of its ancestors.
void VisualElement::HierarchyInsert(int index, std::shared_ptr<VisualElement> child) {
    if (!child || child.get() == this || child->Contains(this)) return;
    std::shared_ptr<VisualElement> keep = child; // the old parent may hold the last reference
    AdoptChild(keep);
    // Clamped after the adoption, which may have shortened this very list. With children A, B, C,
    // inserting A at 3 first leaves B, C, so 3 becomes 2 and the result is B, C, A.
    index = std::clamp(index, 0, hierarchyChildCount());
    _children.insert(_children.begin() + index, std::move(keep));
}

void VisualElement::HierarchyRemove(VisualElement* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == _children.end()) return;
    // Keeps the element alive through the detach calls below, as the list may have held the last
    // reference.
    std::shared_ptr<VisualElement> keep = *it;
    _children.erase(it);
    keep->_parent = nullptr;
    keep->SetPanelRecursive(nullptr);
    MarkDirtyLayout();
}

void VisualElement::HierarchyClear() {
    if (_children.empty()) return;
    std::vector<std::shared_ptr<VisualElement>> removed;
    // The list is emptied before the detach calls, so code they run sees no children here, while
    // the local vector keeps the removed ones alive.
    removed.swap(_children);
    for (const auto& child : removed) {
        child->_parent = nullptr;
        child->SetPanelRecursive(nullptr);
    }
    MarkDirtyLayout();
}

void VisualElement::RemoveFromHierarchy() {
    if (_parent) _parent->HierarchyRemove(this);
}

bool VisualElement::Contains(const VisualElement* other) const {
    for (const VisualElement* e = other; e; e = e->_parent)
        if (e == this) return true;
    return false;
}

bool VisualElement::Matches(std::string_view name, std::string_view className) const {
    return (name.empty() || name == _name) && (className.empty() || ClassListContains(className));
}

// Parents come before their children. The index loop rereads the size, so children a visitor
// appends are visited too, where iterators would become invalid.
void VisualElement::Visit(const std::function<void(VisualElement&)>& visitor) {
    visitor(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->Visit(visitor);
}

VisualElement* VisualElement::Q(std::string_view name, std::string_view className) {
    if (Matches(name, className)) return this;
    for (const auto& child : _children)
        if (VisualElement* found = child->Q(name, className)) return found;
    return nullptr;
}

std::vector<VisualElement*> VisualElement::Query(std::string_view name, std::string_view className) {
    std::vector<VisualElement*> found;
    Visit([&](VisualElement& e) {
        if (e.Matches(name, className)) found.push_back(&e);
    });
    return found;
}

// With a world bound at x = 100 and a scale of 2, panel x = 130 gives 15. A zero scale counts as 1
// to avoid dividing by zero.
Vector2 VisualElement::WorldToLocal(const Vector2& p) const {
    const float s = _worldScale != 0.0f ? _worldScale : 1.0f;
    return {(p.x - _worldBound.x) / s, (p.y - _worldBound.y) / s};
}

bool VisualElement::displayedInHierarchy() const {
    for (const VisualElement* e = this; e; e = e->_parent)
        if (e->_resolved.display == DisplayStyle::None) return false;
    return true;
}

// Without a panel the item waits in _scheduled until SetPanelRecursive registers it.
std::shared_ptr<ScheduledItem> VisualElement::Schedule(std::function<void()> callback) {
    auto item = std::make_shared<ScheduledItem>(std::move(callback));
    _scheduled.push_back(item);
    if (_panel) _panel->Register(item);
    return item;
}

void VisualElement::MarkDirtyStyle() {
    if (_panel) _panel->MarkStyleDirty();
}

void VisualElement::MarkDirtyLayout() {
    if (_panel) _panel->MarkLayoutDirty();
}

void VisualElement::MarkDirtyRepaint() {
    if (_panel) _panel->MarkRepaintDirty();
}

Vector2 VisualElement::MeasureContent(float) {
    return {0.0f, 0.0f};
}

// Only stores the result and marks nothing dirty, or each layout would ask for another.
void VisualElement::SetLayoutResult(const Rect& local, const Rect& world, float scale, const Rect& clip) {
    _layout = local;
    _worldBound = world;
    _worldScale = scale;
    _clip = clip;
    _laidOut = true;
}

// The flag reaches callers that still hold an item; clearing the list keeps it from being
// registered again in a later panel.
void VisualElement::ForgetDetached() {
    for (const auto& item : _scheduled) item->_detached = true;
    _scheduled.clear();
}

// An equal panel ends the walk at once, which relies on a subtree always sharing its root's panel.
// The old panel is told while _panel still points to it, and OnPanelChanged runs last, when
// everything below has already switched.
void VisualElement::SetPanelRecursive(Panel* panel) {
    if (_panel == panel) return;
    Panel* old = _panel;
    if (old) {
        ForgetDetached();
        old->ElementDetached(*this);
    }
    _panel = panel;
    if (panel) {
        for (const auto& item : _scheduled) panel->Register(item);
        panel->MarkStyleDirty();
    }
    for (const auto& child : _children) child->SetPanelRecursive(panel);
    OnPanelChanged(panel);
}

} // namespace Engine::UIElements
