#pragma once
// Graphics quality levels: Low (0), High (1) and Ultra (2). Each level says whether shadows and the
// post-processing stack run, how far and how finely shadows reach, the multisampling of cameras
// with image effects, the scale at which cameras render their scene, and an upper bound for the
// cameras' far clip plane. Level values can be changed; the current level is process-wide.
#include <string>
#include <vector>

namespace Engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

struct QualityLevel {
    std::string name;
    ShadowQuality shadows = ShadowQuality::All;
    float shadowDistance = 150.0f;
    int shadowResolution = 1024; // shadow map side, pixels
    int antiAliasing = 1;        // 1, 2, 4 or 8
    bool postProcessing = true;
    float renderScale = 1.0f;  // cameras render their scene at this share of their pixel size
    float farClipLimit = 0.0f; // cameras see no further than this; 0 for no limit
};

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Levels outside the table are ignored.
    static void SetQualityLevel(int index);
    static const QualityLevel& current();
    static QualityLevel& level(int index);
    static int levelCount();
    // The table's default values.
    static void ResetToDefaults();

    static ShadowQuality shadows() { return current().shadows; }
    static float shadowDistance() { return current().shadowDistance; }
    static int antiAliasing() { return current().antiAliasing; }
};

} // namespace Engine
