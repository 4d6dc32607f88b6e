/*
 * Wires the page's buttons and sliders to the frame-time graph and the engine's target frame rate.
 * The handlers look up the service and its displayer each time they run instead of holding them,
 * so they do nothing while either is absent. The four position sliders each drive one bound of the
 * graph, and the two placement buttons work by moving those sliders.
 */
#include "framework/tester/fpscounter/FpsCounterFoldout.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/fpscounter/FpsCounterService.h"

namespace Vantrel::TesterGUI::FpsCounter {

ENGINE_REFLECT_BASES(FpsCounterFoldout, "Vantrel.TesterGUI.FpsCounter.FpsCounterFoldout",
                     BASES(ITesterGUIFoldout));

namespace {
FpsCounterService* Service() {
    return CoreSeam::GetService<FpsCounterService>();
}
// Null when there is no service, and also before the service's Initialize() has created its
// displayer.
FpsGraphDisplayer* Graph() {
    FpsCounterService* service = Service();
    return service ? service->displayer() : nullptr;
}
} // namespace

void FpsCounterFoldout::FillContent(IElementFactory& factory) {
    // Both buttons are made without a handler because each handler needs the pointers of both: a
    // click disables the button pressed and enables the other.
    auto show = factory.AddButton("Show Fps Counter", nullptr);
    auto hide = factory.AddButton("Hide Fps Counter", nullptr);
    Button* showButton = show.get();
    Button* hideButton = hide.get();
    show->clicked.Add([showButton, hideButton] {
        if (FpsCounterService* service = Service()) service->SetVisbile(true);
        showButton->SetEnabled(false);
        hideButton->SetEnabled(true);
    });
    hide->clicked.Add([showButton, hideButton] {
        if (FpsCounterService* service = Service()) service->SetVisbile(false);
        hideButton->SetEnabled(false);
        showButton->SetEnabled(true);
    });
    hide->SetEnabled(false);

    auto opacity = factory.GetSlider("Opacity", "fpsOpacity", 0.8f, [](float value) {
        if (FpsGraphDisplayer* graph = Graph()) graph->SetOpacity(value);
    });
    // With a low end of 0.2 the slider cannot fade the graph out completely; hiding it is left to
    // the button.
    opacity->SetLowValue(0.2f);
    opacity->SetHighValue(1.0f);
    factory.Add(opacity);

    std::shared_ptr<IElementFactory> positioning = factory.GetSubFactory("Positioning");
    struct Bound {
        const char* label;
        const char* key;
        float defaultValue;
        // A pointer to the setter lets one loop build all four sliders.
        void (FpsGraphDisplayer::*set)(float);
    };
    static constexpr Bound bounds[] = {{"X Start", "fpsXStart", 0.025f, &FpsGraphDisplayer::SetXStart},
                                       {"X End", "fpsXEnd", 0.98f, &FpsGraphDisplayer::SetXEnd},
                                       {"Y Start", "fpsYStart", 0.01f, &FpsGraphDisplayer::SetYStart},
                                       {"Y End", "fpsYEnd", 0.12f, &FpsGraphDisplayer::SetYEnd}};
    std::vector<std::shared_ptr<Slider>> sliders;
    for (const Bound& bound : bounds) {
        auto set = bound.set;
        auto slider = positioning->GetSlider(bound.label, bound.key, bound.defaultValue, [set](float value) {
            if (FpsGraphDisplayer* graph = Graph()) (graph->*set)(value);
        });
        positioning->Add(slider);
        // Applies the slider's starting value at once, so the graph matches the page before any
        // slider is moved.
        if (FpsGraphDisplayer* graph = Graph()) (graph->*set)(slider->value());
        sliders.push_back(slider);
    }
    // The arguments follow the order of the bounds table: X start, X end, Y start, Y end. The
    // bounds change one at a time, so going from top to bottom passes through a Y start of 0.86
    // with a Y end of 0.12; CalculateRect() accepts crossed bounds, so the rectangle stays valid
    // on the way.
    auto place = [sliders](float a, float b, float c, float d) {
        sliders[0]->SetValue(a);
        sliders[1]->SetValue(b);
        sliders[2]->SetValue(c);
        sliders[3]->SetValue(d);
    };
    positioning->AddButton("Position on top", [place] { place(0.025f, 0.98f, 0.01f, 0.12f); });
    positioning->AddButton("Position on Bottom", [place] { place(0.02f, 0.98f, 0.86f, 0.95f); });

    _frameRateSlider = factory.GetSlider("Target Frame Rate", 5.0f, 60.0f, 60.0f);
    _frameRateSlider->valueChanged.Add([this](const Engine::UIElements::ChangeEvent<float>& c) {
        // The cast drops the fraction, and SetFrameRate() then snaps the slider to the whole
        // number, so 59.6 becomes 59.
        SetFrameRate(static_cast<int>(c.newValue));
        ITesterGUIService::DisplayStatus(
            Engine::Format("Set target frame rate = {0} ", Engine::Application::targetFrameRate()));
    });
    factory.Add(_frameRateSlider);

    factory.AddButton("Place marker", [] {
        if (ITesterGUIService* overlay = CoreSeam::GetService<ITesterGUIService>()) overlay->PlaceFPSMarker("");
    });
}

void FpsCounterFoldout::SetFrameRate(int rate) {
    Engine::Application::SetTargetFrameRate(rate);
    // May run before the page is filled, when there is no slider yet.
    if (_frameRateSlider) _frameRateSlider->SetValueWithoutNotify(static_cast<float>(rate));
}

} // namespace Vantrel::TesterGUI::FpsCounter
