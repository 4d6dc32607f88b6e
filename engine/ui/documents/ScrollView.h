#pragma once
// Scrolling containers. ScrollView scrolls its content vertically (wheel, drag, or ScrollTo) inside a
// viewport that clips it; its horizontal scroller stays hidden. ListView shows an item source through
// a few pooled items: only the lines that fit the viewport exist, made by makeItem and filled by
// bindItem; each line is as tall as its content (dynamic height); it has no selection.
#include "engine/ui/documents/VisualElement.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::UIElements {

class ScrollView : public VisualElement {
public:
    ScrollView();

    VisualElement* contentContainer() override { return _content.get(); }
    VisualElement& contentViewport() { return *_viewport; }
    VisualElement& verticalScroller() { return *_vertical; }
    VisualElement& horizontalScroller() { return *_horizontal; }

    // Panel units scrolled down from the top, kept within what the content allows.
    float scrollOffset() const { return _offset; }
    void SetScrollOffset(float offset);
    // Scrolls the least needed to show the element (which stands in the content).
    void ScrollTo(VisualElement* element);
    // How far the content reaches below the viewport's top at offset 0.
    float contentHeight() const { return _content->layout().height; }

    bool HandlePointerDown(const PointerEvent&) override { return true; }
    bool HandlePointerMove(const PointerEvent& evt) override;
    bool HandleScroll(const PointerEvent& evt) override;

    // Panel units per wheel step.
    float scrollSpeed = 20.0f;

private:
    float MaxOffset() const;
    void Place();
    std::shared_ptr<VisualElement> _viewport;
    std::shared_ptr<VisualElement> _content;
    std::shared_ptr<VisualElement> _vertical;
    std::shared_ptr<VisualElement> _verticalDragger;
    std::shared_ptr<VisualElement> _horizontal;
    float _offset = 0.0f;
};

enum class SelectionType { None, Single };
enum class CollectionVirtualizationMethod { FixedHeight, DynamicHeight };

class ListView : public VisualElement {
public:
    ListView();

    std::function<std::shared_ptr<VisualElement>()> makeItem;
    std::function<void(VisualElement&, int)> bindItem;
    // The item source: how many items there are now.
    std::function<int()> itemsSource;
    SelectionType selectionType = SelectionType::None;
    CollectionVirtualizationMethod virtualizationMethod = CollectionVirtualizationMethod::DynamicHeight;

    int itemCount() const { return itemsSource ? itemsSource() : 0; }
    // Binds the lines that fit, from the first shown item, now.
    void RefreshItems();
    // Drops the pooled lines and binds anew.
    void Rebuild();
    // Shows the item at the top, or, for the last item, the last lines down to it.
    void ScrollToItem(int index);
    int firstVisibleIndex() const { return _first; }
    // The lines bound now, top to bottom, and how many are in use.
    int visibleLineCount() const { return _used; }
    VisualElement* Line(int i) const { return _pool[static_cast<size_t>(i)].get(); }
    // How many times the lines were bound (RefreshItems calls that bound anything).
    long long refreshCount() const { return _refreshes; }

    bool HandlePointerDown(const PointerEvent&) override { return true; }
    bool HandlePointerMove(const PointerEvent& evt) override;
    bool HandleScroll(const PointerEvent& evt) override;

private:
    float Fill(int first);
    std::shared_ptr<VisualElement> _viewport;
    std::vector<std::shared_ptr<VisualElement>> _pool;
    int _first = 0;
    int _used = 0;
    bool _stickToEnd = false;
    float _dragRest = 0.0f;
    float _lastHeight = -1.0f;
    long long _refreshes = 0;
};

} // namespace Engine::UIElements
