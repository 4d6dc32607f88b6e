#pragma once

#include "engine/math/Color.h"
#include "framework/kernel/ui/IToolkitElement.h"

#include <string_view>

namespace Vantrel::UI {

// Style helpers for the tester pages' document elements. The setters return the element for chaining.
class UIElementExtensions {
public:
    static constexpr float BubbleRoundness = 5.0f;
    static constexpr float HorizontalPadding = 4.0f;
    static constexpr float HeaderLabelFontSize = 16.0f;
    static constexpr float SmallLabelFontSize = 10.0f;

    static IToolkitElement& SetFontSize(IToolkitElement& label, float size);
    static IToolkitElement& SetOpacity(IToolkitElement& element, float opacity);
    static IToolkitElement& SetColor(IToolkitElement& label, const ::Engine::Color& color);
    // A label with the text added to content; null without content, where it would have no document.
    static IToolkitElement* AddLabel(IToolkitElement* content, std::string_view text);
    // A label at the small size, faded to 0.65, with the horizontal padding.
    static IToolkitElement* AddLabelSmall(IToolkitElement* content, std::string_view text);
    static IToolkitElement* AddLabelHeader(IToolkitElement* content, std::string_view text);
    static IToolkitElement& AddSpace(IToolkitElement& content, float height);
    // A rounded, translucent grey box with padding and margin around its content.
    static void MakeElementBubble(IToolkitElement& content);
    static void SetBorderRadius(IToolkitElement& element, float radius);
    static void SetPadding(IToolkitElement& element, float padding);
    static void SetMargin(IToolkitElement& element, float margin);
    static void SetBorder(IToolkitElement& element, int width);
    static void SetBorderWidth(IToolkitElement& element, float width);
    static void SetBorderColor(IToolkitElement& element, const ::Engine::Color& color);
};

} // namespace Vantrel::UI
