#pragma once
// The input module for touch screens and mice: reads pointer events from its pointer source (the
// engine's input unless another source is set) and raises down, up, click (a press and release on the
// same object, with no drag in between), enter, exit, potential-drag, begin-drag, drag, end-drag,
// drop and scroll events; each pointer keeps its own event data, keyed by pointer id. With
// multi-touch off only one finger at a time is followed. Navigation comes from the frame's key
// presses: arrows move the selection, Return submits, Escape cancels, unless the selected object used
// its update event.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputSource.h"

#include <memory>
#include <vector>

namespace Engine {

class StandaloneInputModule : public BaseInputModule {
    ENGINE_REFLECT_ACCESS(StandaloneInputModule);

public:
    StandaloneInputModule();
    ~StandaloneInputModule() override;

    // Where pointers come from; null returns to the engine's input. Not owned.
    void SetInput(IPointerInputSource* source) { _input = source; }
    IPointerInputSource* input();

    bool multiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool value) { _multiTouchEnabled = value; }
    // Runs even when no pointer or key is in use.
    bool forceModuleActive() const { return _forceModuleActive; }
    void SetForceModuleActive(bool value) { _forceModuleActive = value; }
    // Seconds a pressed touch or click counts towards a double click.
    static constexpr float DoubleClickTime = 0.3f;

    void Process() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    void DeactivateModule() override;

    // The event data of a pointer, or null when it is not tracked.
    PointerEventData* GetPointerData(int pointerId) const;

private:
    PointerEventData& PointerData(int pointerId, bool touch);
    void RemovePointerData(int pointerId);
    void ProcessPointer(const PointerInput& input);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool canceled);
    void ProcessDrag(PointerEventData& data);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    static bool ShouldStartDrag(const Vector2& pressPosition, const Vector2& currentPosition, float threshold,
                                bool useDragThreshold);

    IPointerInputSource* _input = nullptr;
    std::unique_ptr<IPointerInputSource> _engineInput;
    std::vector<std::unique_ptr<PointerEventData>> _pointers;
    std::vector<std::unique_ptr<PointerEventData>> _spare;
    std::vector<PointerInput> _events;
    int _followedFinger = -1; // with multi-touch off
    bool _multiTouchEnabled = true;
    bool _forceModuleActive = false;
};

} // namespace Engine
