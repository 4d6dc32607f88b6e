/*
 * Pages through a row or column of items by touch, page keys or direct calls. Each of these ends
 * in ShowItem, which sets the scroll target and announces the coming change; FrameStep then eases
 * the content there and reports the pages hidden and shown on arrival. A drag sets the scroll
 * value directly, and FrameStep does not settle while it lasts. Targets are multiples of the step
 * that Setup measures, so Setup has to run again before ShowItem when the size changes.
 */
#include "game/core/helpers/ContentSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/InputField.h"
#include "game/core/helpers/ContentSliderItem.h"

#include <algorithm>
#include <cmath>

namespace Game {

ENGINE_REFLECT_ENUM(ContentSlider::Axis, "Game.ContentSlider+Axis", VALUE(Horizontal), VALUE(Vertical));
ENGINE_REFLECT_BASES(ContentSlider, "Game.ContentSlider", BASES(Engine::UIBehaviour), FIELD(axis),
                     FIELD(content), FIELD(items), FIELD(defaultIndex), FIELD(interactable),
                     FIELD(inactiveScale), FIELD(gapScale), FIELD(scrollThreshold), FIELD(switchThreshold),
                     FIELD(cancelThreshold));

namespace {

// A page that is missing (never set, or destroyed) is left alone.
ContentSliderItem* Alive(const Engine::Ref<ContentSliderItem>& page) {
    ContentSliderItem* item = page.get();
    return item && !item->IsDestroyed() ? item : nullptr;
}

// Whether an input field has the keyboard: the page keys are its then.
bool InputFieldHasFocus() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    auto* field = selected->GetComponent<Vantrel::UI::InputField>();
    return field && field->isFocused();
}

} // namespace

ContentSliderItem* ContentSlider::CurrentItem() const {
    return Alive(_currentItem);
}

Engine::Vector2 ContentSlider::Direction() const {
    // Pages follow each other to the right or, as y points up, downwards along negative y.
    return axis == Axis::Horizontal ? Engine::Vector2{1.0f, 0.0f} : Engine::Vector2{0.0f, -1.0f};
}

// The component along Direction: in a vertical slider a drag of (0, -30), downwards, gives 30.
float ContentSlider::Along(const Engine::Vector2& d) const {
    return axis == Axis::Horizontal ? d.x : -d.y;
}

// The component across the paging axis. Its sign carries no meaning for TouchMove, which takes the
// absolute value.
float ContentSlider::Cross(const Engine::Vector2& d) const {
    return axis == Axis::Horizontal ? -d.y : d.x;
}

float ContentSlider::MeasureAlongAxis(const Engine::RectTransform* rect) const {
    if (!rect) return 0.0f;
    return axis == Axis::Horizontal ? rect->rect().width : rect->rect().height;
}

Engine::RectTransform* ContentSlider::OwnRect() {
    if (!_trans) _trans = rectTransform();
    return _trans.get();
}

Engine::Canvas* ContentSlider::ParentCanvas() {
    if (!_canvas) _canvas = GetComponentInParent<Engine::Canvas>();
    return _canvas.get();
}

bool ContentSlider::ToCanvasPoint(const Engine::Vector2& screenPoint, Engine::Vector2& canvasPoint) {
    Engine::Canvas* canvas = ParentCanvas();
    if (!canvas) return false;
    // An overlay canvas is drawn without a camera, and the conversion expects null for it. The
    // result is in the canvas's local units, so the drag thresholds are in those units and not in
    // screen pixels.
    const Engine::Camera* camera =
        canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
    return Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        Engine::RectTransform::Of(canvas->transform()), screenPoint, camera, canvasPoint);
}

void ContentSlider::Setup() {
    const Engine::Vector2 direction = Direction();
    _viewportSize = MeasureAlongAxis(OwnRect());
    _contentSize = MeasureAlongAxis(content.get());
    // With a viewport of 1000, content of 600 and gapScale 1 the step is 600 + 400 * 0.5 = 800,
    // which puts an unscaled neighbour's near edge at 500, exactly the viewport's edge. A gapScale
    // of 0 places the pages edge to edge.
    _stepSize = _contentSize + gapScale * (_viewportSize - _contentSize) * 0.5f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ContentSliderItem* page = Alive(items[i]);
        if (!page) continue;
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(page->transform()))
            rect->SetAnchoredPosition(direction * (_stepSize * static_cast<float>(i)));
        page->gameObject()->SetActive(true);
    }
}

