#pragma once
// The shaders of the camera image effects: the engine's bloom, and the motion blur made once per run.
#include <memory>

namespace Engine {
class Shader;
}

namespace Game {

class CameraShaders {
public:
    // Five passes: box down with the soft-knee prefilter, box down, box up (added onto the larger
    // level), apply (the source plus the bloom) and debug (the bloom alone).
    static std::shared_ptr<Engine::Shader> Bloom();
    // One pass: samples each pixel's way from its place in the previous frame, found through the depth
    // texture, keeping masked pixels sharp.
    static std::shared_ptr<Engine::Shader> MotionBlur();
};

} // namespace Game
