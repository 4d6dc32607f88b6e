#pragma once
// Application-wide state and events: pause, focus, quit and the back key, raised by the platform layer
// (window, signals) or by tests and the headless run, and delivered at the start of the next frame.
// Also what the application reports about itself (version, identifier, names, build kind): values of
// this build by default, each settable for tests and for what a phone build would report.
#include "engine/core/Event.h"

#include <string>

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
    // Headless in batch mode, else the desktop player, unless a platform has been set.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    // The build's project version ("0.1.0").
    static std::string version();
    // The package identifier ("com.racer.game").
    static std::string identifier();
    // "Racer".
    static std::string productName();
    static std::string companyName();
    // The package of the store that installed the application; empty on the desktop.
    static std::string installerName();
    // The version text of the engine the game runs on.
    static std::string engineVersion();
    // Always false: there is no editor.
    static bool isEditor();
    // True in a build without NDEBUG.
    static bool isDebugBuild();
    // True on a phone platform (Android), unless set.
    static bool isMobilePlatform();

    static void SetVersion(std::string value);
    static void SetIdentifier(std::string value);
    static void SetProductName(std::string value);
    static void SetCompanyName(std::string value);
    static void SetInstallerName(std::string value);
    static void SetEngineVersion(std::string value);
    static void SetIsEditor(bool value);
    static void SetIsDebugBuild(bool value);
    static void SetIsMobilePlatform(bool value);
    // Back to this build's values and the platform that follows the batch mode.
    static void ResetIdentity();

    static inline Event<bool> pauseChanged;
    static inline Event<bool> focusChanged;
    static inline Event<> quitting;
    static inline Event<> backPressed;

private:
    static inline int s_targetFrameRate = 60;
    static inline bool s_batchMode = false;
};

} // namespace Engine
