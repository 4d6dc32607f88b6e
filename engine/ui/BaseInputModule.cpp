/*
 * Gives input modules their shared steps: picking the first hit, turning a vector into a
 * direction, and working out which objects the pointer left or entered. Enabling or disabling a
 * module makes the event system on the same object update its modules. The two event data objects
 * are created on first use and then reused, so a second request overwrites what the first one
 * returned.
 */
#include "engine/ui/BaseInputModule.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Engine {

BaseInputModule::BaseInputModule() = default;
BaseInputModule::~BaseInputModule() = default;

EventSystem* BaseInputModule::eventSystem() const {
    return gameObject() ? gameObject()->GetComponent<EventSystem>() : nullptr;
}

void BaseInputModule::OnEnable() {
    if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::OnDisable() {
    if (EventSystem* es = eventSystem()) es->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    // The candidates are taken in the order given, so callers sort them first; with no hit on an
    // object the result is empty.
    for (const RaycastResult& r : candidates)
        if (r.gameObject) return r;
    return {};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Squared lengths are compared: with a dead zone of 0.6, (0.3, 0.4) gives 0.25 against 0.36,
    // so None.
    if (Vector2{x, y}.sqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
    // Equal amounts go to the vertical axis: (0.7, 0.7) is Up.
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (!_axisData) _axisData = std::make_unique<AxisEventData>(eventSystem());
    _axisData->Reset();
    _axisData->SetMoveVector({x, y});
    _axisData->SetMoveDir(DetermineMoveDirection(x, y, moveDeadZone));
    return *_axisData;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!_baseData) _baseData = std::make_unique<BaseEventData>(eventSystem());
    _baseData->Reset();
    return *_baseData;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    auto& hovered = data.hovered();
    if (!newEnterTarget || !data.pointerEnter()) {
        for (size_t i = 0; i < hovered.size(); ++i)
            ExecuteEvents::Execute(hovered[i].get(), data, &IPointerExitHandler::OnPointerExit);
        hovered.clear();
        if (!newEnterTarget) {
            data.SetPointerEnter(nullptr);
            return;
        }
    }
    if (data.pointerEnter() == newEnterTarget) return;
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter(), newEnterTarget);
    if (GameObject* old = data.pointerEnter()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            // The shared ancestors stay hovered, so moving between two children of one panel sends
            // the panel neither exit nor enter.
            if (commonRoot && commonRoot->transform() == t) break;
            ExecuteEvents::Execute(t->gameObject(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(hovered, [&](const Ref<GameObject>& g) { return g.get() == t->gameObject(); });
        }
    }
    data.SetPointerEnter(newEnterTarget);
    for (Transform* t = newEnterTarget->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
        // Objects are added from the target upwards, so when the pointer leaves everything the
        // exits also run from the deepest object up.
        hovered.emplace_back(t->gameObject());
    }
}

ENGINE_REFLECT_BASES(BaseInputModule, "Engine.BaseInputModule", BASES(UIBehaviour));

} // namespace Engine
