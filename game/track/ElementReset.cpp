/*
 * Records the local pose of the object and its direct children once in Awake, then writes those
 * poses back whenever the countdown event fires. The subscription lasts from Awake to OnDestroy.
 */
#include "game/track/ElementReset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceFlow.h"

namespace Game {

void ElementReset::Awake() {
    const auto record = [this](Engine::Transform* t) {
        ElementData data;
        data._trans = t;
        // Stays null for an element without a body; the reset then restores its pose alone.
        data._rigid = t->gameObject()->GetComponent<Engine::Rigidbody>();
        data._rotation = t->localRotation();
        data._position = t->localPosition();
        data._scale = t->localScale();
        _elements.push_back(data);
    };
    Engine::Transform* root = transform();
    record(root);
    // Grandchildren are not recorded; they move along with their parents.
    for (int i = 0; i < root->childCount(); ++i)
        record(root->GetChild(i));
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &ElementReset::ResetPositions));
}

void ElementReset::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &ElementReset::ResetPositions));
}

void ElementReset::ResetPositions() {
    for (const ElementData& data : _elements) {
        // An element destroyed during the race leaves an empty reference, so it is passed over.
        if (!data._trans) continue;
        if (data._rigid) {
            // Without clearing both velocities, a body would carry its old motion on from the
            // restored pose.
            data._rigid->SetVelocity(Engine::Vector3::zero());
            data._rigid->SetAngularVelocity(Engine::Vector3::zero());
        }
        data._trans->SetLocalPosition(data._position);
        data._trans->SetLocalRotation(data._rotation);
        data._trans->SetLocalScale(data._scale);
    }
}

ENGINE_REFLECT_BASES(ElementReset, "Game.ElementReset", BASES(Engine::Component));

} // namespace Game
