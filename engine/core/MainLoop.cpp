/*
 * Drives one world frame by frame until it reports its quit complete. Signals, a closed window and
 * the frame or time limits all end in Application::Quit, which only asks: the loop keeps stepping
 * the world until quitCompleted() turns true. Each pass picks a delta, steps the world, reports if
 * asked, checks the limits and, in real time, sleeps.
 */
#include "engine/core/MainLoop.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace Engine {

namespace {
std::atomic<bool> g_signalQuit{false};
// Only sets a lock-free flag, since little else is allowed inside a signal handler; Run polls it.
// The flag is never cleared, so later frames repeat the request.
extern "C" void OnQuitSignal(int) { g_signalQuit.store(true); }
} // namespace

void MainLoop::InstallSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

int MainLoop::Run(World& world, const MainLoopOptions& options, const std::function<bool()>& pumpPlatform) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto reportStart = last;
    long long reportFrames = 0;
    double reportSimulated = 0.0;
    long long frames = 0;

    while (!world.quitCompleted()) {
        if (g_signalQuit.load()) Application::Quit();
        if (pumpPlatform && !pumpPlatform()) Application::Quit();

        // Read again each frame, so a changed rate applies from the next one. Zero or a negative
        // rate falls back to 60, a step of about 16.7 ms.
        const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const double step = 1.0 / fps;
        auto now = Clock::now();
        double delta = options.fixedStep ? step : std::chrono::duration<double>(now - last).count();
        // Almost no time has passed since `last` was set, so the first real-time frame is given a
        // full step.
        if (!options.fixedStep && frames == 0) delta = step;
        last = now;

        world.StepFrame(delta);
        ++frames;
        ++reportFrames;
        reportSimulated += delta;

        // Counts simulated seconds but divides wall time: a fixed-step run at 60 fps reports about
        // every 60 frames, however quickly they ran. In real time the average includes the sleeps.
        if (options.verbose && reportSimulated >= 1.0) {
            auto end = Clock::now();
            double wall = std::chrono::duration<double>(end - reportStart).count();
            std::printf("frame %lld, average frame time %.3f ms\n", static_cast<long long>(world.time().frameCount),
                        1000.0 * wall / static_cast<double>(reportFrames));
            std::fflush(stdout);
            reportStart = end;
            reportFrames = 0;
            reportSimulated = 0.0;
        }

        // Checked after the step, so maxFrames = 0 still runs one frame.
        if ((options.maxFrames >= 0 && frames >= options.maxFrames) ||
            (options.maxSeconds >= 0 && world.time().unscaledTime >= options.maxSeconds))
            Application::Quit();

        if (!options.fixedStep) {
            // Sleep off what is left of the frame's budget.
            auto target = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
            // The target counts from the frame's start: at 60 fps, 5 ms of work leaves about 11.7
            // ms to sleep. A late frame skips the sleep, and its real length becomes the next
            // delta.
            auto after = Clock::now();
            if (after < target) std::this_thread::sleep_for(target - after);
        }
    }
    return 0;
}

} // namespace Engine
