#pragma once
// The frame-time graph's service: samples the real duration of every frame (from start when capturing
// in the background, else from the overlay's first showing) and, while shown, redraws the graph and
// draws it in the immediate-mode GUI pass. Sampling goes on while the graph is hidden.
#include "framework/kernel/services/CoreService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/fpscounter/FpsGraphDisplayer.h"
#include "framework/tester/fpscounter/FrameTimeBuffer.h"

#include "engine/core/Object.h"

#include <memory>
#include <string_view>

namespace Vantrel::TesterGUI {
class TesterGUIDocumentHandler;
}

namespace Vantrel::TesterGUI::FpsCounter {

class FpsCounterService final : public CoreService {
public:
    FpsCounterService();
    ~FpsCounterService() override;

    void SetVisbile(bool visible);
    void Show() { SetVisbile(true); }
    void Hide() { SetVisbile(false); }
    bool IsVisible() const { return _isVisible; }
    void StartMeasurements();
    void StopMeasurements();
    bool isMeasuring() const { return _isMeasuring; }
    // Adds a marker sample; the description is not kept.
    void PlaceFPSMarker(std::string_view description);

    FpsGraphDisplayer* displayer() const { return _displayer.get(); }
    FrameTimeBuffer* samples() const { return _samples.get(); }
    const FPSCounterSettings& settings() const { return _settings; }

    // One frame's two steps, in this order: the sample, then the redraw while shown.
    void Sample();
    void Redraw();

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnOverlayVisibilityChanged(bool visible);
    void Unhook();

    FPSCounterSettings _settings;
    std::unique_ptr<FrameTimeBuffer> _samples;
    std::unique_ptr<FpsGraphDisplayer> _displayer;
    Engine::Ref<TesterGUIDocumentHandler> _drawingOn;
    bool _isVisible = false;
    bool _isMeasuring = false;
    Engine::Event<>* _update = nullptr;
    Engine::Event<bool>* _overlayVisibility = nullptr;
};

} // namespace Vantrel::TesterGUI::FpsCounter
