#pragma once
// Pictures of the screen: the finished frame as a texture, or saved as a PNG file.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class Texture2D;

class ScreenCapture {
public:
    // The screen's current contents (the last frame drawn) as a readable RGB24 texture; null when
    // nothing can be drawn.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    // Saves the frame being rendered as a PNG once its rendering is complete (at once outside a
    // frame). The folder must exist.
    static void CaptureScreenshot(const std::filesystem::path& file);
    // Saves the screen's current contents now; false, with the reason in `error`, when nothing can
    // be drawn or the file cannot be written.
    static bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
};

} // namespace Engine
