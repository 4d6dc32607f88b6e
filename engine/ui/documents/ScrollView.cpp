/*
 * Scrolls content vertically in two ways. ScrollView shifts its whole content with a negative Top,
 * while ListView keeps the index of the first shown item and binds a reused pool of lines from
 * there. Input handlers change the position and then run Place or RefreshItems, which update the
 * elements. Both work with sizes from the last layout, so geometryChanged handlers run them again
 * when heights change.
 */
#include "engine/ui/documents/ScrollView.h"

#include "engine/ui/documents/Panel.h"

#include <algorithm>
#include <cmath>

namespace Engine::UIElements {

// --- ScrollView ---

ScrollView::ScrollView()
    : _viewport(std::make_shared<VisualElement>("contentViewport")),
      _content(std::make_shared<VisualElement>("contentContainer")),
      _vertical(std::make_shared<VisualElement>("verticalScroller")),
      _verticalDragger(std::make_shared<VisualElement>("verticalDragger")),
      _horizontal(std::make_shared<VisualElement>("horizontalScroller")) {
    AddToClassList("scroll-view");
    _viewport->AddToClassList("scroll-view__viewport");
    _content->AddToClassList("scroll-view__content");
    _vertical->AddToClassList("scroll-view__vertical-scroller");
    // The bar only shows the position: it has no handlers here and is left out of picking.
    _vertical->SetPickingMode(PickingMode::Ignore);
    _verticalDragger->AddToClassList("scroll-view__dragger");
    _verticalDragger->SetPickingMode(PickingMode::Ignore);
    _horizontal->AddToClassList("scroll-view__horizontal-scroller");
    _horizontal->style().SetDisplay(DisplayStyle::None);
    _viewport->HierarchyAdd(_content);
    _vertical->HierarchyAdd(_verticalDragger);
    HierarchyAdd(_viewport);
    HierarchyAdd(_vertical);
    HierarchyAdd(_horizontal);
    // The offset is kept within the content as the sizes change.
    _content->geometryChanged.Add([this](const GeometryChangedEvent&) { Place(); });
    // A taller viewport lowers the largest offset: with content 500 high, growing from 200 to 300
    // cuts it from 300 to 200.
    _viewport->geometryChanged.Add([this](const GeometryChangedEvent&) { Place(); });
    Place();
}

float ScrollView::MaxOffset() const {
    return std::max(0.0f, _content->layout().height - _viewport->layout().height);
}

void ScrollView::SetScrollOffset(float offset) {
    _offset = offset;
    Place();
}

// Every offset change ends here. With content 400 and viewport 100, an offset of 350 becomes 300,
// Top becomes -300, and the dragger is 25% high at 75%. Repeating it with unchanged sizes writes
// the same values.
void ScrollView::Place() {
    const float clamped = std::clamp(_offset, 0.0f, MaxOffset());
    _offset = clamped;
    _content->SetStyle(StyleProperty::Top, Length::Px(-clamped));
    const float contentH = _content->layout().height, viewH = _viewport->layout().height;
    // This also keeps contentH above zero for the divisions below.
    const bool scrolls = contentH > viewH && viewH > 0.0f;
    _vertical->SetVisible(scrolls);
    if (scrolls) {
        _verticalDragger->SetStyle(StyleProperty::Height, Length::Percent(100.0f * viewH / contentH));
        _verticalDragger->SetStyle(StyleProperty::Top, Length::Percent(100.0f * clamped / contentH));
    }
}

void ScrollView::ScrollTo(VisualElement* element) {
    if (!element || !_content->Contains(element) || element == _content.get()) return;
    // Positions must be current before they are summed, for instance when the element was only
    // just added.
    if (panel()) panel()->Layout();
    // The element's top and bottom within the content.
    float top = 0.0f;
    // Each layout y is relative to the parent, so the steps up to the content add up.
    for (const VisualElement* e = element; e && e != _content.get(); e = e->parent()) top += e->layout().y;
    const float bottom = top + element->layout().height;
    const float viewH = _viewport->layout().height;
    float offset = _offset;
    // An element already in view leaves the offset alone. With offset 0 and viewport 100, one from
    // 150 to 180 gives min(150, 80) = 80; one from 150 to 450 is taller than the viewport and
    // gives 150, showing its top.
    if (top < offset) offset = top;
    else if (bottom > offset + viewH) offset = std::min(top, bottom - viewH);
    SetScrollOffset(offset);
}

bool ScrollView::HandlePointerMove(const PointerEvent& evt) {
    SetScrollOffset(_offset - evt.deltaPosition.y);
    return true;
}

bool ScrollView::HandleScroll(const PointerEvent& evt) {
    SetScrollOffset(_offset - evt.scrollDelta.y * scrollSpeed);
    return true;
}

// --- ListView ---

ListView::ListView() : _viewport(std::make_shared<VisualElement>("listViewport")) {
    AddToClassList("list-view");
    _viewport->AddToClassList("list-view__viewport");
    HierarchyAdd(_viewport);
    _pool.reserve(64);
    // A new height shows a different number of lines.
    _viewport->geometryChanged.Add([this](const GeometryChangedEvent& e) {
        // RefreshItems stores the height it worked with, so an unchanged height does not bind
        // again; the initial -1 differs from any real height.
        if (e.newRect.height != _lastHeight) RefreshItems();
    });
}

// Binds items from `first` down until their measured heights reach the viewport's, and returns the
// sum. Pool line i shows item first + i. At least one line is bound even at zero height, and the
// last may stick out: 30-unit lines in a 100-unit viewport give four lines and 120.
float ListView::Fill(int first) {
    const int count = itemCount();
    const float viewH = _viewport->layout().height;
    const float width = _viewport->layout().width;
    float used = 0.0f;
    int line = 0;
    for (int index = first; index < count && (used < viewH || line == 0); ++index, ++line) {
        if (line >= static_cast<int>(_pool.size())) {
            std::shared_ptr<VisualElement> item = makeItem ? makeItem() : std::make_shared<VisualElement>();
            if (!item) break;
            item->AddToClassList("list-view__item");
            _pool.push_back(item);
            _viewport->HierarchyAdd(item);
        }
        VisualElement& item = *_pool[static_cast<size_t>(line)];
        // The line may have been hidden by the loop at the end of an earlier fill.
        if (item.inlineStyle().Has(StyleProperty::Display)) item.style().Reset(StyleProperty::Display);
        if (bindItem) bindItem(item, index);
        // Binding can change the content, and measuring needs resolved styles, so the order is
        // bind, resolve, measure.
        if (panel()) panel()->ResolveStylesOf(item);
        used += Panel::MeasurePreferred(item, width, viewH).y;
    }
    for (size_t i = static_cast<size_t>(line); i < _pool.size(); ++i)
        _pool[i]->SetDisplay(DisplayStyle::None);
    _used = line;
    return used;
}

void ListView::RefreshItems() {
    const int count = itemCount();
    _lastHeight = _viewport->layout().height;
    // An empty source still runs Fill, which hides all pooled lines.
    if (count <= 0) {
        _first = 0;
        Fill(0);
        return;
    }
    // Starting at the last item lets the step below fill upwards from it.
    if (_stickToEnd || _first >= count) _first = std::max(0, count - 1);
    ++_refreshes;
    float used = Fill(_first);
    // Lines left free at the end are filled from above, so the last item sits at the bottom.
    const float viewH = _viewport->layout().height;
    if (used < viewH && _first > 0 && _used > 0) {
        // The average height of the bound lines estimates how many more fit: one 20-unit line in a
        // 100-unit viewport leaves room for 80 / 20 = 4. The minimum of 1 avoids dividing by zero.
        const float lineHeight = std::max(1.0f, used / static_cast<float>(_used));
        const int more = static_cast<int>(std::floor((viewH - used) / lineHeight));
        if (more > 0) {
            _first = std::max(0, _first - more);
            used = Fill(_first);
            // Heights differ: drop lines from the top until the last one shows.
            while (used > viewH && _first + _used >= count && _first < count - 1 && _used > 1) {
                const float top = Panel::MeasurePreferred(*_pool.front(), _viewport->layout().width, viewH).y;
                if (used - top < viewH - 0.5f) break;
                ++_first;
                used = Fill(_first);
            }
        }
    }
}

// The first shown index is kept; the lines themselves come from makeItem again.
void ListView::Rebuild() {
    for (const auto& item : _pool) _viewport->HierarchyRemove(item.get());
    _pool.clear();
    RefreshItems();
}

void ListView::ScrollToItem(int index) {
    const int count = itemCount();
    // A negative index means the end, like the last index. The flag holds for this one refresh
    // only, so later refreshes keep the position.
    _stickToEnd = index < 0 || index >= count - 1;
    _first = _stickToEnd ? std::max(0, count - 1) : std::max(0, index);
    RefreshItems();
    _stickToEnd = false;
}

bool ListView::HandlePointerMove(const PointerEvent& evt) {
    const float lineHeight = _used > 0 ? std::max(1.0f, _viewport->layout().height / static_cast<float>(_used)) : 16.0f;
    _dragRest -= evt.deltaPosition.y;
    // Only whole lines scroll and the rest is carried to the next move. With 20-unit lines, a
    // delta of -50 moves two lines down and keeps 10. The cast rounds towards zero, so both
    // directions behave alike.
    const int lines = static_cast<int>(_dragRest / lineHeight);
    if (lines != 0) {
        _dragRest -= static_cast<float>(lines) * lineHeight;
        _first = std::clamp(_first + lines, 0, std::max(0, itemCount() - 1));
        RefreshItems();
    }
    return true;
}

bool ListView::HandleScroll(const PointerEvent& evt) {
    const int lines = evt.scrollDelta.y > 0 ? -3 : 3;
    // For an empty source both bounds are 0, which keeps the clamp range valid.
    _first = std::clamp(_first + lines, 0, std::max(0, itemCount() - 1));
    RefreshItems();
    return true;
}

} // namespace Engine::UIElements
