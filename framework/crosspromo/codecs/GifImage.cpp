/*
 * Copies a decoded frame so that it survives further decoding, and uploads its pixels to a
 * texture.
 */
#include "framework/crosspromo/codecs/GifImage.h"

#include "engine/render/Texture2D.h"

#include <span>

namespace Vantrel::CrossPromo::Codecs {

GifImage GifImage::Clone() const {
    GifImage copy;
    copy.width = width;
    copy.height = height;
    copy.delayInMilliseconds = delayInMilliseconds;
    // The pixels are copied, not the pointer, since the decoder draws its next image into the same
    // canvas. A frame without pixels yields a clone without them.
    if (rawImage) copy.rawImage = std::make_shared<GifCanvas>(*rawImage);
    return copy;
}

std::shared_ptr<Engine::Texture2D> GifImage::CreateTexture() const {
    auto texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA32, false);
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    if (rawImage) texture->SetPixels32(std::span<const Engine::Color32>(*rawImage));
    // The engine keeps textures uncompressed: nothing further to do for the fast compression.
    texture->Apply(false);
    return texture;
}

} // namespace Vantrel::CrossPromo::Codecs
