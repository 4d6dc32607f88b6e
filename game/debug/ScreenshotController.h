#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace Engine {
class Camera;
}

namespace Game {

// Renders one camera into an image of the screen's size and saves it as "screenshot.png" in the
// persistent-data folder, replacing an earlier one; the callback gets the file's path once the file is
// complete. A failing delete or write ends with an error line and no callback.
class ScreenshotController final : public Engine::Component {
public:
    using Callback = std::function<void(const std::string& path)>;

    static constexpr const char* FileName = "screenshot.png";
    // Seconds of real time the wait for the written file's length to settle may take.
    static constexpr double SettleTimeout = 2.0;

    // The camera that is rendered; the screenshot helper sets it.
    Engine::Ref<Engine::Camera> screenshotCamera;
    // The callback of the screenshot in progress.
    Callback completedCallback;

    // The controller in the scene, found when first needed (and again once destroyed); null when there
    // is none.
    static ScreenshotController* Instance();

    // Starts a screenshot; one still running starts again from the beginning, with only this callback.
    void TakeScreenshot(Callback callback);
    bool IsTakingScreenshot() const;

protected:
    void OnDestroy() override;

private:
    Engine::Routine ScreenshotRoutine();
    void Fail(const std::string& message);

    Engine::Routine _routine;
};

} // namespace Game
