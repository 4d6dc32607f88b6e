#pragma once
// The "Time" page: the engine's time scale and target frame rate, by slider and by preset buttons.
// The two sliders of the last fill are kept.
#include "framework/tester/ITesterGUIFoldout.h"

#include <memory>

namespace Vantrel::TesterGUI {

class TimeFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Time"; }
    void FillContent(IElementFactory& factory) override;

    // The time-scale slider and the frame-rate slider of the last fill.
    std::shared_ptr<Slider> slider;
    std::shared_ptr<Slider> slider2;

private:
    void SetTimeScale(float scale);
};

} // namespace Vantrel::TesterGUI
