/*
 * Links the scene's game camera to the screenshot controller and polls three debug keys every
 * frame. Awake hands over the camera, Start decides once whether the keys work, and Update returns
 * at once if they do not. A later change of the configuration therefore has no effect on a running
 * helper.
 */
#include "game/debug/ScreenshotHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/ui/IUIService.h"
#include "game/debug/ScreenshotController.h"

namespace Game {

ENGINE_REFLECT_BASES(ScreenshotHelper, "Game.ScreenshotHelper", BASES(Engine::Component), FIELD(gameCam),
                     FIELD(guiCam));

namespace {
// The tester overlay's off switch also turns off the game's debug keys.
bool TesterToolsDisabled() {
    using Vantrel::TesterGUI::Configuration::TesterGUIConfigNode;
    const auto node = Vantrel::CoreSeam::GetConfig().GetConfigNode<TesterGUIConfigNode>(TesterGUIConfigNode::ConfigKey);
    // Without a configuration node the result is false, so the keys stay on.
    return node && node->generalConfiguration.disableTesterGUI;
}
} // namespace

void ScreenshotHelper::Awake() {
    if (ScreenshotController* controller = ScreenshotController::Instance()) controller->screenshotCamera = gameCam;
}

void ScreenshotHelper::Start() {
    _keysEnabled = !TesterToolsDisabled();
}

void ScreenshotHelper::Update() {
    if (!_keysEnabled) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::P))
        Engine::Time::SetTimeScale(Engine::Time::timeScale() > 0.0f ? 0.0f : 1.0f);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::O)) {
        // The scene's own camera wins, and the service is asked only without one. If neither gives
        // a camera, the key does nothing.
        Engine::Camera* camera = guiCam.get();
        if (!camera)
            if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) camera = ui->Camera();
        if (camera) camera->SetEnabled(!camera->enabled());
    }
    // The callback is empty because the saved file is all that is wanted here.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::I))
        if (ScreenshotController* controller = ScreenshotController::Instance())
            controller->TakeScreenshot([](const std::string&) {});
}

} // namespace Game
