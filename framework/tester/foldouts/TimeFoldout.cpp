/*
 * Lets the tester change the engine's time scale and target frame rate. A moved slider writes to
 * the engine first and then refreshes its label from the engine's own value. The preset buttons go
 * the other way, through SetTimeScale(), which writes to the engine and then moves the slider
 * silently.
 */
#include "framework/tester/foldouts/TimeFoldout.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "framework/tester/ITesterGUIService.h"

#include <algorithm>

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_BASES(TimeFoldout, "Vantrel.TesterGUI.TimeFoldout", BASES(ITesterGUIFoldout));

using Engine::UIElements::ChangeEvent;

void TimeFoldout::FillContent(IElementFactory& factory) {
    std::shared_ptr<Label> scaleLabel = factory.AddLabel("Time scale:");
    // The slider starts at the scale in force when the page is filled, so opening the page changes
    // nothing.
    slider = factory.GetSlider("Time Scale:", 0.0f, 2.0f, Engine::Time::timeScale());
    Label* shownScale = scaleLabel.get();
    slider->valueChanged.Add([shownScale](const ChangeEvent<float>& c) {
        Engine::Time::SetTimeScale(c.newValue);
        shownScale->SetText(Engine::Format("Time scale: {0}", Engine::Time::timeScale()));
    });
    factory.Add(slider);

    std::shared_ptr<Label> rateLabel = factory.AddLabel("Target Frame Rate");
    slider2 = factory.GetSlider("Target Frame Rate", 5.0f, 60.0f, 60.0f);
    Label* shownRate = rateLabel.get();
    // The handler is stored in the slider's own event, so it takes a raw pointer; a captured
    // shared pointer would make the slider keep itself alive.
    Slider* rateSlider = slider2.get();
    slider2->valueChanged.Add([shownRate, rateSlider](const ChangeEvent<float>& c) {
        // The rate is a whole number: 47.8 is cut to 47, and the slider is put back on 47 without
        // raising a second change from inside this one.
        const int rate = static_cast<int>(c.newValue);
        Engine::Application::SetTargetFrameRate(rate);
        rateSlider->SetValueWithoutNotify(static_cast<float>(rate));
        shownRate->SetText(Engine::Format("Target Frame Rate ={0}", Engine::Application::targetFrameRate()));
        ITesterGUIService::DisplayStatus(
            Engine::Format("Set target frame rate = {0} ", Engine::Application::targetFrameRate()));
    });
    factory.Add(slider2);

    struct Preset {
        const char* label;
        float scale;
    };
    static constexpr Preset presets[] = {{"Freeze time", 0.0f},
                                         {"Normal time", 1.0f},
                                         {"Time Scale=0.25", 0.25f},
                                         {"Time Scale=2", 2.0f},
                                         {"Time Scale=4", 4.0f}};
    for (const Preset& preset : presets) {
        const float scale = preset.scale;
        factory.AddButton(preset.label, [this, scale] { SetTimeScale(scale); });
    }
}

void TimeFoldout::SetTimeScale(float scale) {
    Engine::Time::SetTimeScale(scale);
    // The slider ends at 2 but the presets go up to 4. Preset 4 leaves the engine at 4 and the
    // slider at 2; a notifying set would run the slider's handler and pull the engine back to 2.
    // The slider is null until the page has been filled.
    if (slider) slider->SetValueWithoutNotify(std::clamp(scale, slider->lowValue(), slider->highValue()));
}

} // namespace Vantrel::TesterGUI
