/*
 * Places an object relative to a spline track each time the track raises its update event. Awake
 * only subscribes, so the first placement comes with the next event or a direct call.
 */
#include "game/track/TrackLocator.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackNode.h"

namespace Game {

ENGINE_REFLECT_BASES(TrackLocator, "Game.TrackLocator", BASES(Engine::Component), FIELD(track), FIELD(node),
                     FIELD(distance), FIELD(offset), FIELD(rotation));

void TrackLocator::Awake() {
    if (!track) return;
    // Remembers which track was subscribed to, so OnDestroy leaves that one even if the public
    // field has since been changed.
    _subscribed = track;
    track->OnUpdate.Add(Engine::Delegate<void()>(this, &TrackLocator::UpdatePlacement));
}

void TrackLocator::OnDestroy() {
    if (SplineTrack* subscribed = _subscribed.get())
        subscribed->OnUpdate.Remove(Engine::Delegate<void()>(this, &TrackLocator::UpdatePlacement));
}

void TrackLocator::UpdatePlacement() {
    // Written as a negated comparison so that a NaN length is turned away too.
    if (!track || !(track->length > 0.0f)) return;
    const float d = node ? node->distance + distance : distance;
    const auto point = track->GetPointAtDistance(d);
    if (!point) return;
    // The extra rotation is multiplied on the right, so it turns the object about the track
    // point's own axes, not the world's.
    transform()->SetPositionAndRotation(point->LocalToWorld(offset), point->rotation * Engine::Quaternion::Euler(rotation));
}

} // namespace Game
