#pragma once
// Base of input modules: components beside the event system that turn input into UI events. The
// event system runs the first module that wants to be active, once a frame. Helpers here do the
// common parts: the pointer's enter and exit events as it moves between objects, and which hit is the
// first.
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>
#include <vector>

namespace Engine {

class EventSystem;
class PointerEventData;

class BaseInputModule : public UIBehaviour {
public:
    BaseInputModule();
    ~BaseInputModule() override;

    // Turns this frame's input into events.
    virtual void Process() = 0;
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }
    virtual bool IsPointerOverGameObject(int pointerId) const { (void)pointerId; return false; }

    EventSystem* eventSystem() const;

    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object that is (or is above) both; null when they share none.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Sends exit events to what the pointer left and enter events to what it now is over.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> _raycastResultCache;

private:
    std::unique_ptr<AxisEventData> _axisData;
    std::unique_ptr<BaseEventData> _baseData;
};

} // namespace Engine
