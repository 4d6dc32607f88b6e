// The camera depth texture: a depth-only pass of the camera's opaque objects before its frame.
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/render/WorldRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

std::shared_ptr<RenderTexture> WorldRenderer::RenderDepthTexture(Camera& camera, const Rect& viewport) {
    static const int depthId = Shader::PropertyToID("_CameraDepthTexture");
    static const int paramsId = Shader::PropertyToID("_ZBufferParams");
    ShaderPropertySheet& globals = Shader::globals();
    const int mode = static_cast<int>(camera.depthTextureMode());
    const int wantsDepth =
        static_cast<int>(DepthTextureMode::Depth) | static_cast<int>(DepthTextureMode::MotionVectors);
    if ((mode & wantsDepth) == 0) {
        globals.SetTexture(depthId, nullptr);
        return nullptr;
    }
    RenderTextureDescriptor d;
    d.width = std::max(1, static_cast<int>(viewport.width));
    d.height = std::max(1, static_cast<int>(viewport.height));
    d.colorFormat = RenderTextureFormat::Depth;
    d.depthBufferBits = 24;
    d.msaaSamples = 1;
    std::shared_ptr<RenderTexture> texture = RenderTexture::GetTemporary(d);
    const unsigned int framebuffer = texture->DrawFramebuffer();
    if (!framebuffer) {
        RenderTexture::ReleaseTemporary(texture);
        globals.SetTexture(depthId, nullptr);
        return nullptr;
    }
    const Rect area{0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
    SetCameraGlobals(camera, camera.worldToCameraMatrix(), camera.projectionMatrix(), area);
    BindFramebuffer(framebuffer, area);
    GraphicsState::PrepareClear();
    glClear(GL_DEPTH_BUFFER_BIT);
    // Depth alone where the depth-only shader gives the same depths; the rest with their own shaders.
    _depthOthers.clear();
    DrawDepthPrepass(_opaque, &_depthOthers);
    DrawItems(_depthOthers);
    globals.SetTexture(depthId, texture);
    // Linear01Depth(z) = 1 / (x z + y); LinearEyeDepth(z) = 1 / (z' z + w), with z the stored depth.
    const float n = camera.nearClipPlane(), f = camera.farClipPlane();
    const float x = 1.0f - f / n, y = f / n;
    globals.SetVector(paramsId, {x, y, x / f, y / f});
    return texture;
}

} // namespace Engine
