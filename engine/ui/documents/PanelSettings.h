#pragma once
// How a document's panel sits on the screen: its sorting order among panels (higher draws above and
// takes pointers first), the scale mode and the reference DPI that the screen's DPI is measured against
// (a 320 DPI screen shows a 160 DPI panel at twice its size), and an optional theme style sheet that
// applies to the whole panel. A packaged resource (JSON); copies can be made and renamed.
#include <memory>
#include <string>
#include <string_view>

namespace Engine::UIElements {

enum class PanelScaleMode { ConstantPixelSize = 0, ConstantPhysicalSize = 1 };

class PanelSettings {
public:
    std::string name = "PanelSettings";
    float sortingOrder = 0.0f;
    PanelScaleMode scaleMode = PanelScaleMode::ConstantPhysicalSize;
    // Constant pixel size: screen pixels per panel unit.
    float scale = 1.0f;
    float referenceDpi = 96.0f;
    // The DPI used when the screen reports none.
    float fallbackDpi = 96.0f;
    // A style sheet resource path applied to every element of the panel; empty for none.
    std::string themeStyleSheet;

    // Screen pixels per panel unit on a screen of `screenDpi`.
    float ScaleFor(float screenDpi) const;

    // The packaged settings at `path` ("UI/Documents/DefaultPanelSettings"); members the file leaves out
    // keep their defaults. Null, with a warning, when missing or unreadable.
    static std::shared_ptr<PanelSettings> Load(std::string_view path);
    // A copy under another name (the source stays as it is).
    std::shared_ptr<PanelSettings> CloneAs(std::string newName) const;
};

} // namespace Engine::UIElements
