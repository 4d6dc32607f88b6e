// The game executable: a window with an OpenGL ES 3 context, or --headless with no window at a fixed
// step. Packaged content is found beside the binary or through --content; user data goes under the
// user's data home or --data-root.
#include "app/CommandLine.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/io/Directories.h"
#include "engine/io/Resources.h"
#include "engine/render/Window.h"
#include "framework/kernel/Application.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Reports the life of the process on the console: the start, the first frame and the quit.
class AppLifecycle final : public Engine::Component {
protected:
    void Start() override { Engine::Debug::Log("Game started"); }
    void OnApplicationQuit() override {
        std::printf("OnApplicationQuit after %d frames\n", Engine::Time::frameCount());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    App::CommandLine cmd;
    std::string error;
    if (!App::CommandLine::Parse(argc, argv, cmd, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), App::CommandLine::Usage());
        return 2;
    }
    if (cmd.help) {
        std::fputs(App::CommandLine::Usage(), stdout);
        return 0;
    }

    if (!cmd.contentDir.empty()) Engine::Resources::SetContentRoot(cmd.contentDir);
    if (!cmd.dataRoot.empty()) Engine::Directories::SetRoot(cmd.dataRoot);
    Engine::Application::SetBatchMode(cmd.headless);
    // The framework copies the paths and the batch mode once, before the first scene.
    Vantrel::Application::CacheRuntimeValues();
    Engine::MainLoop::InstallSignalHandlers();
    Engine::World world;

    std::unique_ptr<Engine::Window> window;
    if (!cmd.headless) {
        window = Engine::Window::Open({}, error);
        if (!window) {
            std::fprintf(stderr,
                         "Cannot open the game window (%s). Run with --headless to play without one.\n",
                         error.c_str());
            return 1;
        }
        world.AddHook(
            Engine::FramePhase::Render,
            [&window] {
                window->Clear(0.32f, 0.55f, 0.85f);
                window->Present();
            },
            1000);
    }

    Engine::GameObject* root = Engine::GameObject::Create("App");
    Engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<AppLifecycle>();

    Engine::MainLoopOptions options;
    options.fixedStep = cmd.headless;
    options.maxFrames = cmd.frames;
    options.maxSeconds = cmd.seconds;
    options.verbose = cmd.verbose;
    Engine::Window* w = window.get();
    int code = Engine::MainLoop::Run(world, options, [w] { return w ? w->PumpEvents() : true; });
    std::printf("Ran %lld frames\n", static_cast<long long>(world.time().frameCount));
    return code;
}
