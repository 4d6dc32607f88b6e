#pragma once
// The value controls of documents: toggle, slider, foldout, dropdown field and text field. Each has a
// value, raises valueChanged when the value changes through input or SetValue, and can be set without
// notification. Parts carry class names ("toggle__label", "slider__tracker"...) for style sheets.
#include "engine/ui/documents/TextElement.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UIElements {

// A checkbox with a label; a click flips it.
class Toggle : public VisualElement {
public:
    Toggle();
    explicit Toggle(std::string label);

    const std::string& label() const { return _label->text(); }
    void SetLabel(std::string_view text);
    const std::string& text() const { return label(); }
    bool value() const { return _value; }
    void SetValue(bool value);
    void SetValueWithoutNotify(bool value);
    Event<const ChangeEvent<bool>&> valueChanged;

    Label& labelElement() { return *_label; }
    VisualElement& checkmark() { return *_checkmark; }

    bool HandlePointerDown(const PointerEvent&) override { return true; }
    bool HandleClick(const PointerEvent&) override;

private:
    void ShowValue();
    std::shared_ptr<Label> _label;
    std::shared_ptr<VisualElement> _checkmark;
    bool _value = false;
};

enum class SliderDirection { Horizontal, Vertical };

// A horizontal float slider from lowValue to highValue; pressing or dragging on its track sets the
// value. Its label part shows the label text.
class Slider : public VisualElement {
public:
    Slider();
    Slider(std::string label, float lowValue = 0.0f, float highValue = 10.0f,
           SliderDirection direction = SliderDirection::Horizontal);

    const std::string& label() const { return _label->text(); }
    void SetLabel(std::string_view text);
    float lowValue() const { return _low; }
    void SetLowValue(float value);
    float highValue() const { return _high; }
    void SetHighValue(float value);
    float value() const { return _value; }
    // Kept between the two ends.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    SliderDirection direction() const { return _direction; }
    Event<const ChangeEvent<float>&> valueChanged;

    // The label part; null when the slider has no label text.
    Label* labelElement() { return _label->text().empty() ? nullptr : _label.get(); }
    VisualElement& tracker() { return *_tracker; }
    VisualElement& dragger() { return *_dragger; }

    bool HandlePointerDown(const PointerEvent& evt) override;
    bool HandlePointerMove(const PointerEvent& evt) override;
    bool HandlePointerUp(const PointerEvent&) override { return true; }

private:
    float Clamp(float v) const;
    void FromPointer(const PointerEvent& evt);
    void ShowValue();
    std::shared_ptr<Label> _label;
    std::shared_ptr<VisualElement> _track;
    std::shared_ptr<VisualElement> _tracker;
    std::shared_ptr<VisualElement> _dragger;
    float _low = 0.0f, _high = 10.0f, _value = 0.0f;
    SliderDirection _direction = SliderDirection::Horizontal;
};

// A collapsible section: a header toggle with the title (value = open) above a content part that holds
// the children and shows only while open.
class Foldout : public VisualElement {
public:
    Foldout();
    explicit Foldout(std::string title);

    const std::string& text() const { return _toggle->label(); }
    void SetText(std::string_view title) { _toggle->SetLabel(title); }
    bool value() const { return _value; }
    void SetValue(bool open);
    void SetValueWithoutNotify(bool open);
    Event<const ChangeEvent<bool>&> valueChanged;

    // The header: a toggle whose row can take an extra element (a button) after the title.
    Toggle& toggle() { return *_toggle; }
    VisualElement* contentContainer() override { return _content.get(); }

private:
    void ShowValue();
    std::shared_ptr<Toggle> _toggle;
    std::shared_ptr<VisualElement> _content;
    bool _value = true;
};

// A field with a label and a list of choices; a click opens the list above the panel's other
// elements, and choosing one selects it.
class DropdownField : public VisualElement {
public:
    DropdownField();
    DropdownField(std::string label, std::vector<std::string> choices, int defaultIndex = 0);

    const std::string& label() const { return _label->text(); }
    const std::vector<std::string>& choices() const { return _choices; }
    void SetChoices(std::vector<std::string> choices);
    int index() const { return _index; }
    void SetIndex(int index);
    // The selected choice; empty when none is.
    const std::string& value() const;
    void SetValue(std::string_view value);
    void SetValueWithoutNotify(std::string_view value);
    Event<const ChangeEvent<std::string>&> valueChanged;

    bool isMenuOpen() const { return _menu != nullptr; }
    void OpenMenu();
    void CloseMenu();
    // The open list's choice buttons (for input and tests); empty while closed.
    std::vector<Button*> menuItems() const;

    bool HandlePointerDown(const PointerEvent&) override { return true; }
    bool HandleClick(const PointerEvent&) override;

protected:
    void OnPanelChanged(Panel* panel) override;

private:
    void Select(int index, bool notify);
    std::shared_ptr<Label> _label;
    std::shared_ptr<Label> _input;
    std::vector<std::string> _choices;
    int _index = -1;
    std::shared_ptr<VisualElement> _menu;
};

// A one-line text entry with a label. A press gives it the focus; while focused it takes the typed
// characters of the engine's key events (Backspace deletes, Return ends the entry) and shows the input
// method's composition at its end. Every edit raises valueChanged.
class TextField : public VisualElement {
public:
    TextField();
    explicit TextField(std::string label);

    const std::string& label() const { return _label->text(); }
    const std::string& value() const { return _value; }
    void SetValue(std::string_view value);
    void SetValueWithoutNotify(std::string_view value);
    Event<const ChangeEvent<std::string>&> valueChanged;
    bool focused() const { return _focused; }

    bool HandlePointerDown(const PointerEvent&) override { return true; }
    bool focusable() const override { return true; }
    void OnFocusChanged(bool focused) override;
    void HandleFocusedUpdate() override;

private:
    void Show();
    std::shared_ptr<Label> _label;
    std::shared_ptr<Label> _input;
    std::string _value;
    std::string _shownComposition;
    bool _focused = false;
};

} // namespace Engine::UIElements
