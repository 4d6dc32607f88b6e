#pragma once
// Elements that show a text: the text element itself, the label, and the button (a text that raises
// `clicked` for each press and release over it while it is enabled).
#include "engine/ui/TextGenerator.h"
#include "engine/ui/documents/VisualElement.h"

#include <string>
#include <string_view>

namespace Engine::UIElements {

class TextElement : public VisualElement {
public:
    TextElement() = default;
    explicit TextElement(std::string text) : _text(std::move(text)) {}
    const std::string& text() const { return _text; }
    void SetText(std::string_view text);

    Vector2 MeasureContent(float availableWidth) override;
    void GenerateVisualContent(DrawBuilder& builder) override;

private:
    TextGenerationSettings Settings(float pixelsPerUnit, float width) const;
    std::string _text;
    TextGenerator _generator;
};

class Label : public TextElement {
public:
    Label() { AddToClassList("label"); }
    explicit Label(std::string text) : TextElement(std::move(text)) { AddToClassList("label"); }
};

class Button : public TextElement {
public:
    Button() { AddToClassList("button"); }
    explicit Button(std::string text) : TextElement(std::move(text)) { AddToClassList("button"); }
    // Raised for each press and release over the button while it is enabled.
    Event<> clicked;

    bool HandlePointerDown(const PointerEvent&) override { return true; }
    bool HandleClick(const PointerEvent&) override;
};

} // namespace Engine::UIElements