float ContentSlider::ScrollValue() const {
    if (!content) return 0.0f;
    const Engine::Vector2 position = content->anchoredPosition();
    // The inverse of the position set in SetScrollValue: the content moves against Direction, so x
    // is negated and y is not.
    return axis == Axis::Horizontal ? -position.x : position.y;
}

void ContentSlider::SetScrollValue(float value) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        ContentSliderItem* page = Alive(items[i]);
        if (!page) continue;
        const float distance = std::fabs(value - _stepSize * static_cast<float>(i));
        // With a step of 800 and inactiveScale 0.8, a scroll value of 400 gives pages 0 and 1 a t
        // of 0.5 and a scale of 0.9. A step of 0 would divide by zero, so any distance then counts
        // as fully inactive.
        const float t =
            _stepSize > 0.0f ? Engine::Mathf::Clamp01(distance / _stepSize) : (distance > 0.0f ? 1.0f : 0.0f);
        const float scale = 1.0f + t * (inactiveScale - 1.0f);
        page->transform()->SetLocalScale({scale, scale, scale});
    }
    if (!content) return;
    const Engine::Vector2 direction = Direction();
    const Engine::Vector2 target{-value * direction.x, -value * direction.y};
    // Moves shorter than 0.00001 units are dropped and raise no OnScroll. The page scales above
    // are set regardless, as they must be even when the content already lies at its target.
    if ((target - content->anchoredPosition()).sqrMagnitude() < 1e-10f) return;
    content->SetAnchoredPosition(target);
    OnScroll.Invoke();
}

void ContentSlider::SetAllInteractable(bool value) {
    for (const auto& ref : items)
        if (ContentSliderItem* page = Alive(ref)) page->SetInteractable(value);
}

void ContentSlider::ShowItem(int index, bool animate) {
    if (items.empty()) return;
    // Callers may pass an index past either end, as the page keys and long drags do; it lands on
    // the first or last page.
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    ContentSliderItem* page = Alive(items[static_cast<std::size_t>(index)]);
    if (_scrolling && page != Alive(_lastItem)) {
        // The page an unfinished move was leaving is hidden now; it must not be hidden again when the
        // move ends, so the move no longer leaves any page.
        RaiseHidden(Alive(_lastItem));
        _lastItem = nullptr;
    }
    // Only the target page takes input from here on, even while the content is still moving
    // towards it.
    SetAllInteractable(false);
    if (page) page->SetInteractable(true);
    _scrolling = true;
    _targetScrollValue = _stepSize * static_cast<float>(index);
    // The jump moves the content only. _scrolling stays set, so the hidden and shown events still
    // come from the next FrameStep.
    if (!animate) SetScrollValue(_targetScrollValue);
    // A drag that fell short asks for the current page again: it scrolls back and gets its
    // interaction back, but no page change is announced.
    if (index == _currentIndex) return;
    _lastItem = _currentItem;
    _currentItem = page;
    _currentIndex = index;
    RaiseWillShow(page);
    RaiseWillHide(Alive(_lastItem));
}

void ContentSlider::ShowItem(const std::string& name, bool animate) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        ContentSliderItem* page = Alive(items[i]);
        if (page && page->gameObject()->name() == name) {
            ShowItem(static_cast<int>(i), animate);
            return;
        }
    }
}

void ContentSlider::StopMovement() {
    // The jump leaves no distance to cover, so the FrameStep call settles the move and raises its
    // events now. OnDisable depends on this, since Update does not run on a disabled component.
    ShowItem(_currentIndex >= 0 ? _currentIndex : defaultIndex, false);
    FrameStep(false);
}

void ContentSlider::Start() {
    Setup();
    // A page asked for before Start is kept, and its target is worked out again now that the step
    // is measured. Its index is unchanged, so it is not announced twice.
    ShowItem(_currentIndex >= 0 ? _currentIndex : defaultIndex, false);
}

