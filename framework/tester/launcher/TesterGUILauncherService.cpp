/*
 * Runs a small per-frame state machine that turns pointer positions into steps of the configured
 * corner sequence and shows the overlay after the last step. Initialize either calls
 * OnCoreInitialized directly or waits for the kernel's success event; OnCoreInitialized copies the
 * configuration and subscribes OnUpdate. OnUpdate refreshes the corner areas, then passes
 * positions to Track, which uses GetCorner and moves _currentSequenceIndex, _nextCorner and
 * _lastCorner together. ResetTracking puts those three back to the start of the sequence.
 */
#include "framework/tester/launcher/TesterGUILauncherService.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIService.h"

namespace Vantrel::TesterGUI::Launcher {

// The order matters because OnCoreInitialized reads the tester service's configuration node and
// subscribes to the engine host's update.
ENGINE_REFLECT_BASES(TesterGUILauncherService, "Vantrel.TesterGUI.Launcher.TesterGUILauncherService",
                     BASES(CoreService),
                     ATTR(RequiredServicesAttribute(),
                          InitializeAfterServicesAttribute(
                              {ServiceTypeName::Of<IEngineHostService>(), ServiceTypeName::Of<ITesterGUIService>()})));

namespace {
// Prefers the node the tester service already holds, so both work from the same object. Without
// that service the node comes from the kernel's configuration, and a default one stands in when
// there is none.
std::shared_ptr<Configuration::TesterGUIConfigNode> Node() {
    if (auto* service = dynamic_cast<TesterGUIService*>(CoreSeam::GetService<ITesterGUIService>()))
        return service->SharedConfigNode();
    auto node = CoreSeam::GetConfig().GetConfigNode<Configuration::TesterGUIConfigNode>(
        Configuration::TesterGUIConfigNode::ConfigKey);
    return node ? node : std::make_shared<Configuration::TesterGUIConfigNode>();
}
} // namespace

TesterGUILauncherService::TesterGUILauncherService() = default;

TesterGUILauncherService::~TesterGUILauncherService() {
    // The events hold a pointer to this object, so a subscription still open here must go before
    // the object does.
    if (_coreInitialized) _coreInitialized->Remove({this, &TesterGUILauncherService::OnCoreInitialized});
    // Once the world is gone the engine host may be too (at the end of the process).
    if (_update && Engine::World::HasCurrent()) _update->Remove({this, &TesterGUILauncherService::OnUpdate});
}

void TesterGUILauncherService::ShowTesterGUI() {
    if (ITesterGUIService* service = CoreSeam::GetService<ITesterGUIService>()) service->Show();
}

void TesterGUILauncherService::Initialize() {
    // Without the framework (a test or a tool) whoever started the service says when it is ready.
    if (!CoreSeam::IsLinkedToCore()) return;
    // A kernel that is already up will not announce it again for this service, so the handler is
    // run by hand.
    if (Core::IsInitialized()) {
        OnCoreInitialized();
        return;
    }
    _coreInitialized = &Core::InitializationSucceeded();
    _coreInitialized->Add({this, &TesterGUILauncherService::OnCoreInitialized});
}

void TesterGUILauncherService::OnCoreInitialized() {
    // Unsubscribing first makes this a one-time reaction. On the direct call from Initialize the
    // pointer is null and there is nothing to leave.
    if (_coreInitialized) _coreInitialized->Remove({this, &TesterGUILauncherService::OnCoreInitialized});
    _coreInitialized = nullptr;
    const std::shared_ptr<Configuration::TesterGUIConfigNode> node = Node();
    _configuration = node->launcherConfiguration;
    // With two corners, for example, the method ends here before subscribing to the update.
    if (_configuration.sequence.size() < 3) {
        Log::InfoFormat("[{0}] Not starting, sequence too short", "TesterGUILauncherService");
        return;
    }
    // The check on _update keeps a repeated call from subscribing twice.
    if (!node->generalConfiguration.disableTesterGUI && !_update) {
        _update = &CoreSeam::Update();
        _update->Add({this, &TesterGUILauncherService::OnUpdate});
    }
    _nextCorner = _configuration.sequence.front();
}

void TesterGUILauncherService::Deinitialize() {
    // Both pointers are nulled after removal, so the destructor does not remove the handlers
    // again.
    if (_update) _update->Remove({this, &TesterGUILauncherService::OnUpdate});
    _update = nullptr;
    if (_coreInitialized) _coreInitialized->Remove({this, &TesterGUILauncherService::OnCoreInitialized});
    _coreInitialized = nullptr;
}

void TesterGUILauncherService::OnUpdate() {
    const Engine::ScreenOrientation orientation = Engine::Screen::orientation();
    // The first frame has no stored orientation and takes this branch too. It sets the counter to
    // 1; the next frame brings it to 0, computes the corners and parks it at -1.
    if (!_orientation || *_orientation != orientation) {
        _orientation = orientation;
        // The screen reports its new size from the next frame on.
        _recalculateIn = 1;
    } else if (_recalculateIn > 0 && --_recalculateIn == 0) {
        _recalculateIn = -1;
        _orientation = Engine::Screen::orientation();
        CalculateScreenCorners();
    }

    if (!Engine::Application::isMobilePlatform()) {
        // The frame of the press only resets; positions count from the next frame on while the
        // button stays down.
        if (Engine::Input::GetMouseButtonDown(0)) {
            ResetTracking();
            return;
        }
        if (Engine::Input::GetMouseButton(0)) {
            const Engine::Vector3 mouse = Engine::Input::mousePosition();
            Track({mouse.x, mouse.y});
        }
        return;
    }
    if (Engine::Input::touchCount() == 0) return;
    // Only the first touch in the list is followed, and phases other than Began and Moved change
    // nothing.
    const Engine::Touch& touch = Engine::Input::touches()[0];
    if (touch.phase == Engine::TouchPhase::Began) ResetTracking();
    else if (touch.phase == Engine::TouchPhase::Moved) Track(touch.position);
}

void TesterGUILauncherService::Track(const Engine::Vector2& position) {
    const ScreenCorner corner = GetCorner(position);
    const auto& sequence = _configuration.sequence;
    // A pointer resting in one area reports the same corner every frame; comparing with
    // _lastCorner makes that a single visit.
    if (sequence.empty() || _currentSequenceIndex >= static_cast<int>(sequence.size()) || corner == _lastCorner)
        return;
    // The middle of the screen is stored as well, so a corner counts again once the pointer has
    // left it. A sequence naming the same corner twice in a row therefore needs a trip through the
    // middle.
    _lastCorner = corner;
    // For TopLeft, TopRight, BottomRight the index goes 0, 1, 2 as each is reached, and 3 equals
    // the size, which shows the overlay.
    if (corner == _nextCorner) {
        ++_currentSequenceIndex;
        if (_currentSequenceIndex < static_cast<int>(sequence.size())) {
            _nextCorner = sequence[static_cast<size_t>(_currentSequenceIndex)];
            return;
        }
        ShowTesterGUI();
        ResetTracking();
        return;
    }
    if (corner == ScreenCorner::None) return;
    // The reset also forgets _lastCorner. If the wrong corner happens to be the first of the
    // sequence, the next call from there counts it as step one.
    ResetTracking();
}

void TesterGUILauncherService::ResetTracking() {
    _currentSequenceIndex = 0;
    _nextCorner = _configuration.sequence.empty() ? ScreenCorner::None : _configuration.sequence.front();
    _lastCorner = ScreenCorner::None;
}

// Stores the inner point of each corner area, with cornerSize as a fraction of both screen sides.
// On a 1000 by 500 screen with 0.2, these are (200, 400) top left, (200, 100) bottom left, (800,
// 400) top right and (800, 100) bottom right.
void TesterGUILauncherService::CalculateScreenCorners() {
    const float s = _configuration.cornerSize;
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    _vTopLeft = {s * w, (1 - s) * h};
    _vBottomLeft = {s * w, s * h};
    _vTopRight = {(1 - s) * w, (1 - s) * h};
    _vBottomRight = {(1 - s) * w, s * h};
}

// Edges belong to the corner. Should a large cornerSize make areas overlap, the first test that
// matches wins, so top left comes before the others.
ScreenCorner TesterGUILauncherService::GetCorner(const Engine::Vector2& p) const {
    if (p.x <= _vTopLeft.x && p.y >= _vTopLeft.y) return ScreenCorner::TopLeft;
    if (p.x <= _vBottomLeft.x && p.y <= _vBottomLeft.y) return ScreenCorner::BottomLeft;
    if (p.x >= _vTopRight.x && p.y >= _vTopRight.y) return ScreenCorner::TopRight;
    if (p.x >= _vBottomRight.x && p.y <= _vBottomRight.y) return ScreenCorner::BottomRight;
    return ScreenCorner::None;
}

} // namespace Vantrel::TesterGUI::Launcher
