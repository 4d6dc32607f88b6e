// The shadows of WorldRenderer: the main light's cascaded shadow map, drawn before each camera, and
// which draws receive it.
#include "engine/render/WorldRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/WorldRendererInternal.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Whether the box, swept without end along `direction`, may reach inside the planes: a shadow
// caster's test against the view, since its shadow falls along the light's direction.
bool SweptIntersects(const Vector4 planes[6], const Bounds& b, const Vector3& direction) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        if (p.x * direction.x + p.y * direction.y + p.z * direction.z > 0.0f) continue;
        const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        const float r =
            std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
        if (d + r < 0.0f) return false;
    }
    return true;
}

} // namespace

bool WorldRenderer::ReceivesShadows(const DrawItem& item) const {
    if (!_shadowsActive || !item.renderer->receiveShadows()) return false;
    // Beyond the shadow distance a fragment need not sample the map.
    return item.bounds.SqrDistance(_shadowCenter) <= _shadowRadius * _shadowRadius;
}

bool WorldRenderer::RenderShadowMap(Camera& camera) {
    _shadowsActive = false;
    const QualityLevel& quality = QualitySettings::current();
    Light* light = MainLight();
    if (!light || light->shadows() == LightShadows::None || quality.shadows == ShadowQuality::Disable ||
        quality.shadowDistance <= 0.0f)
        return false;
    const float near = std::max(0.0f, camera.nearClipPlane());
    const float far = std::min(camera.farClipPlane(), quality.shadowDistance);
    if (far <= near) return false;
    const int cascades = std::clamp(quality.shadowCascades, 1, MaxShadowCascades);
    if (!_shadowMap) _shadowMap = std::make_shared<ShadowMap>();
    const int size = std::max(64, quality.shadowResolution);
    // The cascades side by side in one map.
    if (!_shadowMap->Prepare(size * cascades, size)) return false;
    if (!_shadowCaster) _shadowCaster = BuiltinShaders::ShadowCaster();
    ShaderProgram* program = _shadowCaster->GetProgram(0, 0);
    if (!program) return false;

    // Where each cascade's slice of the shadow distance ends, as shares of it: the near slices
    // are short, so their maps are fine where the eye looks closely.
    static constexpr float Splits[MaxShadowCascades][MaxShadowCascades] = {
        {1.0f, 0, 0, 0}, {0.33f, 1.0f, 0, 0}, {0.15f, 0.4f, 1.0f, 0}, {0.067f, 0.2f, 0.467f, 1.0f}};
    const Transform* eye = camera.transform();
    const Quaternion lightRotation = light->transform()->rotation();
    const Vector3 lightForward = lightRotation * Vector3::forward();
    const Matrix4x4 lightView = Matrix4x4::Scale({1, 1, -1}) *
                                Matrix4x4::TRS(Vector3::zero(), lightRotation, Vector3::one()).inverse();
    const int mask = camera.cullingMask() & light->cullingMask();
    const float smallShare = SmallObjectShare(camera);
    // Only casters whose shadows can fall on something the camera sees are drawn.
    Vector4 viewPlanes[6];
    ExtractPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), viewPlanes);
    GraphicsState::PrepareClear();
    glDisable(GL_SCISSOR_TEST);
    BindFramebuffer(_shadowMap->framebuffer(),
                    {0, 0, static_cast<float>(size * cascades), static_cast<float>(size)});
    glClear(GL_DEPTH_BUFFER_BIT);
    program->Use();
    ShaderPass pass = PassState(_shadowCaster->pass(0));
    Matrix4x4 firstToShadow;
    Vector4 splitEnds{1.0e30f, 1.0e30f, 1.0e30f, 1.0e30f};
    for (int c = 0; c < cascades; ++c) {
        const float sliceNear = c == 0 ? near : near + (far - near) * Splits[cascades - 1][c - 1];
        const float sliceFar = near + (far - near) * Splits[cascades - 1][c];
        if (c + 1 < cascades) (&splitEnds.x)[c] = sliceFar;
        // A sphere around the part of the view that receives shadows, seen from the light.
        const float halfHeight = camera.orthographic()
                                     ? camera.orthographicSize()
                                     : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad) * sliceFar;
        const float halfWidth = halfHeight * camera.aspect();
        const float middle = (sliceNear + sliceFar) * 0.5f;
        const Vector3 corner{halfWidth, halfHeight, sliceFar - middle};
        const float radius = corner.magnitude();
        const Vector3 center = eye->position() + eye->forward() * middle;
        if (c == cascades - 1) {
            // Receivers wholly outside the last sphere take no shadows.
            const Vector3 wholeCenter = eye->position() + eye->forward() * ((near + far) * 0.5f);
            const float farHalfHeight = camera.orthographic()
                                            ? camera.orthographicSize()
                                            : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad) * far;
            _shadowCenter = wholeCenter;
            _shadowRadius = Vector3{farHalfHeight * camera.aspect(), farHalfHeight, far - (near + far) * 0.5f}
                                .magnitude();
        }
        // Casters behind the sphere (towards the light) still throw shadows into it.
        const float backDistance = radius + 200.0f;
        // Whole shadow-map texels keep the shadows from crawling as the camera moves.
        const float texel = (2.0f * radius) / static_cast<float>(size);
        Vector3 centerLight = lightView.MultiplyPoint3x4(center);
        centerLight.x = std::floor(centerLight.x / texel) * texel;
        centerLight.y = std::floor(centerLight.y / texel) * texel;
        const Vector3 snappedCenter = lightView.inverse().MultiplyPoint3x4(centerLight);
        const Vector3 eyePosition = snappedCenter - lightForward * backDistance;
        const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) *
                               Matrix4x4::TRS(eyePosition, lightRotation, Vector3::one()).inverse();
        const Matrix4x4 projection =
            Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, backDistance + radius);
        const Matrix4x4 viewProjection = projection * view;

        Vector4 planes[6];
        ExtractPlanes(viewProjection, planes);
        _casters.clear();
        for (Renderer* r : _renderers) {
            if (!IsLive(r) || r->shadowCastingMode() == ShadowCastingMode::Off ||
                !InLayerMask(mask, r->gameObject()->layer()))
                continue;
            DrawItem item{};
            item.mesh = r->GetRenderMesh(item.matrix);
            if (!item.mesh || item.mesh->vertexCount() == 0) continue;
            item.bounds = TransformBounds(item.mesh->bounds(), item.matrix);
            // What the view leaves out for its size throws no shadow of its own either.
            if (!Intersects(planes, item.bounds) || !SweptIntersects(viewPlanes, item.bounds, lightForward) ||
                LooksTooSmall(item.bounds, eye->position(), smallShare))
                continue;
            bool casts = false;
            for (const auto& m : r->sharedMaterials())
                casts |= m && m->shader()->castShadows() && m->renderQueue() <= RenderQueue::GeometryLast;
            if (!casts) continue;
            item.renderer = r;
            _casters.push_back(item);
        }

        glViewport(size * c, 0, size, size);
        Shader::globals().SetMatrix(Id().matrixVP, viewProjection);
        program->ApplyProperties(nullptr, nullptr, _shadowCaster->defaults(), Shader::globals());
        for (const DrawItem& item : _casters) {
            _object.SetMatrix(Id().objectToWorld, item.matrix);
            program->ApplyObject(_object);
            pass.cull = item.renderer->shadowCastingMode() == ShadowCastingMode::TwoSided ? CullMode::Off
                                                                                          : CullMode::Back;
            GraphicsState::ApplyPass(pass, item.matrix.determinant() < 0.0f);
            if (!item.mesh->Bind()) continue;
            for (int s = 0; s < item.mesh->subMeshCount(); ++s)
                item.mesh->DrawSubMesh(s);
            ++_stats.shadowCasters;
        }

        // Clip space to the cascade's own texture space, with the light's depth bias.
        const Matrix4x4 bias =
            Matrix4x4::Translate({0.5f, 0.5f, 0.5f - light->shadowBias() / (backDistance + radius)}) *
            Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
        const Matrix4x4 toShadow = bias * viewProjection;
        if (c == 0) firstToShadow = toShadow;
        // The cascades share the light's direction, so each one's coordinates are the first one's
        // scaled and moved along the axes.
        const Matrix4x4 fromFirst = toShadow * firstToShadow.inverse();
        _cascadeScale[c] = {fromFirst(0, 0), fromFirst(1, 1), fromFirst(2, 2),
                            1.0f / static_cast<float>(cascades)};
        _cascadeOffset[c] = {fromFirst(0, 3), fromFirst(1, 3), fromFirst(2, 3), static_cast<float>(cascades)};
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    _worldToShadow = firstToShadow;
    _cascadeSplits = splitEnds;
    _shadowCascades = cascades;
    _shadowsActive = true;
    _softShadows = light->shadows() == LightShadows::Soft && quality.shadows == ShadowQuality::All;
    _shadowStrength = Mathf::Clamp01(light->shadowStrength());
    return true;
}

} // namespace Engine
