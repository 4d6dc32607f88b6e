#pragma once
// The "FPS Counter" page: shows and hides the frame-time graph, fades and places it, changes the
// engine's target frame rate and places markers.
#include "framework/tester/ITesterGUIFoldout.h"

#include <memory>

namespace Vantrel::TesterGUI::FpsCounter {

class FpsCounterFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "FPS Counter"; }
    void FillContent(IElementFactory& factory) override;
    // Sets the engine's target frame rate and puts the slider on it without raising its change.
    void SetFrameRate(int rate);

private:
    std::shared_ptr<Slider> _frameRateSlider;
};

} // namespace Vantrel::TesterGUI::FpsCounter
