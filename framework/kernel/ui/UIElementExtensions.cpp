/*
 * Builds and styles document elements through the single-property setters of IToolkitElement. The
 * label builders share AddLabel and pass its null result on, while the box helpers apply one value
 * to each side or corner in turn.
 */
#include "framework/kernel/ui/UIElementExtensions.h"

namespace Vantrel::UI {

using Side = IToolkitElement::Side;
using Corner = IToolkitElement::Corner;

// Hands back the element it was given, so calls can be nested or continued.
IToolkitElement& UIElementExtensions::SetFontSize(IToolkitElement& label, float size) {
    label.SetFontSize(size);
    return label;
}

IToolkitElement& UIElementExtensions::SetOpacity(IToolkitElement& element, float opacity) {
    element.SetOpacity(opacity);
    return element;
}

IToolkitElement& UIElementExtensions::SetColor(IToolkitElement& label, const ::Engine::Color& color) {
    label.SetColor(color);
    return label;
}

// Takes and returns pointers, unlike the setters, because the content may be absent.
IToolkitElement* UIElementExtensions::AddLabel(IToolkitElement* content, std::string_view text) {
    return content != nullptr ? &content->AddLabel(text) : nullptr;
}

IToolkitElement* UIElementExtensions::AddLabelSmall(IToolkitElement* content, std::string_view text) {
    IToolkitElement* label = AddLabel(content, text);
    // Without content there is no label to style, and the null goes on to the caller.
    if (label == nullptr) return nullptr;
    label->SetFontSize(SmallLabelFontSize);
    label->SetOpacity(0.65f);
    label->SetPadding(Side::Left, HorizontalPadding);
    label->SetPadding(Side::Right, HorizontalPadding);
    return label;
}

IToolkitElement* UIElementExtensions::AddLabelHeader(IToolkitElement* content, std::string_view text) {
    IToolkitElement* label = AddLabel(content, text);
    if (label != nullptr) label->SetFontSize(HeaderLabelFontSize);
    return label;
}

// The gap is an empty element with a fixed height; the returned reference allows further styling.
IToolkitElement& UIElementExtensions::AddSpace(IToolkitElement& content, float height) {
    IToolkitElement& space = content.AddElement();
    space.SetHeight(height);
    return space;
}

void UIElementExtensions::MakeElementBubble(IToolkitElement& content) {
    content.SetBackgroundColor(::Engine::Color{0.35f, 0.35f, 0.35f, 0.35f});
    SetBorderRadius(content, BubbleRoundness);
    // Sets all four sides first, and the horizontal values below then override two of them. The
    // result is 5 at top and bottom and 4 at left and right; in the reverse order the 4 would be
    // lost.
    SetPadding(content, 5.0f);
    SetMargin(content, 5.0f);
    content.SetOverflowHidden(true);
    content.SetPadding(Side::Left, HorizontalPadding);
    content.SetPadding(Side::Right, HorizontalPadding);
}

// The interface takes one corner at a time, so a uniform radius needs four calls.
void UIElementExtensions::SetBorderRadius(IToolkitElement& element, float radius) {
    for (Corner corner : {Corner::TopLeft, Corner::TopRight, Corner::BottomRight, Corner::BottomLeft})
        element.SetBorderRadius(corner, radius);
}

void UIElementExtensions::SetPadding(IToolkitElement& element, float padding) {
    for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left})
        element.SetPadding(side, padding);
}

void UIElementExtensions::SetMargin(IToolkitElement& element, float margin) {
    for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left})
        element.SetMargin(side, margin);
}

// Sets the width alone and leaves the colour to SetBorderColor. It does the same as SetBorderWidth
// for a whole number: 2 becomes 2.0 on each side.
void UIElementExtensions::SetBorder(IToolkitElement& element, int width) {
    for (Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom})
        element.SetBorderWidth(side, static_cast<float>(width));
}

void UIElementExtensions::SetBorderWidth(IToolkitElement& element, float width) {
    for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left})
        element.SetBorderWidth(side, width);
}

// Changes no width, so a border also needs SetBorder or SetBorderWidth.
void UIElementExtensions::SetBorderColor(IToolkitElement& element, const ::Engine::Color& color) {
    for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left})
        element.SetBorderColor(side, color);
}

} // namespace Vantrel::UI
