#pragma once
// Application-wide state and events: pause, focus, quit and the back key, raised by the platform layer
// (window, signals) or by tests and the headless run, and delivered at the start of the next frame.
#include "engine/core/Event.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, Headless = 2 };

class Application {
public:
    static void RaisePause(bool paused);
    static void RaiseFocus(bool focused);
    static void RaiseBack();
    // Asks the game to quit: OnApplicationQuit runs on every active component at the next frame,
    // then `quitting` is raised and the main loop ends.
    static void Quit();

    static bool isFocused();
    static bool isPaused();
    static bool isQuitting();
    static bool isBatchMode() { return s_batchMode; }
    static void SetBatchMode(bool headless) { s_batchMode = headless; }
    static RuntimePlatform platform() { return s_batchMode ? RuntimePlatform::Headless : RuntimePlatform::LinuxPlayer; }

    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    static const char* version() { return "0.1.0"; }
    static const char* identifier() { return "com.racer.game"; }

    static inline Event<bool> pauseChanged;
    static inline Event<bool> focusChanged;
    static inline Event<> quitting;
    static inline Event<> backPressed;

private:
    static inline int s_targetFrameRate = 60;
    static inline bool s_batchMode = false;
};

} // namespace Engine
