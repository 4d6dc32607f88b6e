/*
 * Holds compile-time constants in two groups: style classes with colours, and element names used
 * for lookups in the layout. The strings are one half of a match whose other half is in the style
 * sheet or the layout, so a changed spelling or letter case has to change on both sides; the
 * compiler can't notice a mismatch.
 */
#pragma once
// The style classes of the tester overlay's sheet that the factory and the console put on their
// elements, the console's colours, and the names of the elements its layout template must hold.
#include "engine/math/Color.h"

#include <string_view>

namespace Vantrel::TesterGUI::Styles {

struct UIStyles {
    static constexpr std::string_view confirmButton = "confirm-button";
    static constexpr std::string_view cancelButton = "cancel-button";
    static constexpr std::string_view onClass = "on";
    static constexpr std::string_view offClass = "off";
    static constexpr std::string_view outputPanel = "output-panel";
    static constexpr std::string_view valueDescriptionClass = "valueDescription";
    static constexpr std::string_view valueCopyClass = "valueCopy";
    static constexpr std::string_view toggleClass = "toggleNested";
    static constexpr std::string_view dropdownFieldClass = "dropdownField";
    static constexpr std::string_view sliderClass = "sliderValue";
    static constexpr std::string_view sliderLabelClass = "sliderLabel";
    static constexpr std::string_view sliderValueClass = "sliderValueLabel";
    static constexpr std::string_view valueBoxClass = "valueBox";
    static constexpr std::string_view dimText = "dimText";
    static constexpr std::string_view toolbarFoldout = "foldout-toolbar";
    static constexpr std::string_view subFoldout = "sub-foldout";
    // StatusDisplayer puts this class on the label it makes itself; a label already found in the
    // status bar keeps the classes it has.
    static constexpr std::string_view statusText = "warning";

    static constexpr Engine::Color warningColor{1.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color errorColor{1.0f, 0.2f, 0.4f, 1.0f};
    // Equal to errorColor at present but a separate constant, so changing one leaves the other as
    // it is.
    static constexpr Engine::Color exceptionColor{1.0f, 0.2f, 0.4f, 1.0f};
    static constexpr Engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Alpha is lowered along with the channels, so dimmed text also lets the background through.
    static constexpr Engine::Color dimColor{0.7f, 0.7f, 0.7f, 0.7f};
};

// Names identify single elements, while the classes above select styling: "OutputPanel" here and
// "output-panel" there are not interchangeable. StatusDisplayer looks up StatusBar by name, and
// when the lookup finds nothing its messages are dropped.
struct UIObjectNames {
    static constexpr std::string_view StatusBar = "statusBar";
    static constexpr std::string_view ConsolePosSliderName = "ConsolePosSlider";
    static constexpr std::string_view ScreenScaleSliderName = "ScreenScaleSlider";
    static constexpr std::string_view ToolbarPanelName = "ToolbarPanel";
    static constexpr std::string_view CloseButtonName = "CloseButton";
    static constexpr std::string_view OutputPanelName = "OutputPanel";
    static constexpr std::string_view AppHeaderLabel = "appHeader";
};

} // namespace Vantrel::TesterGUI::Styles
