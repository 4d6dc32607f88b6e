/*
 * Runs the UI's input for one frame at a time: Update gathers the input modules on this object,
 * picks the first one that wants to be active and lets it process. Enabling and disabling add the
 * system to and remove it from UISystem, which decides which system is current; the others skip
 * their updates. Selection passes through SetSelectedGameObject, guarded by _selecting, and
 * pointer hits through RaycastAll, which orders them with HitComesFirst.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace Engine {

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) {
    UISystem::Current().SetCurrentEventSystem(system);
}

bool EventSystem::isFocused() const {
    return World::Current().focused();
}

BaseEventData& EventSystem::baseEventDataCache() {
    if (!_dummyData) _dummyData = std::make_unique<BaseEventData>(this);
    // One object serves every call, so its contents hold only until the next call resets it.
    _dummyData->Reset();
    return *_dummyData;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    SetSelectedGameObject(selected, &baseEventDataCache());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    // A handler of OnDeselect or OnSelect that selects something else ends up here, because
    // _selecting stays set until both have run.
    if (_selecting) {
        Debug::LogError("Attempting to select " + (selected ? selected->name() : std::string("nothing")) +
                        " while already selecting an object.");
        return;
    }
    _selecting = true;
    if (selected == _currentSelected.get()) {
        _selecting = false;
        return;
    }
    BaseEventData& data = pointer ? *pointer : baseEventDataCache();
    GameObject* previous = _currentSelected.get();
    // OnDeselect runs while the old object is still the current one, OnSelect once the new one is.
    // Execute accepts null, so selecting nothing, or selecting from nothing, needs no extra test.
    ExecuteEvents::Execute(previous, data, &IDeselectHandler::OnDeselect);
    _currentSelected = selected;
    ExecuteEvents::Execute(selected, data, &ISelectHandler::OnSelect);
    _selecting = false;
}

void EventSystem::UpdateModules() {
    _modules.clear();
    for (const auto& c : gameObject()->components()) {
        auto* module = CachedCast<BaseInputModule>(c.get());
        if (module && !module->IsDestroyed() && module->isActiveAndEnabled()) _modules.push_back(module);
    }
}

void EventSystem::ChangeModule(BaseInputModule* module) {
    if (_currentModule.get() == module) return;
    if (BaseInputModule* old = _currentModule.get()) old->DeactivateModule();
    // The old module is deactivated before the new one is activated, and the new one is already
    // current when its ActivateModule runs.
    _currentModule = module;
    if (module) module->ActivateModule();
}

void EventSystem::OnEnable() {
    UISystem& ui = UISystem::Current();
    ui.AddEventSystem(this);
    UpdateModules();
}

void EventSystem::OnDisable() {
    // The module is deactivated before the system leaves UISystem.
    ChangeModule(nullptr);
    if (UISystem* ui = UISystem::Find()) ui->RemoveEventSystem(this);
}

void EventSystem::Start() {
    if (GameObject* first = _firstSelected.get()) SetSelectedGameObject(first);
}

void EventSystem::Update() {
    if (current() != this) return;
    UpdateModules();
    // Each enabled module is updated, also those that will not be chosen; only the active one
    // processes. If none wants to be active, the current module is dropped.
    for (BaseInputModule* m : _modules) m->UpdateModule();
    BaseInputModule* active = nullptr;
    for (BaseInputModule* m : _modules)
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            active = m;
            break;
        }
    ChangeModule(active);
    if (BaseInputModule* m = _currentModule.get()) m->Process();
}

namespace {
// True if a belongs above b. Hits of different raycasters are first told apart by camera depth and
// raycaster priorities; then layer, order, depth and distance decide. With equal layers, order
// 30000 comes before 29999 whatever the distance.
bool HitComesFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        const Camera* ca = a.module->eventCamera();
        const Camera* cb = b.module->eventCamera();
        if (ca && cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
        if (a.module->sortOrderPriority() != b.module->sortOrderPriority())
            return a.module->sortOrderPriority() > b.module->sortOrderPriority();
        if (a.module->renderOrderPriority() != b.module->renderOrderPriority())
            return a.module->renderOrderPriority() > b.module->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depths are compared only under the same root raycaster; otherwise distance decides next.
    if (a.depth != b.depth && a.module->rootRaycaster() == b.module->rootRaycaster()) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
} // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    const UISystem* ui = UISystem::Find();
    if (!ui) return;
    for (BaseRaycaster* r : ui->raycasters())
        if (r && !r->IsDestroyed() && r->IsActive()) r->Raycast(eventData, raycastResults);
    std::stable_sort(raycastResults.begin(), raycastResults.end(), HitComesFirst);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* m = _currentModule.get();
    return m && m->IsPointerOverGameObject(pointerId);
}

ENGINE_REFLECT_BASES(EventSystem, "Engine.EventSystem", BASES(UIBehaviour), SERIALIZED_FIELD(_sendNavigationEvents),
                     SERIALIZED_FIELD(_pixelDragThreshold), SERIALIZED_FIELD(_firstSelected));

} // namespace Engine
