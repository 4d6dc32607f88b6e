/*
 * Implements the document UI's toggle, slider, foldout, dropdown and text field, each assembled
 * from child elements styled by class. They share one pattern: SetValue compares, stores through
 * the silent path and then raises valueChanged, while the WithoutNotify calls only store and
 * refresh the visuals. Input handlers go through the notifying path, so user changes and code
 * changes reach listeners alike.
 */
#include "engine/ui/documents/Controls.h"

#include "engine/core/Utf16.h"
#include "engine/ui/InputMethod.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/documents/Panel.h"

#include <algorithm>

namespace Engine::UIElements {

// --- Toggle ---

Toggle::Toggle() : Toggle(std::string()) {}

// The mark and the label ignore picking, which leaves the toggle itself as the target of a click.
Toggle::Toggle(std::string label)
    : _label(std::make_shared<Label>(std::move(label))), _checkmark(std::make_shared<VisualElement>()) {
    AddToClassList("toggle");
    _checkmark->AddToClassList("toggle__checkmark");
    _checkmark->SetPickingMode(PickingMode::Ignore);
    _label->AddToClassList("toggle__label");
    _label->SetPickingMode(PickingMode::Ignore);
    HierarchyAdd(_checkmark);
    HierarchyAdd(_label);
    ShowValue();
}

void Toggle::SetLabel(std::string_view text) {
    _label->SetText(text);
}

// Setting the present value raises nothing, so two controls that mirror each other through
// valueChanged settle instead of looping.
void Toggle::SetValue(bool value) {
    if (_value == value) return;
    const bool previous = _value;
    SetValueWithoutNotify(value);
    valueChanged.Invoke(ChangeEvent<bool>{previous, value});
}

void Toggle::SetValueWithoutNotify(bool value) {
    _value = value;
    ShowValue();
}

void Toggle::ShowValue() {
    _checkmark->EnableInClassList("toggle__checkmark--checked", _value);
}

bool Toggle::HandleClick(const PointerEvent&) {
    SetValue(!_value);
    return true;
}

// --- Slider ---

Slider::Slider() : Slider(std::string()) {}

Slider::Slider(std::string label, float lowValue, float highValue, SliderDirection direction)
    : _label(std::make_shared<Label>(std::move(label))), _track(std::make_shared<VisualElement>("dragContainer")),
      _tracker(std::make_shared<VisualElement>("tracker")), _dragger(std::make_shared<VisualElement>("dragger")),
      _low(lowValue), _high(highValue), _direction(direction) {
    AddToClassList("slider");
    _label->AddToClassList("slider__label");
    _label->SetPickingMode(PickingMode::Ignore);
    _track->AddToClassList("slider__track");
    _tracker->AddToClassList("slider__tracker");
    _tracker->SetPickingMode(PickingMode::Ignore);
    _dragger->AddToClassList("slider__dragger");
    _dragger->SetPickingMode(PickingMode::Ignore);
    // An empty label is taken out of the layout so that it uses no space; SetLabel brings it back
    // once there is text.
    if (_label->text().empty()) _label->style().SetDisplay(DisplayStyle::None);
    HierarchyAdd(_label);
    _track->HierarchyAdd(_tracker);
    _track->HierarchyAdd(_dragger);
    HierarchyAdd(_track);
    // The starting value may lie outside the range given, so it is clamped before it is first
    // shown.
    _value = Clamp(_value);
    ShowValue();
}

void Slider::SetLabel(std::string_view text) {
    _label->SetText(text);
    _label->style().SetDisplay(text.empty() ? DisplayStyle::None : DisplayStyle::Flex);
}

// The bounds are ordered first because std::clamp requires low <= high, and a slider may run
// backwards with _low above _high.
float Slider::Clamp(float v) const {
    const float lo = std::min(_low, _high), hi = std::max(_low, _high);
    return std::clamp(v, lo, hi);
}

// Moving a bound can move the value without an event: a value of 2 becomes 5 when the low end is
// set to 5 and the high end is 10.
void Slider::SetLowValue(float value) {
    _low = value;
    SetValueWithoutNotify(_value);
}

void Slider::SetHighValue(float value) {
    _high = value;
    SetValueWithoutNotify(_value);
}

void Slider::SetValue(float value) {
    // Clamped before comparing, so dragging on past an end raises no further events.
    const float clamped = Clamp(value);
    if (clamped == _value) return;
    const float previous = _value;
    SetValueWithoutNotify(clamped);
    valueChanged.Invoke(ChangeEvent<float>{previous, clamped});
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamp(value);
    ShowValue();
}

// Turns the value into a fraction of the range. It also works backwards: low 10, high 0 and value
// 2.5 give -7.5 / -10 = 0.75. An empty range shows the dragger at the start.
void Slider::ShowValue() {
    const float range = _high - _low;
    const float f = range != 0.0f ? std::clamp((_value - _low) / range, 0.0f, 1.0f) : 0.0f;
    _dragger->style().SetLength(StyleProperty::Left, Length::Percent(f * 100.0f));
    // The margin pulls the dragger back as it advances: 4 px at the middle and 8 px at the end,
    // where a dragger 8 px wide finishes flush with the track.
    _dragger->style().SetLength(StyleProperty::MarginLeft, Length::Px(-f * 8.0f));
}

void Slider::FromPointer(const PointerEvent& evt) {
    const Rect& track = _track->worldBound();
    // A track that has no width yet, such as before layout, cannot place the pointer and would
    // divide by zero.
    if (track.width <= 0.0f) return;
    const float f = std::clamp((evt.position.x - track.x) / track.width, 0.0f, 1.0f);
    // A press a quarter of the way along a 0 to 10 slider gives 2.5.
    SetValue(_low + f * (_high - _low));
}

bool Slider::HandlePointerDown(const PointerEvent& evt) {
    FromPointer(evt);
    return true;
}

bool Slider::HandlePointerMove(const PointerEvent& evt) {
    FromPointer(evt);
    return true;
}

// --- Foldout ---

Foldout::Foldout() : Foldout(std::string()) {}

Foldout::Foldout(std::string title)
    : _toggle(std::make_shared<Toggle>(std::move(title))), _content(std::make_shared<VisualElement>("contentContainer")) {
    AddToClassList("foldout");
    _toggle->AddToClassList("foldout__toggle");
    _content->AddToClassList("foldout__content");
    HierarchyAdd(_toggle);
    HierarchyAdd(_content);
    _toggle->SetValueWithoutNotify(_value);
    // A click flips the inner toggle, whose event brings the foldout's own value along and raises
    // the foldout's event. In the other direction SetValueWithoutNotify updates the toggle
    // silently, so nothing echoes back.
    _toggle->valueChanged.Add([this](const ChangeEvent<bool>& e) { SetValue(e.newValue); });
    ShowValue();
}

void Foldout::SetValue(bool open) {
    if (_value == open) return;
    const bool previous = _value;
    SetValueWithoutNotify(open);
    valueChanged.Invoke(ChangeEvent<bool>{previous, open});
}

void Foldout::SetValueWithoutNotify(bool open) {
    _value = open;
    _toggle->SetValueWithoutNotify(open);
    ShowValue();
}

void Foldout::ShowValue() {
    // Closing only hides the content; its elements stay in the hierarchy with their state.
    _content->style().SetDisplay(_value ? DisplayStyle::Flex : DisplayStyle::None);
}

// --- DropdownField ---

DropdownField::DropdownField() : DropdownField(std::string(), {}, -1) {}

DropdownField::DropdownField(std::string label, std::vector<std::string> choices, int defaultIndex)
    : _label(std::make_shared<Label>(std::move(label))), _input(std::make_shared<Label>()), _choices(std::move(choices)) {
    AddToClassList("dropdown");
    _label->AddToClassList("dropdown__label");
    _label->SetPickingMode(PickingMode::Ignore);
    _input->AddToClassList("dropdown__input");
    _input->SetPickingMode(PickingMode::Ignore);
    if (_label->text().empty()) _label->style().SetDisplay(DisplayStyle::None);
    HierarchyAdd(_label);
    HierarchyAdd(_input);
    Select(defaultIndex, false);
}

// The selection is kept by index, not by text, and no event is raised even if the text at that
// index differs. With index 3 and only two new choices, the selection is cleared.
void DropdownField::SetChoices(std::vector<std::string> choices) {
    _choices = std::move(choices);
    if (_index >= static_cast<int>(_choices.size())) Select(-1, false);
    else Select(_index, false);
}

const std::string& DropdownField::value() const {
    // A static empty string lets the function return a reference even when nothing is selected.
    static const std::string none;
    return _index >= 0 && _index < static_cast<int>(_choices.size()) ? _choices[static_cast<size_t>(_index)] : none;
}

void DropdownField::SetIndex(int index) {
    Select(index, true);
}

// Text that is not among the choices is ignored, and of duplicates the first one is selected.
void DropdownField::SetValue(std::string_view value) {
    auto it = std::find(_choices.begin(), _choices.end(), value);
    if (it != _choices.end()) Select(static_cast<int>(it - _choices.begin()), true);
}

void DropdownField::SetValueWithoutNotify(std::string_view value) {
    auto it = std::find(_choices.begin(), _choices.end(), value);
    if (it != _choices.end()) Select(static_cast<int>(it - _choices.begin()), false);
}

// All selection changes end here. Index -1 clears the selection and other indices outside the list
// change nothing.
void DropdownField::Select(int index, bool notify) {
    if (index < -1 || index >= static_cast<int>(_choices.size())) return;
    // A copy is needed because value() follows _index, which changes next. After SetChoices the
    // old index may lie past the new list; value() then yields the empty string.
    const std::string previous = value();
    _index = index;
    _input->SetText(value());
    // The texts are compared, not the indices: moving between two equal choices updates the index
    // but raises no event.
    if (notify && previous != value()) valueChanged.Invoke(ChangeEvent<std::string>{previous, value()});
}

bool DropdownField::HandleClick(const PointerEvent&) {
    if (isMenuOpen()) CloseMenu();
    else OpenMenu();
    return true;
}

// Builds the menu anew on each opening, under the panel's root rather than under this field. The
// backdrop must stay the first child and the list the second, since menuItems looks for the list
// at index 1.
void DropdownField::OpenMenu() {
    Panel* p = panel();
    if (!p || _menu) return;
    // A backdrop over the whole panel closes the list when pressed outside it.
    _menu = std::make_shared<VisualElement>("dropdownBackdrop");
    _menu->AddToClassList("dropdown__backdrop");
    _menu->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Left, Length::Px(0))
        .SetLength(StyleProperty::Right, Length::Px(0))
        .SetLength(StyleProperty::Top, Length::Px(0))
        .SetLength(StyleProperty::Bottom, Length::Px(0));
    auto backdrop = std::make_shared<Button>();
    // Drops the class so that button styling does not apply to the full-size backdrop.
    backdrop->RemoveFromClassList("button");
    backdrop->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Left, Length::Px(0))
        .SetLength(StyleProperty::Right, Length::Px(0))
        .SetLength(StyleProperty::Top, Length::Px(0))
        .SetLength(StyleProperty::Bottom, Length::Px(0));
    backdrop->clicked.Add([this] { CloseMenu(); });
    _menu->HierarchyAdd(backdrop);
    auto list = std::make_shared<VisualElement>("dropdownMenu");
    list->AddToClassList("dropdown__menu");
    const Rect& at = _input->worldBound();
    // The list hangs from the input's lower edge: an input at x 20, y 100 and 30 high puts it at
    // 20, 130. It is as wide as the input, but at least 40 px.
    list->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Left, Length::Px(at.x))
        .SetLength(StyleProperty::Top, Length::Px(at.yMax()))
        .SetLength(StyleProperty::Width, Length::Px(std::max(at.width, 40.0f)));
    for (size_t i = 0; i < _choices.size(); ++i) {
        auto item = std::make_shared<Button>(_choices[i]);
        item->AddToClassList("dropdown__item");
        const int index = static_cast<int>(i);
        item->clicked.Add([this, index] {
            // Closed first, so a valueChanged listener finds the menu gone and may open it again.
            CloseMenu();
            Select(index, true);
        });
        list->HierarchyAdd(item);
    }
    _menu->HierarchyAdd(list);
    p->visualTree().HierarchyAdd(_menu);
}

