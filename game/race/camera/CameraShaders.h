#pragma once
// The shaders of the camera image effects: the engine's bloom, and the motion blur made once per run;
// and the blur of the menus' captured backdrops.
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
    // Five passes of the captured-image blur, all spread by "_Parameter" (x: the tap step in texels,
    // y: its negative): a four-tap downsample (which makes the picture opaque), then a seven-tap
    // Gaussian down (vertical) and across (horizontal), and the same pair with the tap places worked
    // out per vertex.
    static std::shared_ptr<Engine::Shader> Blur();
};

} // namespace Game
