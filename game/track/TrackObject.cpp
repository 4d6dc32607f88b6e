/*
 * Resolves the values a track object is placed with, letting an optional override replace them one
 * by one. The two curved getters pick the base value and the curve separately and then combine
 * them at t, so an override may replace the scale yet keep the object's own scale curve. A null
 * override is handled here, so callers need no test of their own. The reflection lists at the end
 * tie fields to their stored names.
 */
#include "game/track/TrackObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Game {

int TrackObject::GetLayer(const TrackObjectOverride* o) const { return TrackObjectOverride::GetLayer(*this, o); }

Engine::Vector3 TrackObject::GetCurvedScale(float t, const TrackObjectOverride* o) const {
    return Engine::Vector3::Scale(TrackObjectOverride::GetScale(*this, o),
                                  TrackObjectOverride::GetScaleCurve(*this, o).Evaluate(t));
}

Engine::Vector2 TrackObject::GetCurvedOffset(float t, const TrackObjectOverride* o) const {
    return TrackObjectOverride::GetOffset(*this, o) + TrackObjectOverride::GetOffsetCurve(*this, o).Evaluate(t);
}

Engine::Vector3 TrackObjectOverride::GetScale(const TrackObject& object, const TrackObjectOverride* o) {
    return o ? Get(object.scale, o->scale) : object.scale;
}
Engine::Vector2 TrackObjectOverride::GetOffset(const TrackObject& object, const TrackObjectOverride* o) {
    // Only x and y of the object's position act as its offset; z plays no part in the result.
    const Engine::Vector2 own{object.position.x, object.position.y};
    return o ? Get(own, o->offset) : own;
}
CurveVector3 TrackObjectOverride::GetScaleCurve(const TrackObject& object, const TrackObjectOverride* o) {
    // The pointer aims into the optional itself, so a null override and an empty curve both arrive
    // as nullptr. The default of 1 leaves a product unchanged, as 0 for the offset curve leaves a
    // sum unchanged.
    return Get(&object.scaleCurve, o && o->scaleCurve ? &*o->scaleCurve : nullptr, 1.0f);
}
CurveVector2 TrackObjectOverride::GetOffsetCurve(const TrackObject& object, const TrackObjectOverride* o) {
    return Get(&object.offsetCurve, o && o->offsetCurve ? &*o->offsetCurve : nullptr, 0.0f);
}
float TrackObjectOverride::GetStartDistance(const TrackObject& object, const TrackObjectOverride* o) {
    // Zero is finite and so counts as set: an override of 0 replaces an object's 5.
    return o ? Get(object.startDistance, o->startDistance) : object.startDistance;
}
float TrackObjectOverride::GetEndDistance(const TrackObject& object, const TrackObjectOverride* o) {
    return o ? Get(object.endDistance, o->endDistance) : object.endDistance;
}
float TrackObjectOverride::GetSpacing(const TrackObject& object, const TrackObjectOverride* o) {
    return o ? Get(object.spacing, o->spacing) : object.spacing;
}
int TrackObjectOverride::GetLayer(const TrackObject& object, const TrackObjectOverride* o) {
    // Mask 0 takes the place of a missing override and makes Get fall through to the object's
    // mask. The result is a layer index: mask 256 gives 8.
    return Get(object.layer, o ? o->layer : Engine::LayerMask(0));
}

ENGINE_REFLECT_ENUM(TrackObject::SpacingType, "Game.TrackObject+SpacingType", VALUE(Origin), VALUE(Actual));
// "template" is a C++ keyword; the field keeps its stored name.
ENGINE_REFLECT(TrackObject, "Game.TrackObject", FIELD(name),
               ::Engine::Detail::MakeField<Self>("template", &Self::template_, ::Engine::FieldFlags::Public),
               FIELD(layer), FIELD(position), FIELD(rotation), FIELD(scale), FIELD(scaleCurve), FIELD(offsetCurve),
               FIELD(spacing), FIELD(startDistance), FIELD(endDistance), FIELD(spacingType), FIELD(bend));
ENGINE_REFLECT_BASES(TrackObjectOverride, "Game.TrackObjectOverride", BASES(TrackOverride), FIELD(ignore),
                     FIELD(scale), FIELD(offset), FIELD(scaleCurve), FIELD(offsetCurve), FIELD(startDistance),
                     FIELD(endDistance), FIELD(spacing), FIELD(layer));

} // namespace Game