void DropdownField::CloseMenu() {
    if (!_menu) return;
    // _menu is null before the removal starts, so a nested call returns at once, while the local
    // pointer keeps the elements alive until the removal is done.
    std::shared_ptr<VisualElement> menu = std::move(_menu);
    menu->RemoveFromHierarchy();
}

// The pointers are not owning and are good only while this menu exists; a closed menu gives an
// empty list.
std::vector<Button*> DropdownField::menuItems() const {
    std::vector<Button*> items;
    if (!_menu || _menu->hierarchyChildCount() < 2) return items;
    VisualElement* list = _menu->HierarchyChild(1);
    for (int i = 0; i < list->hierarchyChildCount(); ++i)
        if (auto* b = dynamic_cast<Button*>(list->HierarchyChild(i))) items.push_back(b);
    return items;
}

// The menu hangs from the panel's tree, not from this field, so it would stay behind when the
// field leaves the panel.
void DropdownField::OnPanelChanged(Panel* panel) {
    if (!panel) CloseMenu();
}

// --- TextField ---

TextField::TextField() : TextField(std::string()) {}

TextField::TextField(std::string label) : _label(std::make_shared<Label>(std::move(label))), _input(std::make_shared<Label>()) {
    AddToClassList("text-field");
    _label->AddToClassList("text-field__label");
    _label->SetPickingMode(PickingMode::Ignore);
    _input->AddToClassList("text-field__input");
    _input->SetPickingMode(PickingMode::Ignore);
    if (_label->text().empty()) _label->style().SetDisplay(DisplayStyle::None);
    HierarchyAdd(_label);
    HierarchyAdd(_input);
}

