#pragma once

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Vantrel::CrossPromo::Codecs {

// One playable frame of an animated picture: its texture and how long it stays.
struct DisplayFrame {
    int delayInMilliseconds = 0;
    std::shared_ptr<Engine::Texture2D> texture;
};

} // namespace Vantrel::CrossPromo::Codecs
