/*
 * Passes its lap-order index to the car entering its trigger: the player car's instance, or the
 * ghost looked up from the collider's transform.
 */
#include "game/racing/ProgressMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/track/Layers.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

int ProgressMark::Index() {
    // The integer minimum means not yet worked out, since -1 already asks for the sibling index.
    // The first result is kept, so changing the field or reordering the siblings after that has no
    // effect.
    if (_index == std::numeric_limits<int>::min()) _index = index >= 0 ? index : transform()->GetSiblingIndex();
    return _index;
}

Engine::Transform* ProgressMark::Trans() {
    if (!_trans) _trans = transform();
    return _trans.get();
}

Engine::Vector3 ProgressMark::Position() {
    return Trans()->position();
}

void ProgressMark::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    const int layer = other->gameObject()->layer();
    if (layer == Layers::Player()) {
        if (PlayerCar* car = PlayerCar::Instance()) car->SetProgressIndex(Index());
    } else if (layer == Layers::Ghost()) {
        if (GhostCar* ghost = GhostCar::GetInstance(other->transform())) ghost->SetProgressIndex(Index());
    }
}

ENGINE_REFLECT_BASES(ProgressMark, "Game.ProgressMark", BASES(Engine::Component), FIELD(resettable),
                     FIELD(resettableDistance), FIELD(manual), FIELD(index));

} // namespace Game
