#pragma once
// The paged slider of the menus: a row (or column) of pages of which one sits in the middle of the
// slider's rectangle. The player moves between pages by dragging one finger or by tapping the visible
// edge of a neighbouring page, and with Page Up and Page Down; code shows a page by index or by its
// object's name. Moves ease towards the page in unscaled time. Each page hears when it is about to
// show or hide, when it is shown or hidden, and when a drag starts and ends; the slider raises the
// same notifications once more with the page.
//
// Positions and thresholds are units of the nearest parent canvas: a touch is turned into a point of
// that canvas's rectangle (relative to its pivot) before anything is compared, so a scaled canvas
// behaves as an unscaled one. Main thread only.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Game {

class ContentSliderItem;

class ContentSlider final : public Engine::UIBehaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Axis axis = Axis::Horizontal;
    // The moving rectangle that holds the pages; its size is the size of one page.
    Engine::Ref<Engine::RectTransform> content;
    // The pages, first page first. The slider does not own them.
    std::vector<Engine::Ref<ContentSliderItem>> items;
    // The page shown at start when code chose none before.
    int defaultIndex = 0;
    // Whether touches and the page keys are taken.
    bool interactable = true;
    // Scale of a page a step or more away from the centre.
    float inactiveScale = 1.0f;
    // Share of half the free space (viewport minus page) put between pages.
    float gapScale = 0.5f;
    // Along-axis movement that turns a touch into a drag.
    float scrollThreshold = 40.0f;
    // Along-axis drag distance above which a release changes page.
    float switchThreshold = 100.0f;
    // Cross-axis movement that cancels a gesture; also the largest movement that is still a tap.
    float cancelThreshold = 50.0f;

    Engine::Event<> OnScroll;
    Engine::Event<> OnDragStart;
    Engine::Event<> OnDragEnd;
    Engine::Event<ContentSliderItem*> OnItemWillShow;
    Engine::Event<ContentSliderItem*> OnItemWillHide;
    Engine::Event<ContentSliderItem*> OnItemShown;
    Engine::Event<ContentSliderItem*> OnItemHidden;

    // Makes a page current (the index clamped to the pages), easing there or jumping at once.
    void ShowItem(int index, bool animate);
    // The first page whose object has this exact name; nothing when none has.
    void ShowItem(const std::string& name, bool animate);
    // Jumps onto the current page (or the default one before any was shown) and completes the move now,
    // with its notifications.
    void StopMovement();
    // Measures the slider and its pages and lays the pages out.
    void Setup();

    // How far the content has moved along the axis; page i is centred at StepSize() * i.
    float ScrollValue() const;
    // Scales the pages by their distance from the centre and moves the content (OnScroll when it moved).
    void SetScrollValue(float value);
    float ViewportSize() const { return _viewportSize; }
    float ContentSize() const { return _contentSize; }
    // The distance between the centres of neighbouring pages.
    float StepSize() const { return _stepSize; }
    // An eased move (or a jump not yet completed by a frame) is under way.
    bool Scrolling() const { return _scrolling; }
    // -1 until a page is first shown.
    int CurrentIndex() const { return _currentIndex; }
    ContentSliderItem* CurrentItem() const;

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { _rectChanged = true; }

private:
    void FrameStep(bool readInput);
    void ReadTouches();
    void ReadKeys();
    void TouchDown(const Engine::Vector2& screenPoint);
    void TouchMove(const Engine::Vector2& screenPoint);
    void TouchUp(const Engine::Vector2& screenPoint);
    // Ends a drag as a release where it started: no page change, drag end raised.
    void EndDragInPlace();
    // Along-axis and cross-axis parts of a movement in canvas units.
    float Along(const Engine::Vector2& d) const;
    float Cross(const Engine::Vector2& d) const;
    Engine::Vector2 Direction() const;
    float MeasureAlongAxis(const Engine::RectTransform* rect) const;
    bool ToCanvasPoint(const Engine::Vector2& screenPoint, Engine::Vector2& canvasPoint);
    Engine::Canvas* ParentCanvas();
    Engine::RectTransform* OwnRect();
    bool HitsOwnHierarchy(const Engine::Vector2& screenPoint);
    void SetAllInteractable(bool value);

    void RaiseWillShow(ContentSliderItem* page);
    void RaiseWillHide(ContentSliderItem* page);
    void RaiseShown(ContentSliderItem* page);
    void RaiseHidden(ContentSliderItem* page);
    void RaiseDragStart();
    void RaiseDragEnd();

    float _viewportSize = 0.0f;
    float _contentSize = 0.0f;
    float _stepSize = 0.0f;
    bool _scrolling = false;
    int _currentIndex = -1;
    Engine::Ref<ContentSliderItem> _currentItem;
    Engine::Ref<ContentSliderItem> _lastItem;

    bool _dragging = false;
    bool _draggingCanceled = false;
    Engine::Vector2 _startPosition;
    float _startScrollValue = 0.0f;
    float _targetScrollValue = 0.0f;
    int _fingerId = -1;
    bool _rectChanged = false;

    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::RectTransform> _trans;
};

} // namespace Game
