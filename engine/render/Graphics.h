#pragma once
// Drawing outside the cameras' scenes: copies between textures through a material pass.
#include <memory>

namespace Engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Draws `source` over the whole of `destination` (the screen when null; inside a camera's image
    // effects, the camera's rectangle of it) with the material's pass as "_MainTex", or copies it
    // when there is no material. pass -1 draws every pass in turn. Depth testing, depth writes and
    // face culling are off; the pass's blending applies. The destination becomes the active render
    // texture.
    static void Blit(Texture* source, RenderTexture* destination);
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass = -1);
    static void Blit(const std::shared_ptr<Texture>& source,
                     const std::shared_ptr<RenderTexture>& destination, Material* material = nullptr,
                     int pass = -1) {
        Blit(source.get(), destination.get(), material, pass);
    }
};

} // namespace Engine
