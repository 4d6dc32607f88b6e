/*
 * Holds the GL shadow texture and the small tests by which the renderer's sources decide what to
 * draw. ShadowMap owns its texture and framebuffer and ties both to a surface generation, so names
 * from a lost context are neither used nor deleted. For culling, TransformBounds brings a mesh's
 * box into world space, ExtractPlanes turns a matrix into planes, and Intersects compares the two,
 * keeping a box in doubtful cases. The helpers sit in an unnamed namespace, so each source that
 * includes them has its own copy, its own table of ids included.
 */
#pragma once
// What the WorldRenderer sources share: the shadow map, shader property ids and helpers for
// culling and pass state.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// The one directional shadow map: a depth texture compared on sampling.
class ShadowMap final : public Texture {
public:
    ~ShadowMap() override { Destroy(); }

    // Builds the texture and framebuffer, or keeps them if size and surface generation are
    // unchanged. Going from two to four cascades of 1024 changes the width from 2048 to 4096 and
    // so rebuilds. Needs a current context, and a rebuild leaves the new texture and framebuffer
    // bound.
    bool Prepare(int width, int height) {
        if (_texture && _generation == RenderSurface::Generation() && width == _width && height == _height)
            return true;
        // Must precede the new _generation: Destroy compares the old one to learn whether the
        // names are still its own to delete.
        Destroy();
        _generation = RenderSurface::Generation();
        _width = width;
        _height = height;
        GLuint name = 0;
        glGenTextures(1, &name);
        _texture = name;
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Linear filtering of a compared depth texture blends the four nearest comparisons.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling now returns the outcome of a comparison, not a depth: a reference of 0.4
        // against a stored 0.5 passes as lit, 0.6 fails.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &name);
        _framebuffer = name;
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
        // There is no colour attachment, so drawing and reading of colour are both switched off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    unsigned int framebuffer() const { return _framebuffer; }
    unsigned int GetNativeTexture() override {
        // After the surface is recreated the old name means nothing in the new context, so 0 is
        // returned until Prepare runs again.
        return _generation == RenderSurface::Generation() ? _texture : 0;
    }

private:
    void Destroy() {
        // In a new context the same numbers may name other objects, and deleting them would
        // destroy those. Names of an older generation are simply forgotten.
        if (_generation == RenderSurface::Generation() && RenderSurface::Current()) {
            GLuint name;
            if (_framebuffer) name = _framebuffer, glDeleteFramebuffers(1, &name);
            if (_texture) name = _texture, glDeleteTextures(1, &name);
        }
        _framebuffer = _texture = 0;
    }

    unsigned int _texture = 0;
    unsigned int _framebuffer = 0;
    std::uint32_t _generation = 0;
};

namespace {

struct Ids {
    int objectToWorld = Shader::PropertyToID("_ObjectToWorld");
    int worldToObject = Shader::PropertyToID("_WorldToObject");
    int matrixV = Shader::PropertyToID("_MatrixV");
    int matrixP = Shader::PropertyToID("_MatrixP");
    int matrixVP = Shader::PropertyToID("_MatrixVP");
    int cameraPos = Shader::PropertyToID("_WorldSpaceCameraPos");
    int time = Shader::PropertyToID("_Time");
    int screenParams = Shader::PropertyToID("_ScreenParams");
    int projectionParams = Shader::PropertyToID("_ProjectionParams");
    int mainLightDirection = Shader::PropertyToID("_MainLightDirection");
    int mainLightColor = Shader::PropertyToID("_MainLightColor");
    int sh = Shader::PropertyToID("_SH");
    int reflectionIntensity = Shader::PropertyToID("_ReflectionIntensity");
    int lightCount = Shader::PropertyToID("_LightCount");
    int lightPosition = Shader::PropertyToID("_LightPosition");
    int lightColor = Shader::PropertyToID("_LightColor");
    int lightSpot = Shader::PropertyToID("_LightSpotDirection");
    int fogColor = Shader::PropertyToID("_FogColor");
    int fogParams = Shader::PropertyToID("_FogParams");
    int shadowMap = Shader::PropertyToID("_ShadowMap");
    int worldToShadow = Shader::PropertyToID("_WorldToShadow");
    int shadowParams = Shader::PropertyToID("_ShadowParams");
    int cascadeScale = Shader::PropertyToID("_ShadowCascadeScale");
    int cascadeOffset = Shader::PropertyToID("_ShadowCascadeOffset");
    int cascadeSplits = Shader::PropertyToID("_ShadowCascadeSplits");
    int projectorMatrix = Shader::PropertyToID("_ProjectorMatrix");
    int projectorParams = Shader::PropertyToID("_ProjectorParams");
    int cullDistance = Shader::PropertyToID("_CullDistance");
    int mainTex = Shader::PropertyToID("_MainTex");
};

inline const Ids& Id() {
    // Built on the first call, not at program start, so the names are looked up once and only when
    // drawing needs them.
    static const Ids ids;
    return ids;
}

inline Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    // Absolute values add up how far each local axis reaches along a world axis. Turned 90 degrees
    // about z, extents (2, 1, 1) become (1, 2, 1). At other angles the result encloses the turned
    // box with room to spare.
    world.extents = {std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                     std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                     std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z};
    return world;
}

// The six planes (inside: dot(n, p) + w >= 0) of the clip volume of a view-projection matrix.
inline void ExtractPlanes(const Matrix4x4& vp, Vector4 planes[6]) {
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. With x = r0.p
    // and w = r3.p, the left side reads (r3 + r0).p >= 0. The planes are not normalised, so use
    // the sign of a result, not its size.
    const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

inline bool Intersects(const Vector4 planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // How far the box reaches along the plane's normal. With d = -3 and r = 2 the box is
        // wholly outside; with d = -1 it still pokes in. Both scale with the normal's length, so
        // it need not be 1.
        const float r =
            std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
        if (d + r < 0.0f) return false;
    }
    // A box near a corner of the volume can pass all six planes and yet lie outside; that costs a
    // draw but loses nothing visible.
    return true;
}

// The share of a metre at one metre's distance that the quality level's smallest drawn object
// height comes to in the camera's view: 0 when nothing is left out for its size.
inline float SmallObjectShare(const Camera& camera) {
    const float share = QualitySettings::current().minimumScreenHeight;
    // In an orthographic view size does not shrink with distance, so the test is switched off.
    if (share <= 0.0f || camera.orthographic()) return 0.0f;
    return share * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
}

// Whether bounds seen from the eye look smaller than the share (from SmallObjectShare) of the
// view's height: their bounding sphere's diameter against the view's height at its distance.
inline bool LooksTooSmall(const Bounds& bounds, const Vector3& eye, float share) {
    if (share <= 0.0f) return false;
    const float radius = bounds.extents.magnitude();
    // Measured to the near side of the sphere, so it is zero or less with the eye inside, and such
    // bounds are never too small. For a share of 0.00577 (1% at 60 degrees), a radius of 0.05 at
    // 10 metres is under 0.0577 and is left out.
    const float distance = (bounds.center - eye).magnitude() - radius;
    return distance > 0.0f && radius < share * distance;
}

// Whether solid bounds stand in the way of the camera's sight line from `eye` (see SightLine).
inline bool InTheWay(const Bounds& bounds, const Vector3& eye, const SightLine& sight) {
    // Extents are half sizes: a largest extent of 3 means a side of 6. Anything bigger than
    // maxSize is never in the way, however it stands.
    if (2.0f * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}) > sight.maxSize) return false;
    // Close to the eye the direction does not matter; even bounds behind it count.
    if (sight.nearRadius > 0.0f && bounds.SqrDistance(eye) < sight.nearRadius * sight.nearRadius) return true;
    const Vector3 toTarget = sight.target - eye;
    const float length = toTarget.magnitude();
    if (length <= 0.0f) return false;
    // Growing the box by the radius lets a thin ray stand for a thick sight line. The factor 2
    // turns extents into the full size the constructor takes.
    const Bounds grown(bounds.center, (bounds.extents + Vector3{sight.radius, sight.radius, sight.radius}) * 2.0f);
    float distance = 0.0f;
    // A hit farther off than the target lies behind it and hides nothing.
    return grown.IntersectRay(eye, toTarget, distance) && distance <= length;
}

// A pass's render state without its sources (a copy that allocates nothing).
inline ShaderPass PassState(const ShaderPass& pass) {
    // A render state added to ShaderPass must be copied here too, or the shadow and depth passes
    // will run with its default.
    ShaderPass state;
    state.srcBlend = pass.srcBlend;
    state.dstBlend = pass.dstBlend;
    state.zWrite = pass.zWrite;
    state.zTest = pass.zTest;
    state.cull = pass.cull;
    state.offsetFactor = pass.offsetFactor;
    state.offsetUnits = pass.offsetUnits;
    return state;
}

inline bool InLayerMask(int mask, int layer) {
    // Keeps the shift within the 32 bits of the mask; layer 33 would test bit 1.
    return (mask & (1 << (layer & 31))) != 0;
}

inline bool IsLive(const Component* c) {
    return c && !c->IsDestroyed() && c->isActiveAndEnabled();
}

} // namespace

} // namespace Engine
