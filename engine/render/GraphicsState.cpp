/*
 * Translates a shader pass's blend, depth, cull and offset settings into GL calls, and supplies
 * the triangle that covers the screen. GL state persists between draws, so each apply function
 * sets the states it relies on instead of assuming what the last pass left. A full-screen pass
 * leaves depth writes off, which is why PrepareClear has to come before a clear.
 */
#include "engine/render/GraphicsState.h"

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <array>

namespace Engine {
namespace {

GLenum ToGl(BlendMode mode) {
    switch (mode) {
    case BlendMode::Zero:
        return GL_ZERO;
    case BlendMode::One:
        return GL_ONE;
    case BlendMode::DstColor:
        return GL_DST_COLOR;
    case BlendMode::SrcColor:
        return GL_SRC_COLOR;
    case BlendMode::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendMode::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendMode::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendMode::DstAlpha:
        return GL_DST_ALPHA;
    case BlendMode::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendMode::SrcAlphaSaturate:
        return GL_SRC_ALPHA_SATURATE;
    case BlendMode::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return GL_ONE;
}

GLenum ToGl(CompareFunction function) {
    switch (function) {
    case CompareFunction::Never:
        return GL_NEVER;
    case CompareFunction::Less:
        return GL_LESS;
    case CompareFunction::Equal:
        return GL_EQUAL;
    case CompareFunction::LessEqual:
        return GL_LEQUAL;
    case CompareFunction::Greater:
        return GL_GREATER;
    case CompareFunction::NotEqual:
        return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual:
        return GL_GEQUAL;
    case CompareFunction::Always:
    case CompareFunction::Disabled:
        return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// One and Zero compute source * 1 + target * 0, which is the source itself, so blending can be
// switched off with the same result.
void ApplyBlend(const ShaderPass& pass) {
    if (pass.srcBlend == BlendMode::One && pass.dstBlend == BlendMode::Zero) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(ToGl(pass.srcBlend), ToGl(pass.dstBlend));
    }
}

} // namespace

void GraphicsState::ApplyPass(const ShaderPass& pass, bool mirrored) {
    ApplyBlend(pass);
    if (pass.zTest == CompareFunction::Disabled || pass.zTest == CompareFunction::Always) {
        // GL writes no depth with the test disabled, so an always-passing test stays enabled.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(ToGl(pass.zTest));
    }
    glDepthMask(pass.zWrite ? GL_TRUE : GL_FALSE);
    if (pass.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // GL names the side to discard, not the side to keep: CullMode::Back drops back faces and
        // leaves the front ones.
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // Front faces are clockwise on screen; a mirroring matrix turns them round.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    // The offset shifts depth values only; it is switched off explicitly so that one pass's offset
    // does not carry over to the next.
    if (pass.offsetFactor != 0.0f || pass.offsetUnits != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(pass.offsetFactor, pass.offsetUnits);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// With the depth test off, GL neither compares nor writes depth. The front-face winding is left
// alone because nothing is culled.
void GraphicsState::ApplyFullScreenPass(const ShaderPass& pass) {
    ApplyBlend(pass);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// glClear obeys the write masks: with depth writes still off, clearing depth would change nothing.
void GraphicsState::PrepareClear() {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Built on first use and shared from then on. The edge from (3, -1) to (-1, 3) passes through (1,
// 1), so the one triangle covers the whole -1..1 square and the rest is clipped. The texture
// coordinate is (position + 1) / 2: the corner at x = 3 has u = 2, which makes u exactly 1 at the
// right edge, x = 1.
Mesh& GraphicsState::FullScreenTriangle() {
    static const std::shared_ptr<Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->SetName("FullScreenTriangle");
        const std::array<Vector3, 3> vertices = {Vector3{-1, -1, 1}, Vector3{3, -1, 1}, Vector3{-1, 3, 1}};
        const std::array<Vector2, 3> uv = {Vector2{0, 0}, Vector2{2, 0}, Vector2{0, 2}};
        m->SetVertices(vertices);
        m->SetUV(uv);
        const std::array<int, 3> triangle = {0, 1, 2};
        m->SetTriangles(triangle);
        return m;
    }();
    return *mesh;
}

} // namespace Engine
