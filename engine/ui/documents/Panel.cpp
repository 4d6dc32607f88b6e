/*
 * Keeps an element tree styled and laid out, routes pointer input into it and turns it into draw
 * batches. Work is driven by dirty flags: resolving styles asks for a layout, a layout asks for a
 * repaint, and BuildDrawList rebuilds its list only when a repaint is due. Update runs scheduled
 * callbacks and the focused element before the layout, so their changes land in the same update.
 * Picking and drawing bring the layout up to date first, since both read the rectangles it stores.
 * Panel space has its origin at the top left with y down, while screen space has y up, and the
 * scale converts between them.
 */
#include "engine/ui/documents/Panel.h"

#include "engine/core/Debug.h"
#include "engine/math/Color32.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/documents/StyleSheet.h"

#include <algorithm>
#include <cmath>

namespace Engine::UIElements {
namespace {

// Opacity scales alpha alone: alpha 0.8 at opacity 0.5 gives 0.4.
Color Clamped(const Color& c, float opacity) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f) * std::clamp(opacity, 0.0f, 1.0f)};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give an empty one, not a negative size: spans 0 to 10 and 20 to
    // 30 give x0 = 20 and width 0, and Inside then rejects every point.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Half-open on the right and bottom, so a point on the edge shared by two neighbours belongs to
