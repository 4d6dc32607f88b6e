#pragma once
// Runs a world's frames until the game quits: in real time (sleeping to the target frame rate) or,
// headless, at a fixed step as fast as possible for a number of frames or simulated seconds.
#include <functional>
#include <string>

namespace Engine {

class World;

struct MainLoopOptions {
    bool fixedStep = false;      // headless: every frame advances 1 / targetFrameRate seconds
    long long maxFrames = -1;    // quit after this many frames (< 0: no limit)
    double maxSeconds = -1.0;    // quit after this much simulated time (< 0: no limit)
    bool verbose = false;        // one line a second: frame count and average frame time
};

class MainLoop {
public:
    // `pumpPlatform` runs at the start of each frame (window events); it returns false when the
    // window was closed, which asks the game to quit.
    static int Run(World& world, const MainLoopOptions& options, const std::function<bool()>& pumpPlatform);

    // SIGINT and SIGTERM ask the running game to quit at the next frame.
    static void InstallSignalHandlers();
};

} // namespace Engine
