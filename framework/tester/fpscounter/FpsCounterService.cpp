/*
 * Owns the sample buffer and the displayer and connects them to two event sources: the frame
 * update, which samples and redraws, and the document handler's GUI event, which draws. Measuring
 * and drawing are hooked separately: showing the graph starts both, hiding it removes only the
 * drawing. Initialize() must have run before samples can be taken or the graph shown.
 */
#include "framework/tester/fpscounter/FpsCounterService.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"

namespace Vantrel::TesterGUI::FpsCounter {

ENGINE_REFLECT_BASES(FpsCounterService, "Vantrel.TesterGUI.FpsCounter.FpsCounterService", BASES(CoreService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<ITesterGUIService>()})));

FpsCounterService::FpsCounterService() = default;

FpsCounterService::~FpsCounterService() {
    // The GUI event holds the displayer's raw pointer, so it has to be unhooked before the
    // displayer is destroyed with this object.
    Unhook();
    // Once the world is gone the engine host may be too (at the end of the process).
    if (!Engine::World::HasCurrent()) _update = nullptr;
    StopMeasurements();
}

void FpsCounterService::Initialize() {
    // The settings are copied, so later opacity changes stay in this service's copy. With neither
    // an overlay of this type nor a config node, the defaults remain.
    if (auto* overlay = dynamic_cast<TesterGUIService*>(CoreSeam::GetService<ITesterGUIService>())) {
        _settings = overlay->ConfigNode().fpsCounterSettings;
    } else if (auto node = CoreSeam::GetConfig().GetConfigNode<Configuration::TesterGUIConfigNode>(
                   Configuration::TesterGUIConfigNode::ConfigKey)) {
        _settings = node->fpsCounterSettings;
    }
    // The buffer comes first because the displayer keeps references to it and to _settings.
    // Replacing the buffer alone would leave the displayer with a dangling reference.
    _samples = std::make_unique<FrameTimeBuffer>(_settings.sampleCount);
    _displayer = std::make_unique<FpsGraphDisplayer>(_settings, *_samples);
    if (_settings.captureInTheBackground) {
        StartMeasurements();
    } else if (ITesterGUIService* overlay = CoreSeam::GetService<ITesterGUIService>()) {
        // The event's address is kept so that Deinitialize() can unsubscribe without looking the
        // overlay up again; it stays null when capturing in the background.
        _overlayVisibility = &overlay->OnVisibilityChanged();
        _overlayVisibility->Add({this, &FpsCounterService::OnOverlayVisibilityChanged});
    }
}

void FpsCounterService::Deinitialize() {
    StopMeasurements();
    Unhook();
    if (_overlayVisibility) _overlayVisibility->Remove({this, &FpsCounterService::OnOverlayVisibilityChanged});
    _overlayVisibility = nullptr;
}

void FpsCounterService::OnOverlayVisibilityChanged(bool visible) {
    if (visible) StartMeasurements();
}

void FpsCounterService::SetVisbile(bool visible) {
    // Repeated calls must not hook the drawing twice, and before Initialize() there is nothing to
    // show.
    if (visible == _isVisible || !_displayer) return;
    if (visible) {
        // Each showing reads the stored bounds again, replacing those the displayer took from the
        // settings' initial rectangle.
        _displayer->SetXStart(Configuration::FloatParam("fpsXStart", 0.02f).Value());
        _displayer->SetXEnd(Configuration::FloatParam("fpsXEnd", 0.98f).Value());
        _displayer->SetYStart(Configuration::FloatParam("fpsYStart", 0.86f).Value());
        _displayer->SetYEnd(Configuration::FloatParam("fpsYEnd", 0.95f).Value());
    }
    _isVisible = visible;
    if (visible) {
        TesterGUIDocumentHandler* handler = TesterGUIDocumentHandler::Instance();
        handler->OnGUIEvent.Add({_displayer.get(), &FpsGraphDisplayer::DrawOverlay});
        _drawingOn = handler;
        StartMeasurements();
    } else {
        Unhook();
    }
}

void FpsCounterService::Unhook() {
    // Unhooks from the handler that was subscribed to, which is remembered for this purpose, and
    // does nothing if none is held, so hiding, deinitializing and destruction can all call it.
    if (TesterGUIDocumentHandler* handler = _drawingOn.get())
        handler->OnGUIEvent.Remove({_displayer.get(), &FpsGraphDisplayer::DrawOverlay});
    _drawingOn.Reset();
}

void FpsCounterService::StartMeasurements() {
    // Background capture, the overlay's showing and the graph's showing all lead here; the flag
    // keeps each frame from being sampled more than once.
    if (_isMeasuring) return;
    _isMeasuring = true;
    _update = &CoreSeam::Update();
    // Sampling is added ahead of redrawing so that a redraw includes the current frame.
    _update->Add({this, &FpsCounterService::Sample});
    _update->Add({this, &FpsCounterService::Redraw});
}

void FpsCounterService::StopMeasurements() {
    if (!_isMeasuring) return;
    _isMeasuring = false;
    if (_update) {
        _update->Remove({this, &FpsCounterService::Sample});
        _update->Remove({this, &FpsCounterService::Redraw});
    }
    _update = nullptr;
}

void FpsCounterService::PlaceFPSMarker(std::string_view) {
    // A marker takes up a slot in the buffer like a frame does, told apart by its negative value.
    if (_samples) _samples->Add(FpsGraphDisplayer::specialMarkerValue);
}

void FpsCounterService::Sample() {
    // Unscaled time keeps the graph true when the time scale is changed or set to 0.
    _samples->Add(Engine::Time::unscaledDeltaTime());
}

void FpsCounterService::Redraw() {
    if (_isVisible) _displayer->RedrawTexture();
}

} // namespace Vantrel::TesterGUI::FpsCounter
