/*
 * Binds one shown document to the overlay service, all from the constructor: it looks up the named
 * elements, wires the close button and the sliders, then places the console and the pages.
 * Elements that the layout lacks are skipped, so a partial layout still binds. Slider values and
 * the last opened page live in preference parameters, which the change handlers keep alive and
 * write to. The handlers capture what they need and not the binding itself, so they do not depend
 * on its lifetime.
 */
#include "framework/tester/DocumentBinding.h"

#include "engine/core/Application.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/documents/PanelSettings.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/kernel/logger/Log.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/foldouts/ConsoleFoldout.h"
#include "framework/tester/foldouts/ElementFactory.h"
#include "framework/tester/styles/UIStyles.h"

namespace Vantrel::TesterGUI {

using Configuration::FloatParam;
using Configuration::StringParam;
using Engine::UIElements::ChangeEvent;
using Engine::UIElements::Length;
using Engine::UIElements::StyleProperty;
using Styles::UIObjectNames;

DocumentBinding::DocumentBinding(Engine::UIElements::UIDocument& document, TesterGUIService& service)
    : _document(document), _service(service) {
    VisualElement* root = document.rootVisualElement();
    // Without a root both panel pointers stay null and nothing is bound.
    if (!root) return;
    _output = root->Q(UIObjectNames::OutputPanelName);
    if (auto* header = root->Q<Label>(UIObjectNames::AppHeaderLabel))
        header->SetText(Engine::Format("[{0}  {1}]  {2}", Engine::Application::productName(),
                                       Engine::Application::identifier(), Engine::Application::version()));
    _tools = root->Q(UIObjectNames::ToolbarPanelName);

    if (auto* close = root->Q<Button>(UIObjectNames::CloseButtonName)) {
        TesterGUIService* owner = &service;
        close->clicked.Add([owner] { owner->Hide(); });
    }

    if (auto* layout = root->Q<Slider>(UIObjectNames::ConsolePosSliderName)) {
        auto remembered = std::make_shared<FloatParam>(layoutScaleKey, DefaultLayout);
        layout->SetHighValue(LayoutScaleMax);
        layout->SetLowValue(LayoutScaleMin);
        layout->valueChanged.Add([this_output = _output, this_tools = _tools, remembered](const ChangeEvent<float>& c) {
            remembered->SetValue(c.newValue);
            const float x = c.newValue;
            // The two widths add up to 100 percent: a value of 34 gives the tools 34 and the
            // output 66.
            if (this_output) this_output->style().SetLength(StyleProperty::Width, Length::Percent(100.0f - x));
            if (this_tools) this_tools->style().SetLength(StyleProperty::Width, Length::Percent(x));
            ITesterGUIService::DisplayStatus(Engine::Format("Layout split {0}", x));
        });
        // Set after the handler is added, so a change event from it applies the remembered value;
        // ApplyLayout sets the widths even when no event is raised.
        layout->SetValue(remembered->Value());
        ApplyLayout(remembered->Value());
    }

    if (auto* dpi = root->Q<Slider>(UIObjectNames::ScreenScaleSliderName)) {
        dpi->SetLowValue(DPIScaleMin);
        dpi->SetHighValue(DPIScaleMax);
        auto remembered = std::make_shared<FloatParam>(dpiKey, DefaultDPI);
        Engine::UIElements::UIDocument* doc = &document;
        dpi->valueChanged.Add([doc, remembered](const ChangeEvent<float>& c) {
            remembered->SetValue(c.newValue);
            if (const auto& settings = doc->panelSettings()) settings->referenceDpi = c.newValue;
            ITesterGUIService::DisplayStatus(Engine::Format("Setting dpi: {0}", c.newValue));
        });
        dpi->SetValue(remembered->Value());
    }

    PlacePages();

    if (_tools)
        if (auto* scroll = _tools->Q<Engine::UIElements::ScrollView>())
            scroll->horizontalScroller().SetDisplay(Engine::UIElements::DisplayStyle::None);
}

void DocumentBinding::ApplyLayout(float x) {
    if (_output) _output->style().SetLength(StyleProperty::Width, Length::Percent(100.0f - x));
    if (_tools) _tools->style().SetLength(StyleProperty::Width, Length::Percent(x));
}

void DocumentBinding::PlacePages() {
    // Without the tools panel nothing is placed, the console included.
    if (!_tools) return;
    Output::OutputPanel* console = _service.console();
    if (_output && console) {
        // Q also finds nested elements, so the scroll view is removed only when it is a direct
        // child of the output panel.
        if (auto* placeholder = _output->Q<Engine::UIElements::ScrollView>())
            if (placeholder->parent() == _output) _output->Remove(placeholder);
        _output->Add(console->GetVisualElement());
        console->SetConsoleContainer(_output->shared_from_this());
        console->SetIsVisible(_service.ConfigNode().console.showConsole);
    } else if (!_output) {
        Log::InfoFormat("[{0}] No output element found.", "TesterGUIService");
    }

    // The page column holds the pages (inside its scroll view when it has one).
    VisualElement* column = _tools;
    if (auto* scroll = _tools->Q<Engine::UIElements::ScrollView>()) column = scroll;
    column->Clear();
    auto openPage = std::make_shared<StringParam>(openPageKey, "");
    for (const std::unique_ptr<ITesterGUIFoldout>& page : _service.toolFoldouts()) {
        if (!page) continue;
        auto factory = std::make_shared<Foldouts::FoldoutFactory>(*page);
        // The local pointer ends with this pass of the loop, so the factory is also handed to the
        // service.
        _service.KeepFactory(factory);
        std::shared_ptr<Foldout> section = factory->foldout();
        const std::string name = page->Name();
        // Opened before the handler is added and without a notification, so restoring the page
        // writes nothing back.
        if (name == openPage->Value()) section->SetValueWithoutNotify(true);
        section->valueChanged.Add([openPage, name](const ChangeEvent<bool>& c) {
            // Closing a section records nothing: after opening A, then B, then closing B, it is
            // still B that opens next time.
            if (c.newValue) openPage->SetValue(name);
        });
        if (console && dynamic_cast<Foldouts::ConsoleFoldout*>(page.get())) console->consoleFoldout = section;
        try {
            page->FillContent(*factory);
        } catch (const std::exception& failure) {
            Log::ErrorFormat("[TesterGUI] Exception while getting foldout content for {0}: {1}", name,
                             std::string(failure.what()));
            continue;
        }
        // The section joins the column only after a successful fill, so a page that threw halfway
        // shows no partial content; one that added nothing is left out as well.
        if (section->childCount() == 0) continue;
        column->Add(section);
    }
}

} // namespace Vantrel::TesterGUI
