/*
 * Shows and hides a track segment by changing only its height, and moves its minimap piece to the
 * same position.
 */
#include "game/racing/TrackSegment.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/racing/StageCheckpoint.h"

namespace Game {

namespace {
constexpr float kHiddenHeight = -100000.0f;
}

void TrackSegment::Awake() {
    _trans = transform();
    _minimapTrans = minimap ? minimap->transform() : nullptr;
}

void TrackSegment::SetVisible(bool visible) {
    Engine::Transform* trans = transform();
    if (!_initialized) {
        // The position is captured before the first move. Taken later, it could be the hidden
        // height, and the segment could not return to its place.
        _position = trans->position();
        _initialized = true;
    }
    trans->SetPosition(visible ? _position : Engine::Vector3{_position.x, kHiddenHeight, _position.z});
    // The minimap may be assigned after Awake, so a missing transform is looked up again here.
    if (!_minimapTrans && minimap) _minimapTrans = minimap->transform();
    if (_minimapTrans) _minimapTrans->SetPosition(trans->position());
}

Engine::Vector3 TrackSegment::PlacedPosition() const {
    return _initialized ? _position : transform()->position();
}

ENGINE_REFLECT_BASES(TrackSegment, "Game.TrackSegment", BASES(Engine::Component), FIELD(startPosition),
                     FIELD(startRotation), FIELD(endPosition), FIELD(endRotation), FIELD(endSize),
                     FIELD(checkpoint), FIELD(minimap));

} // namespace Game