// just one of them.
bool Inside(const Rect& r, const Vector2& p) {
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Tells which children take part in the flow. Hidden ones take no room, and absolute ones are
// placed by their offsets after the flow.
bool InFlow(const VisualElement& e) {
    const ResolvedStyle& s = e.resolvedStyle();
    return s.display != DisplayStyle::None && s.position == Position::Relative;
}

struct Edges {
    float left = 0, right = 0, top = 0, bottom = 0;
    float h() const { return left + right; }
    float v() const { return top + bottom; }
};

// Percent margins and paddings are of the parent's content width.
Edges Margins(const ResolvedStyle& s, float base) {
    return {s.marginLeft.Resolve(base, 0), s.marginRight.Resolve(base, 0), s.marginTop.Resolve(base, 0),
            s.marginBottom.Resolve(base, 0)};
}

// The distance from the border box to the content box. Padding 4 with border 1 gives 5 a side, so
// h() is 10.
Edges Insets(const ResolvedStyle& s, float base) {
    return {s.paddingLeft.Resolve(base, 0) + s.borderLeftWidth, s.paddingRight.Resolve(base, 0) + s.borderRightWidth,
            s.paddingTop.Resolve(base, 0) + s.borderTopWidth, s.paddingBottom.Resolve(base, 0) + s.borderBottomWidth};
}

// The border-box size an element asks for: its explicit width and height, else what its content needs
// (children laid along its direction, or its own content such as text).
Vector2 Preferred(VisualElement& e, float parentWidth, float parentHeight) {
    const ResolvedStyle& s = e.resolvedStyle();
    const Edges in = Insets(s, parentWidth);
    const bool fixedW = !s.width.IsAuto(), fixedH = !s.height.IsAuto();
    float w = s.width.Resolve(parentWidth, 0.0f), h = s.height.Resolve(parentHeight, 0.0f);
    // With both sizes explicit the answer does not depend on the content, so the subtree is not
    // walked.
    if (fixedW && fixedH) return {w, h};
    // An auto width measures its content against the parent's width, which is the most it can
    // expect at this point.
    const float contentWidth = (fixedW ? w : parentWidth) - in.h();
    float cw = 0.0f, ch = 0.0f;
    bool any = false;
    const bool row = s.flexDirection == FlexDirection::Row;
    for (int i = 0; i < e.hierarchyChildCount(); ++i) {
        VisualElement& c = *e.HierarchyChild(i);
        if (!InFlow(c)) continue;
        any = true;
        const Edges m = Margins(c.resolvedStyle(), contentWidth);
        // An auto height passes 0 down, because a child's percent height has nothing to refer to
        // yet.
        const Vector2 p = Preferred(c, contentWidth, fixedH ? h - in.v() : 0.0f);
        // A row adds up widths and takes the tallest child. Children 30 and 50 wide with margins
        // of 2 on each side need 34 + 54 = 88.
        if (row) {
            cw += p.x + m.h();
            ch = std::max(ch, p.y + m.v());
        } else {
            cw = std::max(cw, p.x + m.h());
            ch += p.y + m.v();
        }
    }
    const Vector2 own = e.MeasureContent(std::max(0.0f, contentWidth));
    if (!any) {
        cw = own.x;
        ch = own.y;
    } else {
        cw = std::max(cw, own.x);
        ch = std::max(ch, own.y);
    }
    // Explicit sizes already include padding and border, so the insets are added only to sizes
    // found from content.
    return {fixedW ? w : cw + in.h(), fixedH ? h : ch + in.v()};
}


// The structure every panel's controls start from; a panel's own sheets come after it.
const StyleSheet& DefaultTheme() {
    // Parsed once, on first use, and shared by all panels. It goes first on the sheet stack, so
    // later sheets are applied over it.
    static const std::shared_ptr<StyleSheet> sheet = StyleSheet::Parse(R"(
.toggle { flex-direction: row; }
.toggle__checkmark { width: 14px; height: 14px; margin: 2px 4px 2px 0px; border-width: 1px;
                     border-color: #808080; background-color: #ffffff; }
.toggle__checkmark--checked { background-color: #3080ff; }
.toggle__label { flex-shrink: 1; }
.slider { flex-direction: row; }
.slider__label { margin-right: 4px; }
.slider__track { flex-grow: 1; height: 18px; }
.slider__tracker { position: absolute; left: 0px; right: 0px; top: 8px; height: 2px; background-color: #808080; }
.slider__dragger { position: absolute; top: 3px; width: 8px; height: 12px; background-color: #c0c0c0; }
.foldout__content { margin-left: 15px; }
.dropdown { flex-direction: row; }
.dropdown__label { margin-right: 4px; }
.dropdown__input { flex-grow: 1; border-width: 1px; border-color: #808080; padding: 1px 4px; }
.dropdown__menu { background-color: #303030; border-width: 1px; border-color: #808080; }
.text-field { flex-direction: row; }
.text-field__label { margin-right: 4px; }
.text-field__input { flex-grow: 1; border-width: 1px; border-color: #808080; padding: 1px 4px; }
.scroll-view__viewport { flex-grow: 1; overflow: hidden; }
.scroll-view__content { position: absolute; left: 0px; right: 0px; top: 0px; }
.scroll-view__vertical-scroller { position: absolute; right: 0px; top: 0px; bottom: 0px; width: 6px; }
.scroll-view__dragger { position: absolute; left: 0px; right: 0px; background-color: rgba(0.5, 0.5, 0.5, 0.6); }
.list-view__viewport { flex-grow: 1; overflow: hidden; }
)", "default theme");
    return *sheet;
}

// Runs foreign code and logs what it throws, so one failing callback does not end the update,
// layout or dispatch around it.
template <class F> void Guarded(const char* what, const F& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("UI document: ") + what + " failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string("UI document: ") + what + " failed");
    }
}

} // namespace

// Reads resolved styles as they stand, so an element that was just added needs ResolveStylesOf
// first.
Vector2 Panel::MeasurePreferred(VisualElement& element, float parentWidth, float parentHeight) {
    return Preferred(element, parentWidth, parentHeight);
}

// --- DrawBuilder ---

Vector2 DrawBuilder::ToScreen(const Vector2& p) const {
    // At scale 2 on a screen 600 high, panel point (10, 20) becomes (20, 560).
    return {p.x * _scale, _screenHeight - p.y * _scale};
}

void DrawBuilder::UseClip(const Rect& panelClip) {
    // The flip of y makes the panel's lower edge the smaller screen y, so the rectangle's origin
    // comes from yMax.
    const Vector2 a = ToScreen({panelClip.xMin(), panelClip.yMax()});
    _clip = Rect{a.x, a.y, panelClip.width * _scale, panelClip.height * _scale};
}

// Appends one quad, extending the last batch when texture and clip match. Only the last batch is
// compared: joining an earlier one would draw this quad beneath what was added in between.
void DrawBuilder::AddScreenQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color32& color,
                                const std::shared_ptr<Texture>& texture) {
    CanvasDrawList& list = *_list;
    // A quad without a texture uses the white one, so plain colours need no separate path.
    const std::shared_ptr<Texture>& tex =
        texture ? texture : static_cast<const std::shared_ptr<Texture>&>(Texture2D::whiteTexture());
    auto sameClip = [&](const UIDrawBatch& b) {
        return b.clipRect.x == _clip.x && b.clipRect.y == _clip.y && b.clipRect.width == _clip.width &&
               b.clipRect.height == _clip.height;
    };
    if (list.batches.empty() || list.batches.back().texture != tex || !sameClip(list.batches.back())) {
        UIDrawBatch batch;
        batch.texture = tex;
        // Taken before this quad's indices are appended, so the batch starts exactly at them.
        batch.indexStart = static_cast<int>(list.indices.size());
        batch.clipRect = _clip;
        batch.clipping = true;
        list.batches.push_back(std::move(batch));
    }
    // The first new vertex's index, read before the vertices are pushed. With 8 vertices in the
    // list the indices become 8, 9, 10, 10, 11, 8.
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    for (int i = 0; i < 4; ++i) list.vertices.push_back({{corners[i].x, corners[i].y, 0.0f}, color, uvs[i], {}});
    for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) list.indices.push_back(base + k);
    list.batches.back().indexCount += 6;
}

void DrawBuilder::AddRect(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    // Empty and fully transparent rectangles add nothing, so they do not split batches either.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Color c = Clamped(color, _opacity);
    if (c.a <= 0.0f) return;
    const Vector2 corners[4] = {ToScreen({r.xMin(), r.yMin()}), ToScreen({r.xMax(), r.yMin()}),
                                ToScreen({r.xMax(), r.yMax()}), ToScreen({r.xMin(), r.yMax()})};
    // The corners run from the top left by way of the top right, and the top ones take the larger
    // v, as texture v grows upward.
    const Vector2 uvs[4] = {{uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMin(), uv.yMin()}};
    AddScreenQuad(corners, uvs, Color32::FromColor(c), texture);
}

// --- Panel ---

Panel::Panel(std::shared_ptr<PanelSettings> settings)
    : _settings(settings ? std::move(settings) : std::make_shared<PanelSettings>()),
      _root(std::make_shared<VisualElement>("rootVisualElement")) {
    // With the root ignored, a press over empty space picks nothing and Dispatch returns false for
    // it.
    _root->SetPickingMode(PickingMode::Ignore);
    // The root has no parent to pass the panel on to it, so the link is set directly.
    _root->_panel = this;
    if (!_settings->themeStyleSheet.empty()) _theme = StyleSheet::Load(_settings->themeStyleSheet);
    // The destructor removes the same pair; without that the event would call into a destroyed
    // panel.
    Font::textureRebuilt.Add({this, &Panel::OnFontRebuilt});
    _sheetStack.reserve(8);
    _scheduled.reserve(16);
    _pointers.reserve(4);
    RefreshScreen();
}

Panel::~Panel() {
    Font::textureRebuilt.Remove({this, &Panel::OnFontRebuilt});
    // Children leaving may change the root's children (an open dropdown list closes).
    _root->HierarchyClear();
    // Someone else may still hold the root, so its pointer back to this panel is cleared last,
    // after the children have left.
    _root->_panel = nullptr;
}

// Does not look at which font moved: any rebuild makes the next draw list refresh its texts.
void Panel::OnFontRebuilt(Font*) {
    _fontMoved = true;
    _repaintDirty = true;
}

void Panel::SetSettings(std::shared_ptr<PanelSettings> settings) {
    // Null becomes default settings, which keeps _settings non-null for RefreshScreen.
    _settings = settings ? std::move(settings) : std::make_shared<PanelSettings>();
    _theme = _settings->themeStyleSheet.empty() ? nullptr : StyleSheet::Load(_settings->themeStyleSheet);
    _styleDirty = true;
    RefreshScreen();
}

void Panel::SetScreenOverride(int width, int height, float dpi) {
    _override = true;
    _overrideWidth = width;
    _overrideHeight = height;
    _overrideDpi = dpi;
    RefreshScreen();
}

void Panel::RefreshScreen() {
    const int w = _override ? _overrideWidth : Screen::width();
    const int h = _override ? _overrideHeight : Screen::height();
    const float scale = _settings->ScaleFor(_override ? _overrideDpi : Screen::dpi());
    // Runs on every update, so unchanged values must return here or each update would lay out the
    // whole tree.
    if (w == _screenWidth && h == _screenHeight && scale == _scale) return;
    _screenWidth = w;
    _screenHeight = h;
    _scale = scale;
    // The size in panel units: 1920 pixels at scale 2 are 960 units.
    _size = {static_cast<float>(w) / scale, static_cast<float>(h) / scale};
    _layoutDirty = true;
}

// The inverse of PanelToScreen.
Vector2 Panel::ScreenToPanel(const Vector2& s) const {
    return {s.x / _scale, (static_cast<float>(_screenHeight) - s.y) / _scale};
}

Vector2 Panel::PanelToScreen(const Vector2& p) const {
    return {p.x * _scale, static_cast<float>(_screenHeight) - p.y * _scale};
}

// Null, detached and already listed items are ignored, so registering an item twice does not run
// it twice per update.
void Panel::Register(std::shared_ptr<ScheduledItem> item) {
    if (!item || item->_detached) return;
    for (const auto& existing : _scheduled)
        if (existing == item) return;
    _scheduled.push_back(std::move(item));
}

void Panel::ElementDetached(VisualElement& element) {
    if (VisualElement* focused = _focused.lock().get(); focused && element.Contains(focused)) {
        // Cleared before the call, so the handler already finds the panel without a focused
        // element.
        _focused.reset();
        focused->OnFocusChanged(false);
    }
    _layoutDirty = true;
    _repaintDirty = true;
}

// Moves the focus; null just takes it away. The old element is told before the new one, and
// focusing the current one again raises nothing. An element of another panel ends with nothing
// focused here. The panel holds the focus weakly, so it does not keep an element alive.
void Panel::Focus(VisualElement* element) {
    VisualElement* current = _focused.lock().get();
    if (current == element) return;
    _focused.reset();
    if (current) current->OnFocusChanged(false);
    if (element && element->panel() == this) {
        _focused = element->weak_from_this();
        element->OnFocusChanged(true);
    }
}

void Panel::Update() {
    RefreshScreen();
    // Callbacks added while these run wait for the next update.
    const size_t count = _scheduled.size();
    for (size_t i = 0; i < count && i < _scheduled.size(); ++i) {
        // Refers to the item itself, not to the vector's slot, so it stays valid when a callback
        // registers more items and the vector grows.
        ScheduledItem& item = *_scheduled[i];
        if (!item._detached && item._active && item._callback) Guarded("a scheduled callback", item._callback);
    }
    // Removal waits until the loop is over, since erasing during it would shift the indices still
    // to be run.
    std::erase_if(_scheduled, [](const std::shared_ptr<ScheduledItem>& item) { return item->_detached; });
    if (VisualElement* focused = _focused.lock().get()) focused->HandleFocusedUpdate();
    Layout();
}

void Panel::Layout() {
    // A layout asked for while one runs (from a geometry handler) is left to the running one's next round.
    if (_inLayout) return;
    _inLayout = true;
    // Raising geometry changes may change the tree again; a few rounds settle it.
    for (int round = 0; round < 3 && (_styleDirty || _layoutDirty); ++round) {
        if (_styleDirty) {
            // Each flag is cleared before its work, so a change made meanwhile sets it again and
            // gets another round.
            _styleDirty = false;
            _sheetStack.clear();
            // The sheets are applied in stack order to one style: default theme, panel theme, then
            // the sheets of the elements from the root inward.
            _sheetStack.push_back(&DefaultTheme());
            if (_theme) _sheetStack.push_back(_theme.get());
            ResolveStyles(*_root, nullptr);
            _layoutDirty = true;
        }
        if (_layoutDirty) {
            _layoutDirty = false;
            _repaintDirty = true;
            ArrangeTree();
        }
    }
    // Flags still set after the third round stay set, so the next call goes on from there.
    _inLayout = false;
}

// Resolves an element and then its subtree. Font size and colour are the only values taken from
// the parent; the others start from their defaults.
void Panel::ResolveStyles(VisualElement& e, const ResolvedStyle* parent) {
    ResolvedStyle s;
    if (parent) {
        s.fontSize = parent->fontSize;
        s.color = parent->color;
    }
    // Remembers the stack height, so that this element's sheets cover its own subtree and are gone
    // before its next sibling.
    const size_t depth = _sheetStack.size();
    for (const auto& sheet : e.styleSheets()) _sheetStack.push_back(sheet.get());
    for (const StyleSheet* sheet : _sheetStack) sheet->ApplyTo(e, s);
    // Applied after all sheets, so inline declarations win over them.
    e.inlineStyle().ApplyTo(s);
    // Stored before the recursion, because the children inherit from the stored copy.
    e.SetResolvedStyle(s);
    for (int i = 0; i < e.hierarchyChildCount(); ++i) ResolveStyles(*e.HierarchyChild(i), &e.resolvedStyle());
    _sheetStack.resize(depth);
}

// Resolves a single subtree at once, without waiting for a layout. It rebuilds the sheet stack
// that the full pass would have at this element and relies on the parent's style being resolved
// already.
void Panel::ResolveStylesOf(VisualElement& element) {
    if (element.panel() != this) return;
    std::vector<const StyleSheet*> saved;
    // Sets aside the stack of a pass that may be under way; it is put back at the end.
    saved.swap(_sheetStack);
    std::vector<VisualElement*> chain;
    // Collected from the nearest ancestor outward, then read in reverse so that outer sheets come
    // before inner ones.
    for (VisualElement* e = element.parent(); e; e = e->parent()) chain.push_back(e);
    _sheetStack.push_back(&DefaultTheme());
    if (_theme) _sheetStack.push_back(_theme.get());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& sheet : (*it)->styleSheets()) _sheetStack.push_back(sheet.get());
    ResolveStyles(element, element.parent() ? &element.parent()->resolvedStyle() : nullptr);
    _sheetStack.swap(saved);
}

void Panel::ArrangeTree() {
    ++_layoutPasses;
    _geometryChanges.clear();
    const Rect whole{0, 0, _size.x, _size.y};
    // The root gets the whole panel at scale 1 and is clipped to it.
    Arrange(*_root, whole, 1.0f, {0, 0}, whole);
    // Handlers may change the tree (and ask for another layout round); each element is kept alive
    // until its event was raised.
    _geometryFiring.swap(_geometryChanges);
    for (auto& [element, change] : _geometryFiring) {
        VisualElement* e = element.get();
        const GeometryChangedEvent& c = change;
        Guarded("a geometry change", [e, &c] { e->geometryChanged.Invoke(c); });
    }
    _geometryFiring.clear();
}

void Panel::Arrange(VisualElement& e, const Rect& local, float parentScale, const Vector2& parentOrigin,
                    const Rect& parentClip) {
    const ResolvedStyle& s = e.resolvedStyle();
    // Scaled about the element's centre.
    const float k = s.scale;
    // Example with local x 10, width 100, k 0.5 and an unscaled parent at 0: the centre is 60, the
    // origin 60 - 25 = 35 and the world width 50, so the centre stays in place.
    const float scale = parentScale * k;
    const Vector2 centre{local.x + local.width * 0.5f, local.y + local.height * 0.5f};
    const Vector2 origin{parentOrigin.x + parentScale * (centre.x - k * local.width * 0.5f),
                         parentOrigin.y + parentScale * (centre.y - k * local.height * 0.5f)};
    const Rect world{origin.x, origin.y, local.width * scale, local.height * scale};
    const Rect oldLocal = e.layout();
    const bool first = !e._laidOut;
    // Stores the clip of the parent, not its own: hidden overflow cuts off the children, while the
    // element itself is drawn whole.
    e.SetLayoutResult(local, world, scale, parentClip);
    // Compares local rectangles, so moving a parent raises nothing for its children. The first
    // layout raises the event even if the rectangle equals the initial one.
    if (first || !SameRect(oldLocal, local)) _geometryChanges.push_back({e.shared_from_this(), GeometryChangedEvent{oldLocal, local}});
    const Rect clip = s.overflow == Overflow::Hidden ? Intersect(parentClip, world) : parentClip;

    const Edges in = Insets(s, local.width);
    const float contentX = in.left, contentY = in.top;
    const float contentW = std::max(0.0f, local.width - in.h()), contentH = std::max(0.0f, local.height - in.v());
    const bool row = s.flexDirection == FlexDirection::Row;
    const float contentMain = row ? contentW : contentH, contentCross = row ? contentH : contentW;

    // Flow children: base sizes, then the free space shared out by grow or taken back by shrink.
    float used = 0.0f, grow = 0.0f, shrink = 0.0f;
    const int n = e.hierarchyChildCount();
    // Sizes are kept in the children's layout until they are placed: main size in width or height.
    struct Item {
        float main, cross;
    };
    // Pass 0 adds up base sizes, grow and shrink. Pass 1 works out the same base sizes again,
    // adjusts them and places the children, as the free space is known only after all have been
    // counted.
    for (int pass = 0; pass < 2; ++pass) {
        float cursor = row ? contentX : contentY;
        // Has its meaning only in pass 1; in pass 0 nothing has been added up yet and the value is
        // not read.
        float free = contentMain - used;
        for (int i = 0; i < n; ++i) {
            VisualElement& c = *e.HierarchyChild(i);
            if (!InFlow(c)) continue;
            const ResolvedStyle& cs = c.resolvedStyle();
            const Edges m = Margins(cs, contentW);
            const float mainMargins = row ? m.h() : m.v(), crossMargins = row ? m.v() : m.h();
            const Length& crossLength = row ? cs.height : cs.width;
            Item item;
            // An auto cross size stretches to fill the content box less the margins.
            item.cross = crossLength.IsAuto() ? std::max(0.0f, contentCross - crossMargins)
                                              : crossLength.Resolve(contentCross, 0.0f);
            const Length& mainLength = row ? cs.width : cs.height;
            if (!mainLength.IsAuto()) item.main = mainLength.Resolve(contentMain, 0.0f);
            else if (row) item.main = Preferred(c, contentW, contentH).x;
            else {
                // A column child's auto height is its content's at the width it gets.
                const float width = item.cross;
                // Measures the child's children at the width the child really gets. Preferred
                // would measure at the parent's width, which can wrap text differently.
                const Edges cin = Insets(cs, contentW);
                float h = 0.0f;
                bool any = false;
                const bool childRow = cs.flexDirection == FlexDirection::Row;
                for (int j = 0; j < c.hierarchyChildCount(); ++j) {
                    VisualElement& g = *c.HierarchyChild(j);
                    if (!InFlow(g)) continue;
                    any = true;
                    const Edges gm = Margins(g.resolvedStyle(), width - cin.h());
                    const float gh = Preferred(g, width - cin.h(), 0.0f).y + gm.v();
                    // Children side by side need the tallest, stacked ones the sum.
                    h = childRow ? std::max(h, gh) : h + gh;
                }
                const float own = c.MeasureContent(std::max(0.0f, width - cin.h())).y;
                item.main = (any ? std::max(h, own) : own) + cin.v();
            }
            if (pass == 0) {
                used += item.main + mainMargins;
                grow += cs.flexGrow;
                // Weighted by size, so larger children give up more.
                shrink += cs.flexShrink * item.main;
                continue;
            }
            // Content 300 with children 100 and 50, grow 1 and 2, leaves 150 free: they get 50 and
            // 100 more and end at 150 each. Content 100 with the same children at shrink 1 is 50
            // short: the first loses 50 * 100 / 150, about 33, the second about 17.
            if (free > 0.0f && grow > 0.0f) item.main += free * cs.flexGrow / grow;
            else if (free < 0.0f && shrink > 0.0f) item.main = std::max(0.0f, item.main + free * cs.flexShrink * item.main / shrink);
            Rect r;
            if (row) {
                r = Rect{cursor + m.left, contentY + m.top, item.main, item.cross};
                cursor += m.left + item.main + m.right;
            } else {
                r = Rect{contentX + m.left, cursor + m.top, item.cross, item.main};
                cursor += m.top + item.main + m.bottom;
            }
            // Relative offsets move the element from its place without moving the others.
            if (!cs.left.IsAuto()) r.x += cs.left.Resolve(contentW, 0);
            else if (!cs.right.IsAuto()) r.x -= cs.right.Resolve(contentW, 0);
            if (!cs.top.IsAuto()) r.y += cs.top.Resolve(contentH, 0);
            else if (!cs.bottom.IsAuto()) r.y -= cs.bottom.Resolve(contentH, 0);
            Arrange(c, r, scale, origin, clip);
        }
    }

    // Absolute children: placed by their offsets inside this element's padding box.
    const float boxX = s.borderLeftWidth, boxY = s.borderTopWidth;
    const float boxW = std::max(0.0f, local.width - s.borderLeftWidth - s.borderRightWidth);
    const float boxH = std::max(0.0f, local.height - s.borderTopWidth - s.borderBottomWidth);
    for (int i = 0; i < n; ++i) {
        VisualElement& c = *e.HierarchyChild(i);
        const ResolvedStyle& cs = c.resolvedStyle();
        if (cs.display == DisplayStyle::None || cs.position != Position::Absolute) continue;
        const Edges m = Margins(cs, boxW);
        const Vector2 preferred = Preferred(c, boxW, boxH);
        float w = preferred.x, h = preferred.y;
        // Both offsets with an auto width stretch the child: box 200, left 10 and right 20 give
        // 170. An explicit width is kept and left decides the place.
        if (cs.width.IsAuto() && !cs.left.IsAuto() && !cs.right.IsAuto())
            w = std::max(0.0f, boxW - cs.left.Resolve(boxW, 0) - cs.right.Resolve(boxW, 0) - m.h());
        if (cs.height.IsAuto() && !cs.top.IsAuto() && !cs.bottom.IsAuto())
            h = std::max(0.0f, boxH - cs.top.Resolve(boxH, 0) - cs.bottom.Resolve(boxH, 0) - m.v());
        float x, y;
        // Left wins over right. With neither, the child starts where the flow content starts.
        if (!cs.left.IsAuto()) x = boxX + cs.left.Resolve(boxW, 0) + m.left;
        else if (!cs.right.IsAuto()) x = boxX + boxW - cs.right.Resolve(boxW, 0) - m.right - w;
        else x = contentX + m.left;
        if (!cs.top.IsAuto()) y = boxY + cs.top.Resolve(boxH, 0) + m.top;
        else if (!cs.bottom.IsAuto()) y = boxY + boxH - cs.bottom.Resolve(boxH, 0) - m.bottom - h;
        else y = contentY + m.top;
        Arrange(c, Rect{x, y, w, h}, scale, origin, clip);
    }
}

// Finds the topmost element at a point. Children are tried last to first, the reverse of drawing,
// and before their parent. The parent's rectangle is not tested first, because children may reach
// beyond it.
VisualElement* Panel::PickIn(VisualElement& e, const Vector2& p) {
    const ResolvedStyle& s = e.resolvedStyle();
    if (s.display == DisplayStyle::None || !e.visible()) return nullptr;
    for (int i = e.hierarchyChildCount() - 1; i >= 0; --i)
        if (VisualElement* hit = PickIn(*e.HierarchyChild(i), p)) return hit;
    // Ignoring applies to the element alone; its children were tried above.
    if (e.pickingMode() == PickingMode::Ignore) return nullptr;
    // The clip test keeps parts that are scrolled or cut out of view from being hit.
    if (Inside(e.worldBound(), p) && Inside(e.clipRect(), p)) return &e;
    return nullptr;
}

VisualElement* Panel::Pick(const Vector2& panelPoint) {
    Layout();
    return PickIn(*_root, panelPoint);
}

// A pointer has an entry from its press until its release or cancel, and that entry is the
// capture.
bool Panel::HasPointerCapture(int pointerId) const {
    for (const PointerState& state : _pointers)
        if (state.pointerId == pointerId) return true;
    return false;
}

PointerEvent Panel::MakeEvent(const PointerInput& input, const Vector2& p, VisualElement& target) const {
    PointerEvent evt;
    evt.pointerId = input.pointerId;
    evt.position = p;
    // Local to the receiving element, which is why the event is made anew for each step up the
    // tree.
    evt.localPosition = target.WorldToLocal(p);
    evt.scrollDelta = input.scrollDelta;
    return evt;
}

bool Panel::DispatchPointer(const PointerInput& input) {
    bool used = false;
    // A handler that fails is reported; the pointer's state stays consistent and the next event works.
    Guarded("a pointer handler", [&] { used = Dispatch(input); });
    return used;
}

bool Panel::Dispatch(const PointerInput& input) {
    const Vector2 p = ScreenToPanel(input.position);
    auto state = std::find_if(_pointers.begin(), _pointers.end(),
                              [&](const PointerState& s) { return s.pointerId == input.pointerId; });
    switch (input.kind) {
    case PointerInput::Kind::Down: {
        VisualElement* target = Pick(p);
        if (!target) return false;
        // A second press of the same pointer without a release replaces the first.
        if (state != _pointers.end()) _pointers.erase(state);
        // Recorded before any handler runs, so a press whose handler fails still gets its moves
        // and its release.
        _pointers.push_back({input.pointerId, target->weak_from_this(), p});
        VisualElement* focus = nullptr;
        // The nearest focusable, enabled element at or above the target gets the focus. If there
        // is none, null goes to Focus, so pressing elsewhere ends a text entry.
        for (VisualElement* e = target; e && !focus; e = e->parent())
            if (e->focusable() && e->enabledInHierarchy()) focus = e;
        Focus(focus);
        std::shared_ptr<VisualElement> keep = target->shared_from_this();
        for (VisualElement* e = target; e; e = e->parent()) {
            if (!e->enabledInHierarchy()) continue;
            PointerEvent evt = MakeEvent(input, p, *e);
            // Listeners are called before the element's own handler, and a true result from that
            // handler stops the way up. Disabled elements are passed over, but their ancestors
            // still get the event.
            e->pointerDown.Invoke(evt);
            if (e->HandlePointerDown(evt)) break;
        }
        return true;
    }
    case PointerInput::Kind::Move: {
        // Moves count only while the pointer is pressed, and they go to the pressed element even
        // outside its bounds, so a slider can be dragged past its track.
        if (state == _pointers.end()) return false;
        const Vector2 delta = p - state->last;
        state->last = p;
        std::shared_ptr<VisualElement> pressed = state->pressed.lock();
        // If the pressed element has left the panel, the move is still consumed, since the press
        // began here.
        if (!pressed || pressed->panel() != this) return true;
        for (VisualElement* e = pressed.get(); e; e = e->parent()) {
            if (!e->enabledInHierarchy()) continue;
            PointerEvent evt = MakeEvent(input, p, *e);
            evt.deltaPosition = delta;
            e->pointerMove.Invoke(evt);
            if (e->HandlePointerMove(evt)) break;
        }
        return true;
    }
    case PointerInput::Kind::Up: {
        // A release without a recorded press tells listeners only; it leads to no HandlePointerUp
        // and no click.
        if (state == _pointers.end()) {
            VisualElement* target = Pick(p);
            if (!target) return false;
            std::shared_ptr<VisualElement> keep = target->shared_from_this();
            for (VisualElement* e = target; e; e = e->parent())
                if (e->enabledInHierarchy()) e->pointerUp.Invoke(MakeEvent(input, p, *e));
            return true;
        }
        // Read before the entry is erased. The erase comes before the handlers, so one that fails
        // does not leave the pointer captured.
        std::shared_ptr<VisualElement> pressed = state->pressed.lock();
        _pointers.erase(state);
        if (!pressed || pressed->panel() != this) return true;
        VisualElement* target = Pick(p);
        std::shared_ptr<VisualElement> keepTarget = target ? target->shared_from_this() : nullptr;
        for (VisualElement* e = pressed.get(); e; e = e->parent()) {
            if (!e->enabledInHierarchy()) continue;
            PointerEvent evt = MakeEvent(input, p, *e);
            e->pointerUp.Invoke(evt);
            if (e->HandlePointerUp(evt)) break;
        }
        // A click belongs to the nearest element that was pressed and is released over.
        if (target && pressed->panel() == this)
            for (VisualElement* e = pressed.get(); e; e = e->parent()) {
                // Pressing a button's label and releasing on the button's edge: the label does not
                // contain the edge's element, the button does, so the button gets the click.
                if (!e->Contains(target) || !e->enabledInHierarchy()) continue;
                if (e->HandleClick(MakeEvent(input, p, *e))) break;
            }
        return true;
    }
    case PointerInput::Kind::Cancel:
        if (state == _pointers.end()) return false;
        // Forgets the press without raising a pointer-up or a click.
        _pointers.erase(state);
        return true;
    case PointerInput::Kind::Scroll: {
        // Scrolling goes to what lies under the pointer, whether or not something is pressed, and
        // climbs until a handler takes it. It counts as used even if none does.
        VisualElement* target = Pick(p);
        if (!target) return false;
        std::shared_ptr<VisualElement> keep = target->shared_from_this();
        for (VisualElement* e = target; e; e = e->parent())
            if (e->enabledInHierarchy() && e->HandleScroll(MakeEvent(input, p, *e))) break;
        return true;
    }
    }
    return false;
}

void Panel::BuildDrawList() {
    Layout();
    if (!_repaintDirty) return;
    // A second round runs only if a font was rebuilt while the first one drew.
    for (int round = 0; round < 2; ++round) {
        _repaintDirty = false;
        // Texts are refreshed after a font rebuild, be it since the last list or during the first
        // round, because their stored glyph places are then out of date.
        const bool refreshText = _fontMoved || round > 0;
        _fontMoved = false;
        _drawList.Clear();
        _builder._list = &_drawList;
        _builder._scale = _scale;
        _builder._screenHeight = static_cast<float>(_screenHeight);
        _builder._refreshText = refreshText;
        Draw(*_root, 1.0f);
        // A font atlas that grew while the texts were made moved the glyphs drawn before it.
        if (!_fontMoved) break;
    }
    _fontMoved = false;
    // Rises only when the list is rebuilt, so an unchanged version means unchanged content.
    ++_drawList.version;
    ++_drawListBuilds;
}

// Draws an element and then its children, so children lie over their parent and later siblings
// over earlier ones. Opacity multiplies on the way down: 0.5 inside 0.5 gives 0.25.
void Panel::Draw(VisualElement& e, float opacity) {
    const ResolvedStyle& s = e.resolvedStyle();
    if (s.display == DisplayStyle::None || !e.visible()) return;
    opacity *= std::clamp(s.opacity, 0.0f, 1.0f);
    // Nothing below can be visible either, so the whole subtree is skipped.
    if (opacity <= 0.0f) return;
    const Rect& w = e.worldBound();
    const Rect& clip = e.clipRect();
    // Outside its clip an element skips only its own visuals; the children are still visited, as
    // they may lie elsewhere.
    if (w.xMax() > clip.xMin() && w.xMin() < clip.xMax() && w.yMax() > clip.yMin() && w.yMin() < clip.yMax()) {
        _builder.UseClip(clip);
        _builder._opacity = opacity;
        if (s.backgroundColor.a > 0.0f) _builder.AddRect(w, s.backgroundColor);
        if (s.backgroundImage) _builder.AddRect(w, Color{1, 1, 1, 1}, s.backgroundImage);
        // Border widths are in the element's own units, while the rectangle is already scaled.
        const float k = e.worldScale();
        const float l = s.borderLeftWidth * k, r = s.borderRightWidth * k, t = s.borderTopWidth * k,
                    b = s.borderBottomWidth * k;
        if (s.borderColor.a > 0.0f && (l > 0 || r > 0 || t > 0 || b > 0)) {
            // Top and bottom strips span the full width and the side strips fit between them, so a
            // translucent border is not drawn twice at the corners.
            _builder.AddRect(Rect{w.x, w.y, w.width, t}, s.borderColor);
            _builder.AddRect(Rect{w.x, w.yMax() - b, w.width, b}, s.borderColor);
            _builder.AddRect(Rect{w.x, w.y + t, l, w.height - t - b}, s.borderColor);
            _builder.AddRect(Rect{w.xMax() - r, w.y + t, r, w.height - t - b}, s.borderColor);
        }
        e.GenerateVisualContent(_builder);
    }
    for (int i = 0; i < e.hierarchyChildCount(); ++i) Draw(*e.HierarchyChild(i), opacity);
}

} // namespace Engine::UIElements