void ContentSlider::Update() {
    FrameStep(true);
}

void ContentSlider::OnDisable() {
    // Done before StopMovement because FrameStep does not settle a move while _dragging is set.
    if (_dragging) EndDragInPlace();
    // A finger lifted while the slider was off never reports its end here.
    _fingerId = -1;
    _draggingCanceled = false;
    StopMovement();
}

void ContentSlider::FrameStep(bool readInput) {
    if (items.empty()) return;
    if (_rectChanged) {
        _rectChanged = false;
        // Size changes of up to 1 unit are ignored. A larger one moves the pages, so the current
        // page is jumped to at its new place instead of being scrolled to.
        if (std::fabs(MeasureAlongAxis(OwnRect()) - _viewportSize) > 1.0f) {
            Setup();
            ShowItem(_currentIndex, false);
        }
    }
    if (readInput) {
        ReadTouches();
        ReadKeys();
    }
    if (_dragging || !_scrolling) return;
    const float current = ScrollValue();
    // Each frame covers a share of the remaining distance: at 0.02 seconds that is 0.14, so 100
    // units become 86. The clamp stops a frame longer than a seventh of a second from
    // overshooting, and the last unit is closed by a snap, since the easing alone would only
    // approach the target.
    if (std::fabs(_targetScrollValue - current) > 1.0f) {
        SetScrollValue(current + (_targetScrollValue - current) *
                                     Engine::Mathf::Clamp01(Engine::Time::unscaledDeltaTime() * 7.0f));
        return;
    }
    _scrolling = false;
    SetScrollValue(_targetScrollValue);
    // The two are equal when the content has merely scrolled back to the page it was on, and then
    // nothing is reported.
    if (_currentItem != _lastItem) {
        RaiseHidden(Alive(_lastItem));
        RaiseShown(Alive(_currentItem));
        _lastItem = _currentItem;
    }
}

void ContentSlider::ReadTouches() {
    if (!ParentCanvas() || Engine::Input::touchCount() == 0) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    switch (touch.phase) {
    case Engine::TouchPhase::Began:
        // -1 means that no finger is followed; while one is, another finger cannot restart the
        // gesture.
        if (_fingerId != -1) return;
        _fingerId = touch.fingerId;
        TouchDown(touch.position);
        return;
    case Engine::TouchPhase::Moved:
        if (touch.fingerId == _fingerId) TouchMove(touch.position);
        return;
    case Engine::TouchPhase::Ended:
        if (touch.fingerId == _fingerId) TouchUp(touch.position);
        _fingerId = -1;
        return;
    default:
        return;
    }
}

void ContentSlider::ReadKeys() {
    if (!interactable || _currentIndex < 0) return;
    const bool next = Engine::Input::GetKeyDown(Engine::KeyCode::PageDown);
    const bool previous = Engine::Input::GetKeyDown(Engine::KeyCode::PageUp);
    // Neither key, or both in the same frame, turns no page.
    if (next == previous || InputFieldHasFocus()) return;
    ShowItem(_currentIndex + (next ? 1 : -1), true);
}

bool ContentSlider::HitsOwnHierarchy(const Engine::Vector2& screenPoint) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events) return true;
    Engine::PointerEventData data(events);
    data.SetPosition(screenPoint);
    std::vector<Engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    if (hits.empty() || !hits.front().gameObject) return true; // a touch on nothing at all is taken
    // Only the front hit counts, so a touch on something drawn over the slider is not taken.
    // IsChildOf is also true for the slider's own transform.
    return hits.front().gameObject->transform()->IsChildOf(transform());
}

void ContentSlider::TouchDown(const Engine::Vector2& screenPoint) {
    // The start position is converted last, once the touch has passed the other tests. A touch
    // that fails one is ignored until TouchUp clears the flag.
    if (!interactable || !HitsOwnHierarchy(screenPoint) || !ToCanvasPoint(screenPoint, _startPosition))
        _draggingCanceled = true;
}

