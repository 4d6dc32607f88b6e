#pragma once

#include "engine/math/Color.h"

#include <string_view>

namespace Vantrel::UI {

// The least the style helpers need of an element of the retained-mode document toolkit (the tester
// pages' documents): its style properties and new children.
class IToolkitElement {
public:
    enum class Side { Top, Right, Bottom, Left };
    enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

    virtual ~IToolkitElement() = default;

    virtual void SetFontSize(float size) = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual void SetColor(const ::Engine::Color& color) = 0;
    virtual void SetBackgroundColor(const ::Engine::Color& color) = 0;
    virtual void SetBorderRadius(Corner corner, float radius) = 0;
    virtual void SetPadding(Side side, float value) = 0;
    virtual void SetMargin(Side side, float value) = 0;
    virtual void SetBorderWidth(Side side, float value) = 0;
    virtual void SetBorderColor(Side side, const ::Engine::Color& color) = 0;
    virtual void SetHeight(float height) = 0;
    virtual void SetOverflowHidden(bool hidden) = 0;

    // A new label with the text, added as the last child.
    virtual IToolkitElement& AddLabel(std::string_view text) = 0;
    // A new empty element, added as the last child.
    virtual IToolkitElement& AddElement() = 0;
};

} // namespace Vantrel::UI