void TextField::SetValue(std::string_view value) {
    if (_value == value) return;
    std::string previous = _value;
    SetValueWithoutNotify(value);
    valueChanged.Invoke(ChangeEvent<std::string>{std::move(previous), _value});
}

void TextField::SetValueWithoutNotify(std::string_view value) {
    _value = std::string(value);
    Show();
}

// Text still being composed is displayed after the value but never stored in it, so listeners do
// not see it.
void TextField::Show() {
    _input->SetText(_focused ? _value + _shownComposition : _value);
}

void TextField::OnFocusChanged(bool focused) {
    _focused = focused;
    _shownComposition.clear();
    EnableInClassList("text-field--focused", focused);
    Show();
}

// Drains the key queue into the value, then refreshes the composition text, and gives up focus
// last.
void TextField::HandleFocusedUpdate() {
    KeyEvent key;
    std::string edited = _value;
    bool leave = false;
    while (KeyEventQueue::PopEvent(key)) {
        // Other events are taken off the queue as well, without effect.
        if (key.type != KeyEvent::Type::KeyDown) continue;
        if (key.keyCode == KeyCode::Backspace) {
            // With nothing to delete, size() - 1 below would wrap around.
            if (edited.empty()) continue;
            // Drop the last code point (UTF-8 continuation bytes go with it).
            size_t end = edited.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(edited[end]) & 0xC0) == 0x80) --end;
            // For "é" (bytes C3 A9) the search steps back over A9 to C3, and both bytes are
            // erased.
            edited.erase(end);
        } else if (key.keyCode == KeyCode::Return || key.keyCode == KeyCode::Escape) {
            // Both keys keep what was typed, since each edit is already stored. Events behind this
            // one stay in the queue.
            leave = true;
            break;
        } else if (key.character >= 0x20 && key.character != 0x7F) {
            // Space and above is appended, except delete (0x7F); control codes such as tab (0x09)
            // leave the text as it is.
            edited += ToUtf8(std::u16string(1, key.character));
        } else {
            continue;
        }
        // Every edit is its own change.
        if (edited != _value) {
            SetValue(edited);
        }
    }
    const std::string& composition = InputMethod::compositionString();
    if (composition != _shownComposition) {
        _shownComposition = composition;
        Show();
    }
    // The panel is checked here because a valueChanged listener may have taken the field out of it
    // during the loop.
    if (leave && panel()) panel()->Focus(nullptr);
}

} // namespace Engine::UIElements