void ContentSlider::TouchMove(const Engine::Vector2& screenPoint) {
    if (_draggingCanceled) return;
    Engine::Vector2 position;
    if (!ToCanvasPoint(screenPoint, position)) return;
    const Engine::Vector2 d = position - _startPosition;
    if (_dragging) {
        // Subtracted so that the content follows the finger: from 800, a drag of -200 along the
        // axis scrolls to 1000.
        SetScrollValue(_startScrollValue - Along(d));
        return;
    }
    // Tested before the paging axis, so a single move that passes both thresholds cancels the
    // drag. Until one is passed, the touch can still end as a tap.
    if (std::fabs(Cross(d)) > cancelThreshold) {
        _draggingCanceled = true;
    } else if (std::fabs(Along(d)) > scrollThreshold) {
        // From here the content follows the finger without jumping by the threshold.
        _startPosition = position;
        _dragging = true;
        _startScrollValue = ScrollValue();
        SetAllInteractable(false);
        RaiseDragStart();
    }
}

void ContentSlider::TouchUp(const Engine::Vector2& screenPoint) {
    Engine::Vector2 position;
    const bool inCanvas = ToCanvasPoint(screenPoint, position);
    // A release that cannot be converted counts as no movement, so a drag returns to the current
    // page.
    if (!inCanvas) position = _startPosition;
    const Engine::Vector2 d = position - _startPosition;
    const float along = Along(d);
    if (_dragging) {
        int index = _currentIndex;
        if (std::fabs(along) > switchThreshold && _stepSize > 0.0f) {
            // With a step of 800, a drag of -1300 rounds 1.625 to 2 and goes two pages on. A drag
            // of 300 rounds to 0 but, being past switchThreshold, still goes back one page.
            const int pages = std::max(Engine::Mathf::RoundToInt(std::fabs(along) / _stepSize), 1);
            index = _currentIndex - (along > 0.0f ? pages : -pages);
        }
        ShowItem(index, true);
        _dragging = false;
        RaiseDragEnd();
    } else if (interactable && !_draggingCanceled && inCanvas && d.magnitude() < cancelThreshold) {
        const float tap = Along(position);
        // With content of 600 and inactiveScale 0.8 this is 600 * 1.2 * 0.5 = 360: a tap beyond
        // 360 from the canvas origin goes to the next page, one before -360 to the previous, and
        // one in between does nothing.
        const float h = _contentSize * (2.0f - inactiveScale) * 0.5f;
        const int last = static_cast<int>(items.size()) - 1;
        if (tap > h && _currentIndex < last)
            ShowItem(_currentIndex + 1, true);
        else if (tap < -h && _currentIndex > 0)
            ShowItem(_currentIndex - 1, true);
    }
    _draggingCanceled = false;
}

void ContentSlider::EndDragInPlace() {
    // Asking for the current index drops the dragged distance without a page change and gives the
    // page back the interaction that the drag took away.
    ShowItem(_currentIndex, true);
    _dragging = false;
    RaiseDragEnd();
}

// Here and in the three methods below, the page hears of the change before the slider's own
// listeners do, and a missing page raises nothing on either.
void ContentSlider::RaiseWillShow(ContentSliderItem* page) {
    if (!page) return;
    page->InvokeWillShow();
    OnItemWillShow.Invoke(page);
}

void ContentSlider::RaiseWillHide(ContentSliderItem* page) {
    if (!page) return;
    page->InvokeWillHide();
    OnItemWillHide.Invoke(page);
}

void ContentSlider::RaiseShown(ContentSliderItem* page) {
    if (!page) return;
    page->InvokeShown();
    OnItemShown.Invoke(page);
}

void ContentSlider::RaiseHidden(ContentSliderItem* page) {
    if (!page) return;
    page->InvokeHidden();
    OnItemHidden.Invoke(page);
}

// The slider's listeners come first here, unlike in the page events, and then all living pages are
// told, not just the current one.
void ContentSlider::RaiseDragStart() {
    OnDragStart.Invoke();
    for (const auto& ref : items)
        if (ContentSliderItem* page = Alive(ref)) page->InvokeDragStart();
}

void ContentSlider::RaiseDragEnd() {
    OnDragEnd.Invoke();
    for (const auto& ref : items)
        if (ContentSliderItem* page = Alive(ref)) page->InvokeDragEnd();
}

} // namespace Game
