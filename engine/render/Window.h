#pragma once
// The game window: an SDL2 window with an OpenGL ES 3.0 context. Pumps window events into the
// engine (focus, minimise, close, back key) and presents each frame. It is the render surface the
// renderer draws the screen into while it is open.
#include "engine/render/RenderSurface.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "Racer";
    int width = 1280;
    int height = 720;
    bool vsync = true; // only while no frame-rate target is set (Application::targetFrameRate)
};

class Window final : public RenderSurface {
public:
    ~Window() override;
    // Null with a message in `error` when no window can be opened (no display, no GLES driver).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);

    // Handles pending window events; false once the window was asked to close.
    bool PumpEvents();
    void Clear(float r, float g, float b);
    void Present() override;
    unsigned int framebuffer() const override { return 0; }
    int width() const override { return _width; }
    int height() const override { return _height; }
    bool headless() const override { return false; }

    // Raw platform events for input handling (an SDL_Event*).
    std::function<void(const void* event)> eventListener;

private:
    Window() = default;
    struct Native;
    std::unique_ptr<Native> _native;
    int _width = 0;
    int _height = 0;
};

} // namespace Engine
