#pragma once
// Dispatches UI input: once a frame it lets the active input module turn input into events, keeps
// the selected object, and raycasts pointers through every enabled raycaster, hits sorted top-most
// first. The first enabled event system of the world is the current one.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>
#include <vector>

namespace Engine {

class BaseEventData;
class BaseInputModule;
class PointerEventData;

class EventSystem : public UIBehaviour {
    ENGINE_REFLECT_ACCESS(EventSystem);

public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();
    static void SetCurrent(EventSystem* system);

    bool sendNavigationEvents() const { return _sendNavigationEvents; }
    void SetSendNavigationEvents(bool value) { _sendNavigationEvents = value; }
    // Pixels a pointer must move, pressed, before a drag begins.
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int value) { _pixelDragThreshold = value < 0 ? 0 : value; }
    // Selected when the event system starts.
    GameObject* firstSelectedGameObject() const { return _firstSelected.get(); }
    void SetFirstSelectedGameObject(GameObject* value) { _firstSelected = value; }

    GameObject* currentSelectedGameObject() const { return _currentSelected.get(); }
    // Deselects the old object and selects the new one (each hears of it), unless a selection is
    // already being made.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return _selecting; }
    bool isFocused() const;

    BaseInputModule* currentInputModule() const { return _currentModule.get(); }
    // Re-reads the input modules on this object.
    void UpdateModules();

    // Every raycaster's hits at the pointer's position, top-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    // Whether the pointer (-1 for the mouse) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // The event data handed out with selection changes (reused).
    BaseEventData& baseEventDataCache();

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ChangeModule(BaseInputModule* module);

    bool _sendNavigationEvents = true;
    int _pixelDragThreshold = 10;
    Ref<GameObject> _firstSelected;
    Ref<GameObject> _currentSelected;
    bool _selecting = false;
    Ref<BaseInputModule> _currentModule;
    std::vector<BaseInputModule*> _modules;
    std::unique_ptr<BaseEventData> _dummyData;
};

} // namespace Engine
