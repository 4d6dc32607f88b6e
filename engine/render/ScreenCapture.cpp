/*
 * Reads the screen back into a texture and writes it out as a PNG. SaveScreenshot builds on
 * CaptureScreenshotAsTexture and reports failure through its result, while CaptureScreenshot logs
 * it, or hands the request to the world renderer during a frame.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"

#include <fstream>

namespace Engine {

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    RenderSurface* surface = RenderSurface::Current();
    if (!surface) return nullptr;
    auto texture =
        std::make_shared<Texture2D>(surface->width(), surface->height(), TextureFormat::RGB24, false);
    // ReadPixels must see the screen and not a render texture bound by the caller, so the active
    // one is set aside here and put back afterwards.
    RenderTexture* active = RenderTexture::active();
    RenderTexture::SetActive(nullptr);
    texture->ReadPixels(
        Rect{0, 0, static_cast<float>(surface->width()), static_cast<float>(surface->height())}, 0, 0, false);
    RenderTexture::SetActive(active);
    return texture;
}

bool ScreenCapture::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    const std::shared_ptr<Texture2D> texture = CaptureScreenshotAsTexture();
    if (!texture) {
        error = "nothing is drawn (no window or headless surface)";
        return false;
    }
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The stream test covers both a failed open and a failed write; the empty test covers an
    // encoder that gave no bytes.
    if (!out || png.empty()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& file) {
    // In mid-frame the picture is still incomplete, so the call may return before the file exists.
    if (WorldRenderer* renderer = WorldRenderer::Find(); renderer && renderer->inFrame()) {
        renderer->RequestScreenshot(file);
        return;
    }
    std::string error;
    if (!SaveScreenshot(file, error)) Debug::LogError("Screenshot not saved: " + error);
}

} // namespace Engine
