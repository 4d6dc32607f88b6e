/*
 * Takes a screenshot as a routine spread over several frames: remove the old file, render the
 * camera into a texture, read the pixels back, write the PNG and wait until the file has settled.
 * TakeScreenshot stores the callback and restarts the routine, which ends either in Fail or by
 * calling the callback. The callback and the routine handle are single slots, so only one
 * screenshot is in progress at a time.
 */
#include "game/debug/ScreenshotController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Directories.h"
#include "engine/io/Files.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "game/core/helpers/SceneSearch.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(ScreenshotController, "Game.ScreenshotController", BASES(Engine::Component),
                     FIELD(screenshotCamera));

namespace {
Engine::Ref<ScreenshotController> s_instance;

// The file's length in bytes; -1 when it cannot be read.
long long FileLength(const std::filesystem::path& path) {
    // The overload with an error code reports a failure instead of throwing inside the routine.
    // The -1 it turns into is rejected by the length check of the waiting loop.
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(length);
}
} // namespace

ScreenshotController* ScreenshotController::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(s_instance, miss, false);
}

void ScreenshotController::TakeScreenshot(Callback callback) {
    completedCallback = std::move(callback);
    // The old run is stopped first, so that two runs never delete and write the same file side by
    // side.
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(ScreenshotRoutine());
}

bool ScreenshotController::IsTakingScreenshot() const {
    return _routine && _routine.IsRunning();
}

void ScreenshotController::OnDestroy() {
    // Clears the shared reference only if it points to this object; a second controller going away
    // leaves the first one registered.
    if (s_instance.get() == this) s_instance = nullptr;
}

void ScreenshotController::Fail(const std::string& message) {
    // Dropping the callback here also releases whatever it captured, instead of keeping it until
    // the next screenshot.
    completedCallback = nullptr;
    Engine::Debug::LogError("Screenshot not taken: " + message);
}

Engine::Routine ScreenshotController::ScreenshotRoutine() {
    const std::filesystem::path path = Engine::Directories::PersistentDataPath() + "/" + FileName;
    // Read once, so the render texture, the image and the copied rectangle agree even if the
    // screen size changes during the waits.
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();

    // An earlier screenshot is replaced, never appended to.
    if (Engine::Files::Exists(path)) {
        const Engine::IoResult deleted = Engine::Files::DeleteFile(path);
        if (!deleted) {
            Fail(deleted.Message());
            co_return;
        }
        // Goes on only when the old file is really gone; otherwise the completion check at the end
        // could mistake it for the new one.
        while (Engine::Files::Exists(path))
            co_yield Engine::Wait::NextFrame();
    }
    co_yield Engine::Wait::NextFrame();

    // Looked up after the waits, since the camera can disappear while the routine is suspended.
    Engine::Camera* camera = screenshotCamera.get();
    if (!camera) {
        Fail("no camera to render");
        co_return;
    }
    auto target = std::make_shared<Engine::RenderTexture>(width, height, 24);
    camera->SetTargetTexture(target);
    Engine::Texture2D image(width, height, Engine::TextureFormat::ARGB32, true);
    camera->Render();
    co_yield Engine::Wait::NextFrame();

    // ReadPixels copies from the active render texture, so the target must be made active before
    // it and released after it.
    Engine::RenderTexture::SetActive(target.get());
    image.ReadPixels(Engine::Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    image.Apply();
    // A frame has passed since the render. The camera is detached only if it still exists and
    // still draws into this target, so a target set by someone else in the meantime stays.
    if (Engine::Camera* still = screenshotCamera.get(); still && still->targetTexture() == target)
        still->SetTargetTexture(nullptr);
    Engine::RenderTexture::SetActive(nullptr);
    target.reset();
    const std::vector<std::uint8_t> png = image.EncodeToPNG();
    const Engine::IoResult written = Engine::Files::WriteBytes(path, png);
    if (!written) {
        Fail(written.Message());
        co_return;
    }
    co_yield Engine::Wait::NextFrame();

    // The file counts as complete once it exists and its length held for one frame.
    const double waitStart = Engine::Time::realtimeSinceStartupAsDouble();
    // No real length equals -1, so the loop needs at least two looks with a frame between them.
    // Lengths of 1000, 4096 and 4096 end it at the third look.
    long long previous = -1;
    for (;;) {
        if (Engine::Files::Exists(path)) {
            const long long length = FileLength(path);
            if (length >= 0 && length == previous) break;
            previous = length;
        }
        // Tested after the length, so a file that settles on the last look still counts as
        // complete.
        if (Engine::Time::realtimeSinceStartupAsDouble() - waitStart >= SettleTimeout) {
            Fail("the file " + path.string() + " did not settle");
            co_return;
        }
        co_yield Engine::Wait::NextFrame();
    }

    // The member is emptied before the call, so a new callback stored from inside this one is not
    // wiped afterwards.
    Callback callback = std::move(completedCallback);
    completedCallback = nullptr;
    if (callback) callback(path.string());
}

} // namespace Game
