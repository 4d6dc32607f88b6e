#pragma once
// The render state of passes applied to the GL context, and the full-screen triangle blits and sky
// passes draw with.
namespace Engine {

class Mesh;
struct ShaderPass;

class GraphicsState {
public:
    // Blending, depth and culling of a pass; `mirrored` turns the front faces round for objects
    // whose matrix mirrors them.
    static void ApplyPass(const ShaderPass& pass, bool mirrored);
    // The pass's blending with depth and culling off (full-screen drawing).
    static void ApplyFullScreenPass(const ShaderPass& pass);
    // Depth writes on, blending off: what clearing the depth buffer needs.
    static void PrepareClear();
    // A triangle covering clip space; its positions are already clip coordinates (z = 1).
    static Mesh& FullScreenTriangle();
};

} // namespace Engine
