/*
 * Decides for each setting of a shape whether the shape's own value or that of an optional
 * override applies. A null override is accepted throughout and leaves the shape's values in force.
 * Plain values and curves go through the Get helpers, materials fall back when the override has
 * none, and the section flags follow a switch of their own. The getters do not look at the
 * override's ignore flag, so that check lies with the caller.
 */
#include "game/track/TrackShapeOverride.h"

#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResourceTraits.h"

namespace Game {

Engine::Vector2 TrackShapeOverride::GetScale(const TrackShape& shape, const TrackShapeOverride* o) {
    return o ? Get(shape.scale, o->scale) : shape.scale;
}
Engine::Vector2 TrackShapeOverride::GetOffset(const TrackShape& shape, const TrackShapeOverride* o) {
    return o ? Get(shape.offset, o->offset) : shape.offset;
}
float TrackShapeOverride::GetRotation(const TrackShape& shape, const TrackShapeOverride* o) {
    return o ? Get(shape.rotation, o->rotation) : shape.rotation;
}
float TrackShapeOverride::GetStartDistance(const TrackShape& shape, const TrackShapeOverride* o) {
    return o ? Get(shape.startDistance, o->startDistance) : shape.startDistance;
}
float TrackShapeOverride::GetEndDistance(const TrackShape& shape, const TrackShapeOverride* o) {
    return o ? Get(shape.endDistance, o->endDistance) : shape.endDistance;
}
// The pointer is null when there is no override or it carries no curve. The last argument is the
// neutral value: 1 here because GetCurvedScale multiplies by the curve, 0 for offset and rotation
// because those are added.
CurveVector2 TrackShapeOverride::GetScaleCurve(const TrackShape& shape, const TrackShapeOverride* o) {
    return Get(&shape.scaleCurve, o && o->scaleCurve ? &*o->scaleCurve : nullptr, 1.0f);
}
CurveVector2 TrackShapeOverride::GetOffsetCurve(const TrackShape& shape, const TrackShapeOverride* o) {
    return Get(&shape.offsetCurve, o && o->offsetCurve ? &*o->offsetCurve : nullptr, 0.0f);
}
Engine::AnimationCurve TrackShapeOverride::GetRotationCurve(const TrackShape& shape, const TrackShapeOverride* o) {
    // Unlike the other two curves, the shape's own rotation curve is optional, so both pointers
    // can be null.
    return Get(shape.rotationCurve ? &*shape.rotationCurve : nullptr,
               o && o->rotationCurve ? &*o->rotationCurve : nullptr, 0.0f);
}
int TrackShapeOverride::GetLayer(const TrackShape& shape, const TrackShapeOverride* o) {
    // Without an override, an empty mask stands in for its layer.
    return Get(shape.layer, o ? o->layer : Engine::LayerMask(0));
}
std::shared_ptr<Engine::Material> TrackShapeOverride::GetMaterial(const TrackShape& shape,
                                                                  const TrackShapeOverride* o) {
    // An empty material means "not overridden", so an override can replace a shape's material but
    // cannot remove it. The physic and section materials work the same way.
    return o && o->material ? o->material : shape.material;
}
std::optional<Engine::PhysicMaterial> TrackShapeOverride::GetPhysicMaterial(const TrackShape& shape,
                                                                            const TrackShapeOverride* o) {
    return o && o->physicMaterial ? o->physicMaterial : shape.physicMaterial;
}
std::shared_ptr<Engine::Material> TrackShapeOverride::GetSectionMaterial(const TrackShape& shape,
                                                                         const TrackShapeOverride* o) {
    return o && o->sectionMaterial ? o->sectionMaterial : shape.sectionMaterial;
}
bool TrackShapeOverride::GetSectionStart(const TrackShape& shape, const TrackShapeOverride* o) {
    // A bool has no spare value for "not set", hence the separate switch. Once overrideSections is
    // on, both flags come from the override, so a false there turns off a cap that the shape asks
    // for.
    return o && o->overrideSections ? o->sectionStart : shape.sectionStart;
}
bool TrackShapeOverride::GetSectionEnd(const TrackShape& shape, const TrackShapeOverride* o) {
    return o && o->overrideSections ? o->sectionEnd : shape.sectionEnd;
}

ENGINE_REFLECT(TrackOverride, "Game.TrackOverride");
// TrackOverride is named as the base, so its own entry stands above this one.
ENGINE_REFLECT_BASES(TrackShapeOverride, "Game.TrackShapeOverride", BASES(TrackOverride), FIELD(ignore),
                     FIELD(scale), FIELD(offset), FIELD(rotation), FIELD(startSkew), FIELD(endSkew),
                     FIELD(startFade), FIELD(endFade), FIELD(startDistance), FIELD(endDistance),
                     FIELD(scaleCurve), FIELD(offsetCurve), FIELD(rotationCurve), FIELD(layer), FIELD(material),
                     FIELD(physicMaterial), FIELD(overrideSections), FIELD(sectionStart), FIELD(sectionEnd),
                     FIELD(sectionMaterial));

} // namespace Game
