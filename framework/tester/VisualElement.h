#pragma once

#include <memory>
#include <string_view>

namespace Vantrel::TesterGUI {

// An element of the tester overlay's document toolkit, as pages see it: a container of other elements.
class VisualElement {
public:
    virtual ~VisualElement() = default;
    // Removes every child.
    virtual void Clear() = 0;
    // Appends a child.
    virtual void Add(std::shared_ptr<VisualElement> child) = 0;
};

class Button : public VisualElement {};

class Label : public VisualElement {};

// A collapsible section with a title.
class Foldout : public VisualElement {
public:
    virtual void SetText(std::string_view title) = 0;
};

} // namespace Vantrel::TesterGUI
