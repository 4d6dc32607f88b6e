/*
 * Reads an icon's file on the thread pool and turns it into textures on the engine host's
 * routines. The constructor starts StaticRoutine for the still picture and, for a path ending in
 * ".gif", GifRoutine too; CycleRoutine follows when GifRoutine ends. Workers write only into a
 * shared Job, and a routine takes the results once the job is done. The routines share tex:
 * StaticRoutine sets it to the still picture and CycleRoutine replaces it frame by frame. Dispose
 * stops the routines before it drops the textures they use.
 */
#include "framework/crosspromo/interactiveicons/IconDisplay.h"

#include "engine/core/Stopwatch.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "framework/crosspromo/codecs/GifDecoder.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

namespace Vantrel::CrossPromo::InteractiveIconsUI {

namespace {

constexpr std::string_view FileScheme = "file://";

// The bytes of a "file://" address; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileUrl(const std::string& url) {
    std::string path = url.starts_with(FileScheme) ? url.substr(FileScheme.size()) : url;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, not nullopt: only a failed open counts as unreadable.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Work shared with the thread pool: it outlives a display disposed while it runs.
struct IconDisplay::Job {
    std::string url;
    std::optional<std::vector<std::uint8_t>> bytes;
    std::vector<Codecs::GifImage> images;
    bool failed = false;
    // Set last by the worker. A routine that reads true here also sees the worker's earlier writes
    // to the plain fields above.
    std::atomic<bool> done{false};
};

IconDisplay::IconDisplay(IEngineHostService* host_, std::string id_, std::string assetPath_,
                         std::function<void(bool)> shownCallback)
    : id(std::move(id_)), assetPath(std::move(assetPath_)), host(host_) {
    frames.reserve(MaxFramesCount);
    if (!host) {
        // Without a host the callback runs inside the constructor, before the caller has its
        // pointer to this display.
        if (shownCallback) shownCallback(false);
        return;
    }
    if (assetPath.ends_with(".gif")) {
        // Kept as made: the host stops a routine it watches by that routine.
        gifRoutine = GifRoutine();
        host->StartRoutine(gifRoutine, [this](const Engine::Routine&) {
            // CycleRoutine leaves at once when there are no frames, so it may start only after
            // GifRoutine has filled them.
            if (!disposed) cycleRoutine = host->StartRoutine(CycleRoutine());
        });
    }
    staticRoutine = host->StartRoutine(StaticRoutine(std::move(shownCallback)));
}

IconDisplay::~IconDisplay() { Dispose(); }

Engine::Routine IconDisplay::StaticRoutine(std::function<void(bool)> shownCallback) {
    auto job = std::make_shared<Job>();
    job->url = std::string(FileScheme) + assetPath;
    Engine::ThreadPool::Shared().Submit([job] {
        job->bytes = ReadFileUrl(job->url);
        job->done = true;
    });
    // The routine's frame keeps the job; the wait only looks at it.
    const Job* waiting = job.get();
    co_yield Engine::Wait::Until([waiting] { return waiting->done.load(); });
    if (job->bytes) {
        auto texture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
        if (texture->LoadImage(*job->bytes)) {
            // A second owner: the still picture stays alive until Dispose even after CycleRoutine
            // has pointed tex at a frame.
            stillTexture = texture;
            tex = texture;
        }
    }
    // Tests tex, not this load, so a GIF frame that cycling has already set also counts as
    // success.
    if (shownCallback) shownCallback(tex != nullptr);
}

Engine::Routine IconDisplay::GifRoutine() {
    auto job = std::make_shared<Job>();
    job->url = std::string(FileScheme) + assetPath;
    const Engine::Stopwatch stopwatch = Engine::Stopwatch::StartNew();
    Engine::ThreadPool::Shared().Submit([job] {
        job->bytes = ReadFileUrl(job->url);
        if (job->bytes) LoadGifFramesAsync(job);
        job->done = true;
    });
    // The routine's frame keeps the job; the wait only looks at it.
    const Job* waiting = job.get();
    co_yield Engine::Wait::Until([waiting] { return waiting->done.load(); });
    if (job->bytes && !job->failed) Log::InfoFormat("Gif loaded in {0}ms.", stopwatch.ElapsedMilliseconds());
    // The worker has ended: its frames are ours now.
    images = std::move(job->images);
    // The worker only decodes pixels; textures are created here, in the routine. The decoded
    // images are then dropped, as the textures replace them.
    for (const Codecs::GifImage& image : images)
        frames.push_back(Codecs::DisplayFrame{image.delayInMilliseconds, image.CreateTexture()});
    images.clear();
}

void IconDisplay::LoadGifFramesAsync(const std::shared_ptr<Job>& job) {
    job->images.reserve(MaxFramesCount);
    long long keptPixels = 0;
    try {
        Codecs::GifDecoder decoder(std::move(*job->bytes));
        // The decoder took the bytes. An empty vector goes back so that GifRoutine's test of
        // job->bytes still means the file was read.
        job->bytes.emplace();
        while (const Codecs::GifImage* image = decoder.NextImage()) {
            // Counts a frame before keeping it, in 64 bits. At 2048 x 2048 a frame is 4,194,304
            // pixels: sixteen reach the limit of 67,108,864 exactly and stay, the seventeenth ends
            // the loop.
            keptPixels += static_cast<long long>(image->width) * image->height;
            if (keptPixels > MaxKeptPixels) break;
            job->images.push_back(image->Clone());
            std::this_thread::yield();
        }
    } catch (const std::exception&) {
        // The frames before the damage stay.
        job->failed = true;
    }
}

Engine::Routine IconDisplay::CycleRoutine() {
    if (frames.empty()) co_return;
    double elapsed = 0.0, lastChange = 0.0;
    std::size_t index = 0;
    for (;;) {
        co_yield Engine::Wait::NextFrame();
        elapsed += Engine::Time::deltaTime();
        // With a delay of 100 ms and ticks of 16 ms, six ticks make 96 ms and the seventh, at 112
        // ms, changes the frame. The extra 12 ms are not carried over, and one tick moves at most
        // one frame.
        if (elapsed - lastChange > frames[index].delayInMilliseconds / 1000.0) {
            lastChange = elapsed;
            index = (index + 1) % frames.size();
            tex = frames[index].texture;
        }
    }
}

void IconDisplay::Dispose() {
    if (disposed) return;
    // Set before the routines are stopped, so that GifRoutine's completion callback cannot start a
    // new CycleRoutine from here on.
    disposed = true;
    // A host that has gone (or been replaced) took its routines with it.
    if (host && CoreSeam::EngineHost() == host) {
        for (Engine::Routine* routine : {&cycleRoutine, &gifRoutine, &staticRoutine})
            if (*routine) host->StopRoutine(*routine);
    }
    tex.reset();
    stillTexture.reset();
    frames.clear();
    images.clear();
}

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
