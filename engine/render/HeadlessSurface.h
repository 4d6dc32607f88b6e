#pragma once
// A render surface with no display: an OpenGL ES 3.0 context on EGL (Mesa's surfaceless platform,
// or a small pbuffer where that platform is missing) drawing the "screen" into an offscreen
// framebuffer, so headless runs and tests render real frames and read their pixels back. Presenting
// lets one frame draw on while the next is recorded, as a window does.
#include "engine/render/RenderSurface.h"

#include <memory>
#include <string>

namespace Engine {

class HeadlessSurface final : public RenderSurface {
public:
    ~HeadlessSurface() override;
    // Null with a message in `error` when no EGL display or GLES 3 context can be made.
    static std::unique_ptr<HeadlessSurface> Open(int width, int height, std::string& error);

    // Changes the size of the offscreen screen; its contents are lost.
    void Resize(int width, int height);

    unsigned int framebuffer() const override { return _framebuffer; }
    int width() const override { return _width; }
    int height() const override { return _height; }
    bool headless() const override { return true; }
    void Present() override;

private:
    HeadlessSurface() = default;
    bool CreateFramebuffer(std::string& error);
    void DestroyFramebuffer();

    struct Native;
    std::unique_ptr<Native> _native;
    unsigned int _framebuffer = 0;
    unsigned int _colorBuffer = 0;
    unsigned int _depthBuffer = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace Engine
