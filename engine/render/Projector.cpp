/*
 * Registers enabled projectors with the world renderer and computes the two matrices that take
 * world positions into the projector's clip space: worldToProjectorMatrix first, then
 * projectionMatrix.
 */
#include "engine/render/Projector.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/WorldRenderer.h"

namespace Engine {

Projector::Projector() {
    SetName("Projector");
}

// Uses Find and a null check because a renderer may no longer exist when the projector is
// destroyed.
Projector::~Projector() {
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->RemoveProjector(this);
}

void Projector::OnEnable() {
    WorldRenderer::Current().AddProjector(this);
}

void Projector::OnDisable() {
    WorldRenderer::Current().RemoveProjector(this);
}

// The orthographic size is half the height: size 10 with aspect 2 spans -20..20 by -10..10.
Matrix4x4 Projector::projectionMatrix() const {
    if (_orthographic)
        return Matrix4x4::Ortho(-_orthographicSize * _aspectRatio, _orthographicSize * _aspectRatio,
                                -_orthographicSize, _orthographicSize, _near, _far);
    return Matrix4x4::Perspective(_fieldOfView, _aspectRatio, _near, _far);
}

// The object's scale is left out, so scaling it does not resize the projection. The flip turns a
// point at local z 5 into z -5.
Matrix4x4 Projector::worldToProjectorMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

ENGINE_REFLECT_BASES(Projector, "Engine.Projector", BASES(Component), SERIALIZED_FIELD(_near),
                     SERIALIZED_FIELD(_far), SERIALIZED_FIELD(_fieldOfView), SERIALIZED_FIELD(_aspectRatio),
                     SERIALIZED_FIELD(_orthographic), SERIALIZED_FIELD(_orthographicSize),
                     SERIALIZED_FIELD(_ignoreLayers), SERIALIZED_FIELD(_material));

} // namespace Engine
