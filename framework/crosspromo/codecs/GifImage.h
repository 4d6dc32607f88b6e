#pragma once

#include "engine/math/Color32.h"

#include <memory>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Vantrel::CrossPromo::Codecs {

// A canvas of the logical screen, bottom row first (the row order of the engine's textures).
using GifCanvas = std::vector<Engine::Color32>;

// One decoded frame of a GIF file: the whole canvas after drawing that frame's image.
class GifImage {
public:
    int width = 0;
    int height = 0;
    int delayInMilliseconds = 0;
    // The decoder's live canvas for the image it has just returned; a clone owns its copy.
    std::shared_ptr<GifCanvas> rawImage;

    // A frame with the same size and delay and its own copy of the pixels.
    GifImage Clone() const;
    // An RGBA32 texture of the frame without mipmaps, point-filtered and clamped. Main thread only.
    std::shared_ptr<Engine::Texture2D> CreateTexture() const;
};

} // namespace Vantrel::CrossPromo::Codecs
