#pragma once
// Fills a freshly shown overlay document: the header, the close button, the layout and DPI sliders
// (remembered), the console in the output area and one section per page in the page column, the last
// opened page open again. A page that fails to fill is logged and left out.
#include "framework/tester/VisualElement.h"

#include <memory>
#include <string_view>

namespace Engine::UIElements {
class UIDocument;
}

namespace Vantrel::TesterGUI {

class TesterGUIService;

class DocumentBinding {
public:
    static constexpr std::string_view layoutScaleKey = "TESTERGUI_LAYOUT";
    static constexpr std::string_view dpiKey = "TESTERGUI_DPI";
    static constexpr std::string_view openPageKey = "FoldoutPref";
    static constexpr float DefaultLayout = 34.0f;
    static constexpr float DefaultDPI = 160.0f;
    static constexpr float LayoutScaleMin = 20.0f, LayoutScaleMax = 80.0f;
    static constexpr float DPIScaleMin = 90.0f, DPIScaleMax = 300.0f;

    DocumentBinding(Engine::UIElements::UIDocument& document, TesterGUIService& service);

private:
    void ApplyLayout(float value);
    void PlacePages();

    Engine::UIElements::UIDocument& _document;
    TesterGUIService& _service;
    VisualElement* _output = nullptr;
    VisualElement* _tools = nullptr;
};

} // namespace Vantrel::TesterGUI
