#include "framework/tester/foldouts/ConsoleFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"

#include <cmath>

namespace Vantrel::TesterGUI::Foldouts {

ENGINE_REFLECT_BASES(ConsoleFoldout, "Vantrel.TesterGUI.Foldouts.ConsoleFoldout", BASES(ITesterGUIFoldout));

using Configuration::BoolParam;
using Configuration::FloatParam;
using Engine::UIElements::ChangeEvent;

void ConsoleFoldout::FillContent(IElementFactory& factory) {
    foldout = std::dynamic_pointer_cast<Foldout>(factory.Content());
    service = dynamic_cast<TesterGUIService*>(CoreSeam::GetService<ITesterGUIService>());
    _console = service ? service->console() : nullptr;
    filterTypes.clear();
    colorFilter.reset();
    if (!_console) return;
    Output::OutputPanel* console = _console;
    Configuration::ConsoleLineHandlerConfiguration& lineConfig = console->lineConfig;

    factory.AddToggle("Show console", console->IsVisible(), [console](bool value) { console->SetIsVisible(value); });
    factory.AddButton("Clear", [console] {
        console->Clear();
        ITesterGUIService::DisplayStatus("Cleared console");
    });
    factory.AddButton("Clear 2/3rd of messages", [console] {
        ITesterGUIService::DisplayStatus(console->ClearMost() ? "Cleared 2/3rd of messages" : "Not enough messages");
    });
    factory.AddToggle("Auto scroll", true, [console](bool value) { console->autoScroll = value; });

    // Kept under two keys: the page's own and the persisted toggle's.
    auto lineNumbersParam = std::make_shared<BoolParam>("Line numbers", lineConfig.lineNumbers);
    const bool lineNumbers = lineNumbersParam->Value();
    factory.Add(factory.GetToggle("Line numbers", "lineNumbers",
                                  [this, &lineConfig, lineNumbersParam](bool value) {
                                      lineConfig.lineNumbers = value;
                                      lineNumbersParam->SetValue(value);
                                      UpdateTextFilters();
                                  },
                                  lineNumbers));
    lineConfig.lineNumbers = lineNumbers;

    auto caseToggle = factory.GetToggle("Case insensitive", "filterCase",
                                        [this, &lineConfig](bool value) {
                                            lineConfig.caseInsensitive = value;
                                            UpdateTextFilters();
                                        },
                                        false);
    lineConfig.caseInsensitive = caseToggle->value();
    factory.Add(caseToggle);

    factory.AddToggle("Exclude (invert)", false, [this, &lineConfig](bool value) {
        lineConfig.invertFilter = value;
        UpdateTextFilters();
    });

    colorFilter = std::make_unique<ColorSubFilter>(factory, lineConfig);
    colorFilter->onChanged.Add([this] { UpdateColors(); });
    factory.Add(colorFilter->GetVisualElement());
    UpdateColors();

    auto text = std::make_unique<StringFilter>(factory, lineConfig, "Text match");
    text->onChanged.Add([this] { UpdateTextFilters(); });
    factory.Add(text->GetVisualElement());
    filterTypes.push_back(std::move(text));

    auto zoom = factory.GetSubFoldout("Substring zoom");
    zoom->Add(factory.GetToggle("Enabled", false, [console, &lineConfig](bool value) {
        lineConfig.useMessageZoom = value;
        console->Refresh();
    }));
    auto zoomFrom = std::make_shared<FloatParam>("zoomFrom", static_cast<float>(lineConfig.zoomStart));
    auto zoomTo = std::make_shared<FloatParam>("zoomTo", static_cast<float>(lineConfig.zoomLength));
    auto start = factory.GetSlider("〖    Start", 0.0f, 160.0f, zoomFrom->Value());
    auto length = factory.GetSlider("       Len    〗", 20.0f, 300.0f, zoomTo->Value());
    lineConfig.zoomStart = static_cast<int>(std::trunc(zoomFrom->Value()));
    lineConfig.zoomLength = static_cast<int>(std::trunc(zoomTo->Value()));
    start->valueChanged.Add([console, &lineConfig, zoomFrom](const ChangeEvent<float>& c) {
        lineConfig.zoomStart = static_cast<int>(std::trunc(c.newValue));
        zoomFrom->SetValue(static_cast<float>(lineConfig.zoomStart));
        console->Refresh();
    });
    Slider* startSlider = start.get();
    Slider* lengthSlider = length.get();
    length->valueChanged.Add([console, &lineConfig, zoomTo, startSlider, lengthSlider](const ChangeEvent<float>& c) {
        if (c.newValue < startSlider->value() + 10) {
            lengthSlider->SetValue(startSlider->value() + 10);
            return;
        }
        lineConfig.zoomLength = static_cast<int>(std::trunc(c.newValue));
        zoomTo->SetValue(static_cast<float>(lineConfig.zoomLength));
        console->Refresh();
    });
    zoom->Add(start);
    zoom->Add(length);
    factory.Add(zoom);

    UpdateTextFilters();
    console->refreshRequested = true;
}

void ConsoleFoldout::UpdateTextFilters() {
    if (!_console) return;
    std::vector<std::string> strings;
    for (const auto& group : filterTypes) {
        std::vector<std::string> current = group->CurrentFilter();
        strings.insert(strings.end(), current.begin(), current.end());
    }
    _console->SetFrameVisible(!strings.empty());
    _console->SetFilters(strings, _console->lineConfig.invertFilter);
    _console->Refresh();
}

void ConsoleFoldout::UpdateColors() {
    if (!_console || !colorFilter) return;
    _console->lineConfig.enableColorFiltering = colorFilter->enabled && !colorFilter->CurrentFilter().empty();
    _console->Refresh();
}

} // namespace Vantrel::TesterGUI::Foldouts
