#pragma once
// Settings of the post-processing effects a volume applies: bloom, colour grading and vignette.
// An effect takes part only when enabled in the profile; its values then blend in by the volume's
// weight.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace Engine {

struct BloomSettings {
    bool enabled = false;
    float intensity = 1.0f;
    float threshold = 1.0f; // brightness at which the glow starts
    float softKnee = 0.5f;  // 0..1: width of the soft start as a share of the threshold
};

struct ColorGradingSettings {
    bool enabled = false;
    float postExposure = 0.0f; // stops
    float contrast = 0.0f;     // -100..100
    float saturation = 0.0f;   // -100..100
    Color colorFilter = Color::white();
};

struct VignetteSettings {
    bool enabled = false;
    Color color = Color::black();
    Vector2 center{0.5f, 0.5f};
    float intensity = 0.0f;  // 0..1
    float smoothness = 0.2f; // 0.01..1
};

class PostProcessProfile : public std::enable_shared_from_this<PostProcessProfile> {
public:
    std::string name;
    BloomSettings bloom;
    ColorGradingSettings colorGrading;
    VignetteSettings vignette;
};

} // namespace Engine
