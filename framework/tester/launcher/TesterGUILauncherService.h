#pragma once
// Opens the hidden tester overlay when one continuous drag passes through the screen's corners in the
// configured order (the mouse on the desktop, the first touch on a phone). Staying in a corner counts
// once, the middle of the screen between corners does not break the sequence, a wrong corner or a new
// press starts it over. The corner areas follow the screen one frame after its orientation changes.
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"

#include <optional>

namespace Vantrel::TesterGUI::Launcher {

class TesterGUILauncherService final : public CoreService {
public:
    TesterGUILauncherService();
    ~TesterGUILauncherService() override;

    // Show() of the overlay service, when there is one.
    static void ShowTesterGUI();

    // The framework has started: reads the configuration and starts watching the pointer.
    void OnCoreInitialized();
    // One frame's work (the engine host's update).
    void OnUpdate();

    // The area a screen position (pixels, origin bottom left) lies in.
    ScreenCorner GetCorner(const Engine::Vector2& position) const;
    void CalculateScreenCorners();
    int currentSequenceIndex() const { return _currentSequenceIndex; }
    ScreenCorner nextCorner() const { return _nextCorner; }
    bool isTracking() const { return _update != nullptr; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void Track(const Engine::Vector2& position);
    void ResetTracking();

    LauncherConfiguration _configuration;
    std::optional<Engine::ScreenOrientation> _orientation;
    // Frames until the corner areas are computed again (-1: nothing pending).
    int _recalculateIn = -1;
    Engine::Vector2 _vTopLeft, _vBottomLeft, _vTopRight, _vBottomRight;
    int _currentSequenceIndex = 0;
    ScreenCorner _nextCorner = ScreenCorner::None;
    ScreenCorner _lastCorner = ScreenCorner::None;
    // The events subscribed to, left without asking the framework (which may be going away).
    Engine::Event<>* _coreInitialized = nullptr;
    Engine::Event<>* _update = nullptr;
};

} // namespace Vantrel::TesterGUI::Launcher
