#pragma once
// The place finished frames go: the window's back buffer or an offscreen frame when headless. One
// surface is current at a time; it owns the graphics context the renderer draws with.
#include <cstdint>

namespace Engine {

class RenderSurface {
public:
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;
    virtual ~RenderSurface();

    // The surface whose context is current, or null when nothing can be drawn.
    static RenderSurface* Current();
    // Changes whenever a graphics context is made or destroyed. GPU objects made under another
    // generation are gone with their context: they are made again from their CPU data on next use.
    static std::uint32_t Generation();

    // The framebuffer that stands for the screen, in the current context.
    virtual unsigned int framebuffer() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool headless() const = 0;
    // Shows the finished frame (swaps buffers; a headless frame only waits for the drawing to end).
    virtual void Present() = 0;

protected:
    RenderSurface() = default;
    // Called by a surface once its context is current, and before its context is destroyed.
    void Attach();
    void Detach();
};

} // namespace Engine
