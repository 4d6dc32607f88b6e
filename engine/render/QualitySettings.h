#pragma once
// Graphics quality levels: Low (0), Medium (1), High (2) and Ultra (3). Each level says whether shadows
// and the post-processing stack run, how far and how finely shadows reach and in how many cascades, the
// multisampling of cameras with image effects, the scale at which cameras render their scene, an upper
// bound for the cameras' far clip plane, how small an object may look before it is left out, and how
// finely textures are filtered. Level values can be changed; the current level is process-wide. Medium,
// the default, holds 60 frames a second of a race on a software rasteriser while other work runs
// beside it; Low is for weaker devices, High and Ultra for faster machines and real graphics hardware.
#include <string>
#include <vector>

namespace Engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

struct QualityLevel {
    std::string name;
    ShadowQuality shadows = ShadowQuality::All;
    float shadowDistance = 150.0f;
    int shadowResolution = 1024; // shadow map side, pixels (of each cascade)
    // Slices of the shadow distance, nearest first, each with its own map of shadowResolution: near
    // shadows stay sharp while far ones still show. 1 to 4.
    int shadowCascades = 1;
    int antiAliasing = 1; // 1, 2, 4 or 8
    bool postProcessing = true;
    float renderScale = 1.0f;  // cameras render their scene at this share of their pixel size
    float farClipLimit = 0.0f; // cameras see no further than this; 0 for no limit
    // Perspective cameras leave out renderers whose bounds look smaller than this share of the
    // view's height (0: none are left out): distant small scenery costs its vertices and draws
    // while it covers a few pixels.
    float minimumScreenHeight = 0.0f;
    bool trilinearFiltering = true; // off: textures asking for trilinear filtering get bilinear
    int anisotropicFiltering = 1;   // the most anisotropic samples of mipmapped textures (1: none)
    // Opaque geometry first writes its depth alone, so each pixel is shaded once: it pays where
    // shading a fragment costs far more than placing the vertices twice.
    bool depthPrepass = false;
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
    // Counts changes of the current level (a new level, or its values asked for writing): textures
    // apply the filtering of a level they have not seen yet.
    static unsigned int changeCount();

    static ShadowQuality shadows() { return current().shadows; }
    static float shadowDistance() { return current().shadowDistance; }
    static int antiAliasing() { return current().antiAliasing; }
};

} // namespace Engine
