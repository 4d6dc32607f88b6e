#pragma once
// What the current graphics context can do, read once per context.
#include <string>

namespace Engine {

struct GraphicsCaps {
    int maxSamples = 1;
    int maxTextureSize = 2048;
    bool floatRenderTargets = false; // 32-bit float colour buffers
    bool halfRenderTargets = false;  // 16-bit float colour buffers
    float maxAnisotropy = 1.0f;      // 1 without anisotropic filtering
    std::string renderer;

    // The capabilities of the current context (defaults when there is none).
    static const GraphicsCaps& Current();
};

} // namespace Engine
