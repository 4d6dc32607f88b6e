#pragma once

#include "framework/tester/VisualElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Vantrel::TesterGUI {

// Builds the elements of a tester page. "Add" operations append what they build to the page's content
// in the order of the calls; "Get" operations build an element without adding it anywhere.
class IElementFactory {
public:
    // What a value row shows when it has no value.
    static constexpr std::string_view NoValueText = "no value";

    virtual ~IElementFactory() = default;
    // A button that runs `action` when pressed.
    virtual std::shared_ptr<Button> AddButton(std::string_view label, std::function<void()> action) = 0;
    // A collapsed sub-page titled `name`.
    virtual std::shared_ptr<Foldout> AddSubFoldout(std::string_view name) = 0;
    // A row with the label and the value, with a way to copy the value.
    virtual void AddCopiableValue(std::string_view label, std::string_view value) = 0;
    virtual void AddLabel(std::string_view label) = 0;
    virtual std::shared_ptr<Button> GetButton(std::string_view label, std::function<void()> action) = 0;
    virtual std::shared_ptr<Foldout> GetSubFoldout(std::string_view name) = 0;
    virtual std::shared_ptr<Label> GetLabel(std::string_view text) = 0;
    // A row with a dimmed label and the value (NoValueText when there is none) and, when `copyable`, a
    // button that copies the value.
    virtual std::shared_ptr<VisualElement> GetValueLabel(std::string_view label, std::optional<std::string_view> value,
                                                         bool copyable) = 0;
    // Appends an element to the page's content.
    virtual void Add(std::shared_ptr<VisualElement> element) = 0;
};

} // namespace Vantrel::TesterGUI
