#pragma once

#include "engine/core/Routine.h"
#include "framework/crosspromo/codecs/DisplayFrame.h"
#include "framework/crosspromo/codecs/GifImage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Vantrel {
class IEngineHostService;
}

namespace Vantrel::CrossPromo::InteractiveIconsUI {

// Loads an icon's picture from the device and, for an animated GIF, decodes its frames on a worker
// task and cycles them by game time. Owns every texture it made. Main thread; routines run on the
// engine host.
class IconDisplay {
public:
    static constexpr int MaxFramesCount = 60;
    // Decoded frames stop being kept once their pixels pass this total.
    static constexpr long long MaxKeptPixels = 64LL * 1024 * 1024;

    IconDisplay(IEngineHostService* host, std::string id, std::string assetPath,
                std::function<void(bool)> shownCallback);
    ~IconDisplay();
    IconDisplay(const IconDisplay&) = delete;
    IconDisplay& operator=(const IconDisplay&) = delete;

    const std::string& Id() const { return id; }
    const std::shared_ptr<Engine::Texture2D>& Tex() const { return tex; }
    bool IsReady() const { return tex != nullptr || !frames.empty(); }
    const std::vector<Codecs::DisplayFrame>& Frames() const { return frames; }
    // Stops its routines and destroys every texture it made.
    void Dispose();

private:
    struct Job;

    Engine::Routine StaticRoutine(std::function<void(bool)> shownCallback);
    Engine::Routine GifRoutine();
    Engine::Routine CycleRoutine();
    // Decodes on the thread pool into the job's images.
    static void LoadGifFramesAsync(const std::shared_ptr<Job>& job);

    std::vector<Codecs::DisplayFrame> frames;
    std::string id;
    std::string assetPath;
    std::shared_ptr<Engine::Texture2D> tex;
    std::shared_ptr<Engine::Texture2D> stillTexture;
    std::vector<Codecs::GifImage> images;
    IEngineHostService* host = nullptr;
    Engine::Routine staticRoutine;
    Engine::Routine gifRoutine;
    Engine::Routine cycleRoutine;
    bool disposed = false;
};

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
