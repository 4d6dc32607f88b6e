#pragma once

#include "framework/tester/VisualElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::TesterGUI {

// Builds the controls of a tester page, each with the same structure, style classes and small
// behaviours. "Get" operations build an element and return it without adding it anywhere; "Add"
// operations build the same element and append it to Content(). GetSubFactory also appends.
class IElementFactory {
public:
    // What a value box shows when it has no value.
    static constexpr std::string_view NoValueText = "no value";

    using Action = std::function<void()>;
    using BoolAction = std::function<void(bool)>;
    using FloatAction = std::function<void(float)>;
    using TextAction = std::function<void(const std::string&)>;
    using Value = std::optional<std::string_view>;

    virtual ~IElementFactory() = default;
    // A click shows "<label> clicked" on the status line, then runs the callback.
    virtual std::shared_ptr<Button> AddButton(std::string_view label, Action callback) = 0;
    virtual std::shared_ptr<Foldout> AddSubFoldout(std::string_view name) = 0;
    virtual std::shared_ptr<Label> AddLabel(std::string_view label) = 0;
    virtual std::shared_ptr<Slider> AddSlider(std::string_view label) = 0;
    virtual std::shared_ptr<VisualElement> AddCopiableValue(std::string_view label, Value value) = 0;
    virtual std::shared_ptr<VisualElement> AddValueLabel(std::string_view label, Value value, bool copyable) = 0;
    virtual std::shared_ptr<Foldout> AddConfirmation(std::string_view foldoutName, Action confirmed) = 0;
    virtual std::shared_ptr<Toggle> AddToggle(std::string_view label, BoolAction callback, bool defaultValue) = 0;
    virtual std::shared_ptr<Toggle> AddToggle(std::string_view label, bool defaultValue, BoolAction callback) = 0;
    virtual std::shared_ptr<DropdownField> AddDropdownField(std::string_view label, TextAction callback,
                                                            std::vector<std::string> choices) = 0;
    // A button whose click only runs the callback.
    virtual std::shared_ptr<Button> GetButton(std::string_view label, Action callback) = 0;
    // A slider from 0 to 1 at 0 with its value shown in a label inside it.
    virtual std::shared_ptr<Slider> GetSlider(std::string_view label) = 0;
    virtual std::shared_ptr<Slider> GetSlider(std::string_view label, float lowValue, float highValue,
                                              float currentValue) = 0;
    virtual std::shared_ptr<Slider> GetSlider(std::string_view label, float defaultValue, FloatAction callback) = 0;
    // A slider whose value is remembered under the key.
    virtual std::shared_ptr<Slider> GetSlider(std::string_view label, std::string_view prefKey, float defaultValue,
                                              FloatAction callback) = 0;
    virtual std::shared_ptr<Foldout> GetSubFoldout(std::string_view name) = 0;
    virtual std::shared_ptr<Label> GetLabel(std::string_view label) = 0;
    virtual std::shared_ptr<Toggle> GetToggle(std::string_view label, BoolAction callback, bool defaultValue) = 0;
    virtual std::shared_ptr<Toggle> GetToggle(std::string_view label, bool defaultValue, BoolAction callback) = 0;
    // A toggle whose value is remembered under the key.
    virtual std::shared_ptr<Toggle> GetToggle(std::string_view label, std::string_view prefKey, BoolAction callback,
                                              bool defaultValue) = 0;
    // The first choice selected; a change of selection calls the callback with the selected text.
    virtual std::shared_ptr<DropdownField> GetDropdownField(std::string_view label, TextAction callback,
                                                            std::vector<std::string> choices) = 0;
    // A closed section with an "On" and an "Off" button.
    virtual std::shared_ptr<Foldout> AddOnOffToggle(std::string_view foldoutName, bool defaultValue, Action onAction,
                                                    Action offAction) = 0;
    virtual std::shared_ptr<Label> AddValueLabel(std::string_view name) = 0;
    virtual std::shared_ptr<VisualElement> GetCopiableValue(std::string_view label, Value value) = 0;
    // A box with the name (dimmed) and the value below it ("no value" when none) and, when copyable and
    // there is a value, a "Copy" button after the name.
    virtual std::shared_ptr<VisualElement> GetValueLabel(std::string_view label, Value value, bool copyable) = 0;
    // A closed section with "Cancel" (closes it) and "Confirm" (runs the action, stays open).
    virtual std::shared_ptr<Foldout> GetConfirmation(std::string_view foldoutName, Action confirmed) = 0;
    // The container this factory fills.
    virtual std::shared_ptr<VisualElement> Content() const = 0;
    // Removes every child of Content().
    virtual void Clear() = 0;
    virtual void Add(std::shared_ptr<VisualElement> element) = 0;
    // Appends the message to the page and writes it to the engine console.
    virtual void LogResult(std::string_view message) = 0;
    virtual std::shared_ptr<IElementFactory> GetFactory(std::shared_ptr<VisualElement> element) = 0;
    // Appends a sub-foldout and returns a factory that fills it.
    virtual std::shared_ptr<IElementFactory> GetSubFactory(std::string_view name) = 0;
};

} // namespace Vantrel::TesterGUI
