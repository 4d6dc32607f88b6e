#pragma once
// The factory tester pages build their controls with: every control gets the overlay's structure and
// style classes, button clicks report on the status line, values can be copied, two-step
// confirmations, and toggles and sliders remembered in the preference store. An action of a control
// that fails (throws) is caught here: it is logged as an error and shown on the status line, and the
// control keeps working.
#include "framework/tester/IElementFactory.h"
#include "framework/tester/ITesterGUIFoldout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::TesterGUI {
class ITesterGUIService;
}

namespace Vantrel::TesterGUI::Foldouts {

class ElementFactory : public IElementFactory {
public:
    // Over a new empty element.
    ElementFactory();
    // The same, with the name written in front of LogResult lines.
    explicit ElementFactory(std::string_view name);
    // Over the given element (no name, no log target).
    explicit ElementFactory(std::shared_ptr<VisualElement> element);

    std::shared_ptr<Button> AddButton(std::string_view label, Action callback) override;
    std::shared_ptr<Foldout> AddSubFoldout(std::string_view name) override;
    std::shared_ptr<Label> AddLabel(std::string_view label) override;
    std::shared_ptr<Slider> AddSlider(std::string_view label) override;
    std::shared_ptr<VisualElement> AddCopiableValue(std::string_view label, Value value) override;
    std::shared_ptr<VisualElement> AddValueLabel(std::string_view label, Value value, bool copyable) override;
    std::shared_ptr<Foldout> AddConfirmation(std::string_view foldoutName, Action confirmed) override;
    std::shared_ptr<Toggle> AddToggle(std::string_view label, BoolAction callback, bool defaultValue) override;
    std::shared_ptr<Toggle> AddToggle(std::string_view label, bool defaultValue, BoolAction callback) override;
    std::shared_ptr<DropdownField> AddDropdownField(std::string_view label, TextAction callback,
                                                    std::vector<std::string> choices) override;
    std::shared_ptr<Button> GetButton(std::string_view label, Action callback) override;
    std::shared_ptr<Slider> GetSlider(std::string_view label) override;
    std::shared_ptr<Slider> GetSlider(std::string_view label, float lowValue, float highValue,
                                      float currentValue) override;
    std::shared_ptr<Slider> GetSlider(std::string_view label, float defaultValue, FloatAction callback) override;
    std::shared_ptr<Slider> GetSlider(std::string_view label, std::string_view prefKey, float defaultValue,
                                      FloatAction callback) override;
    std::shared_ptr<Foldout> GetSubFoldout(std::string_view name) override;
    std::shared_ptr<Label> GetLabel(std::string_view label) override;
    std::shared_ptr<Toggle> GetToggle(std::string_view label, BoolAction callback, bool defaultValue) override;
    std::shared_ptr<Toggle> GetToggle(std::string_view label, bool defaultValue, BoolAction callback) override;
    std::shared_ptr<Toggle> GetToggle(std::string_view label, std::string_view prefKey, BoolAction callback,
                                      bool defaultValue) override;
    std::shared_ptr<DropdownField> GetDropdownField(std::string_view label, TextAction callback,
                                                    std::vector<std::string> choices) override;
    std::shared_ptr<Foldout> AddOnOffToggle(std::string_view foldoutName, bool defaultValue, Action onAction,
                                            Action offAction) override;
    std::shared_ptr<Label> AddValueLabel(std::string_view name) override;
    std::shared_ptr<VisualElement> GetCopiableValue(std::string_view label, Value value) override;
    std::shared_ptr<VisualElement> GetValueLabel(std::string_view label, Value value, bool copyable) override;
    std::shared_ptr<Foldout> GetConfirmation(std::string_view foldoutName, Action confirmed) override;
    std::shared_ptr<VisualElement> Content() const override { return _content; }
    void Clear() override;
    void Add(std::shared_ptr<VisualElement> element) override;
    void LogResult(std::string_view message) override;
    std::shared_ptr<IElementFactory> GetFactory(std::shared_ptr<VisualElement> element) override;
    std::shared_ptr<IElementFactory> GetSubFactory(std::string_view name) override;

    void SetContent(std::shared_ptr<VisualElement> content) { _content = std::move(content); }
    // A label with the text and the class "valueDescription".
    std::shared_ptr<Label> GetValueLabel(std::string_view name);
    // GetSubFactory, then its section appended again (it stays one, last child).
    std::shared_ptr<IElementFactory> AddSubFactory(std::string_view name);
    // A page section: a closed foldout titled with `label`, class "foldout-toolbar"; it also receives
    // LogResult lines.
    std::shared_ptr<Foldout> GetToolFoldout();

    // The overlay service; null while there is none.
    static ITesterGUIService* Service();
    // Runs a control's action; a failure is logged and shown on the status line.
    static void RunGuarded(std::string_view control, const std::function<void()>& action);
    // The shortest text that reads back as the same float ("0.1", "0.33333334").
    static std::string FloatText(float value);

    std::string label;
    std::shared_ptr<VisualElement> logTarget;

protected:
    // Adds a made element to the content and hands it back.
    template <class T> std::shared_ptr<T> Added(std::shared_ptr<T> element) {
        Add(element);
        return element;
    }

    std::shared_ptr<VisualElement> _content;
};

// The factory of one page: its Content is the page's section, titled with the page's name.
class FoldoutFactory final : public ElementFactory {
public:
    explicit FoldoutFactory(const ITesterGUIFoldout& page);
    // Content as a foldout.
    std::shared_ptr<Foldout> foldout() const { return std::dynamic_pointer_cast<Foldout>(_content); }
};

} // namespace Vantrel::TesterGUI::Foldouts
