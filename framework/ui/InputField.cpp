/*
 * Lets the player edit a text shown by a Label, with caret, selection, content rules and an
 * optional touch keyboard. The text is held twice, as UTF-8 in m_Text and as UTF-16 in m_Units,
 * and the two must change together. Selecting, clicking or submitting only sets a flag, and the
 * next LateUpdate starts the edit. From then on OnUpdateSelected handles queued key events, while
 * LateUpdate takes over the touch keyboard's text where there is one. Both paths end in
 * DeactivateInputField, which restores the old text after a cancel and reports the result.
 */
#include "framework/ui/InputField.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Utf16.h"
#include "engine/math/Mathf.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputMethod.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "framework/ui/Label.h"
#include "framework/ui/SetPropertyUtility.h"

#include <algorithm>

namespace Vantrel::UI {

using ::Engine::InputMethod;
using ::Engine::TouchScreenKeyboard;
using ::Engine::TouchScreenKeyboardType;

InputField::InputField() = default;
InputField::~InputField() = default;

// ---- text and properties ----

const std::string& InputField::text() const {
    // While the touch keyboard is open for the selected field, its live text is the answer. It can
    // be ahead of m_Text until UpdateKeyboardText has filtered it.
    if (m_Keyboard && m_Keyboard->active() && TouchScreenKeyboard::isSupported())
        if (const auto* es = ::Engine::EventSystem::current();
            es && es->currentSelectedGameObject() == gameObject())
            return m_Keyboard->text();
    return m_Text;
}

// Must follow a direct change of m_Units, or m_Text and everything reported from it stay old.
void InputField::StoreUnits() {
    m_Text = ::Engine::ToUtf8(m_Units);
}

void InputField::SetText(const std::string& value) {
    // Set text obeys the rules typed text does.
    std::u16string units = AcceptedUnits(::Engine::ToUtf16(value));
    std::string accepted = ::Engine::ToUtf8(units);
    // Compared after filtering, so a value that differs only in rejected characters raises no
    // event.
    if (m_Text == accepted) return;
    m_Text = std::move(accepted);
    m_Units = std::move(units);
    // An open keyboard needs the new text too; otherwise UpdateKeyboardText would see a difference
    // and bring the old text back.
    if (m_Keyboard) m_Keyboard->SetText(m_Text);
    // Keeps both ends inside a shortened text. Cut to 4 units, an anchor at 7 moves both ends to
    // 4, while an anchor at 2 with the other end at 9 becomes 2 and 4.
    if (m_CaretPosition > TextLength())
        m_CaretPosition = m_CaretSelectPosition = TextLength();
    else if (m_CaretSelectPosition > TextLength())
        m_CaretSelectPosition = TextLength();
    SendOnValueChangedAndUpdateLabel();
}

void InputField::SetCharacterLimit(int value) {
    // Negative limits become 0, which UpdateKeyboardText reads as no limit. The text already held
    // is not cut here.
    SetPropertyUtility::SetStruct(m_CharacterLimit, std::max(0, value));
}

void InputField::SetContentType(ContentType value) {
    if (SetPropertyUtility::SetStruct(m_ContentType, value)) EnforceContentType();
}

// Writes the preset's settings straight into the fields, because the setters would turn the
// content type into Custom. Standard and Autocorrected leave the line type alone; the other
// presets force a single line.
void InputField::EnforceContentType() {
    switch (m_ContentType) {
    case ContentType::Standard:
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::None;
        break;
    case ContentType::Autocorrected:
        m_InputType = InputType::AutoCorrect;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::None;
        break;
    case ContentType::IntegerNumber:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::NumberPad;
        m_CharacterValidation = CharacterValidation::Integer;
        break;
    case ContentType::DecimalNumber:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::NumbersAndPunctuation;
        m_CharacterValidation = CharacterValidation::Decimal;
        break;
    case ContentType::Alphanumeric:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::ASCIICapable;
        m_CharacterValidation = CharacterValidation::Alphanumeric;
        break;
    case ContentType::Name:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::Name;
        break;
    case ContentType::EmailAddress:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::EmailAddress;
        m_CharacterValidation = CharacterValidation::EmailAddress;
        break;
    case ContentType::Password:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Password;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::None;
        break;
    case ContentType::Pin:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Password;
        m_KeyboardType = TouchScreenKeyboardType::NumberPad;
        m_CharacterValidation = CharacterValidation::Integer;
        break;
    // Custom changes nothing, so a field switched from Password to Custom goes on with the
    // password settings until a setter changes them.
    case ContentType::Custom:
        break;
    }
}

// A setting changed by hand no longer matches its preset, so the type becomes Custom unless it is
// one of the given exceptions. A new line type turns EmailAddress into Custom, but Standard stays
// Standard, since that preset leaves the line type open.
void InputField::SetToCustomIfContentTypeIsNot(ContentType a, ContentType b) {
    if (m_ContentType == ContentType::Custom || m_ContentType == a || m_ContentType == b) return;
    m_ContentType = ContentType::Custom;
}

void InputField::SetLineType(LineType value) {
    if (SetPropertyUtility::SetStruct(m_LineType, value))
        SetToCustomIfContentTypeIsNot(ContentType::Standard, ContentType::Autocorrected);
}

// Every preset fixes the input type, so a change always ends in Custom. The same holds for the
// keyboard type and the validation below.
void InputField::SetInputType(InputType value) {
    if (SetPropertyUtility::SetStruct(m_InputType, value)) SetToCustomIfContentTypeIsNot(ContentType::Custom);
}

void InputField::SetKeyboardType(TouchScreenKeyboardType value) {
    if (SetPropertyUtility::SetStruct(m_KeyboardType, value))
        SetToCustomIfContentTypeIsNot(ContentType::Custom);
}

void InputField::SetCharacterValidation(CharacterValidation value) {
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, value))
        SetToCustomIfContentTypeIsNot(ContentType::Custom);
}

void InputField::SetAsteriskChar(char16_t value) {
    if (SetPropertyUtility::SetStruct(m_AsteriskChar, value)) UpdateLabel();
}

void InputField::SetCaretBlinkRate(float value) {
    if (!SetPropertyUtility::SetStruct(m_CaretBlinkRate, value)) return;
    if (m_AllowInput) SetCaretActive();
}

void InputField::SetSelectionColor(const ::Engine::Color& value) {
    if (SetPropertyUtility::SetColor(m_SelectionColor, value)) MarkGeometryAsDirty();
}

void InputField::SetTextComponent(Label* value) {
    ::Engine::Ref<Label> ref(value);
    if (m_TextComponent == ref) return;
    // The old label must be released before the member is replaced, because UnsubscribeFromLabel
    // works on m_TextComponent. An inactive field has no callbacks to move; OnEnable adds them
    // later.
    if (IsActive()) UnsubscribeFromLabel();
    m_TextComponent = ref;
    // The field shows its own text, never a translation.
    if (value) value->SetUseNonLocalizedTextInput(true);
    if (IsActive()) SubscribeToLabel();
    DestroyCaret();
    UpdateLabel();
}

void InputField::SetPlaceholder(::Engine::Graphic* value) {
    ::Engine::Ref<::Engine::Graphic> ref(value);
    SetPropertyUtility::SetClass(m_Placeholder, ref);
}

bool InputField::shouldHideMobileInput() const {
    // The stored flag counts on Android only; every other platform answers true whatever was set.
    return ::Engine::Application::platform() == ::Engine::RuntimePlatform::Android ? m_HideMobileInput : true;
}

void InputField::SetShouldHideMobileInput(bool value) {
    SetPropertyUtility::SetStruct(m_HideMobileInput, value);
}

// ---- caret model ----

int InputField::ClampPos(int pos) const {
    // Positions lie between units, so the end itself is valid: 4 units give positions 0 to 4.
    return std::clamp(pos, 0, TextLength());
}

namespace {
int CompositionLength() {
    return static_cast<int>(::Engine::Utf16Length(InputMethod::compositionString()));
}
} // namespace

int InputField::caretPosition() const {
    // Text still being composed by the input method is not part of m_Units, yet the reported caret
    // stands behind it: a stored position of 3 with 2 composed units gives 5.
    return m_CaretSelectPosition + CompositionLength();
}

void InputField::SetCaretPosition(int value) {
    // Refused during composition, when the reported positions are shifted by the composed text and
    // would not match the stored ones.
    if (CompositionLength() != 0) return;
    m_CaretPosition = m_CaretSelectPosition = ClampPos(value);
    UpdateLabel();
}

int InputField::selectionAnchorPosition() const {
    return m_CaretPosition + CompositionLength();
}

// Moves only the anchor, the fixed end of a selection; m_CaretSelectPosition is the moving end.
// When both are equal nothing is selected.
void InputField::SetSelectionAnchorPosition(int value) {
    if (CompositionLength() != 0) return;
    m_CaretPosition = ClampPos(value);
    UpdateLabel();
}

int InputField::selectionFocusPosition() const {
    return m_CaretSelectPosition + CompositionLength();
}

void InputField::SetSelectionFocusPosition(int value) {
    if (CompositionLength() != 0) return;
    m_CaretSelectPosition = ClampPos(value);
    UpdateLabel();
}

// Puts the anchor at the end and the moving end at the start. The label is not refreshed here, so
// callers have to call UpdateLabel afterwards.
void InputField::SelectAll() {
    m_CaretPosition = TextLength();
    m_CaretSelectPosition = 0;
}

void InputField::MoveTextStart(bool shift) {
    m_CaretSelectPosition = 0;
    // With shift the anchor stays, which stretches the selection from it to the start; without
    // shift both ends meet and the selection is gone.
    if (!shift) m_CaretPosition = 0;
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift) {
    m_CaretSelectPosition = TextLength();
    if (!shift) m_CaretPosition = m_CaretSelectPosition;
    UpdateLabel();
}

// ---- lifecycle ----

void InputField::Awake() {
    Selectable::Awake();
    if (Label* label = m_TextComponent.get()) label->SetUseNonLocalizedTextInput(true);
    // Only m_Text is serialized, so the units are rebuilt from it before the field is used.
    m_Units = ::Engine::ToUtf16(m_Text);
    m_OnValueChange.Initialize();
    m_EndEdit.Initialize();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The drawn range is reset to the whole text before UpdateLabel lays it out.
    m_DrawStart = 0;
    m_DrawEnd = TextLength();
    SubscribeToLabel();
    UpdateLabel();
}

// A label changed from elsewhere (resized, new font) is laid out again and the caret follows it.
void InputField::SubscribeToLabel() {
    if (Label* label = m_TextComponent.get()) {
        label->dirtyVerticesCallback.Add({this, &InputField::MarkGeometryAsDirty});
        label->dirtyVerticesCallback.Add({this, &InputField::UpdateLabel});
    }
}

// Removes by the same object and method pairs that SubscribeToLabel added. A callback added there
// needs its counterpart here, or the label goes on calling a disabled field.
void InputField::UnsubscribeFromLabel() {
    if (Label* label = m_TextComponent.get()) {
        label->dirtyVerticesCallback.Remove({this, &InputField::MarkGeometryAsDirty});
        label->dirtyVerticesCallback.Remove({this, &InputField::UpdateLabel});
    }
}

void InputField::OnDisable() {
    if (m_BlinkCoroutine) StopRoutine(m_BlinkCoroutine);
    m_BlinkCoroutine = {};
    if (m_DragCoroutine) StopRoutine(m_DragCoroutine);
    m_DragCoroutine = {};
    // Disabling ends a running edit, so end-edit listeners can run from here. The caret is
    // destroyed afterwards because this call still updates label and geometry.
    DeactivateInputField();
    UnsubscribeFromLabel();
    DestroyCaret();
    Selectable::OnDisable();
}

void InputField::DoStateTransition(SelectionState state, bool instant) {
    // After the first Pressed, every requested state is shown as Highlighted, so the field keeps
    // its look during the edit. DeactivateInputField clears the flag.
    if (m_HasDoneFocusTransition)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

// ---- activation ----

bool InputField::InPlaceEditing() const {
    return !TouchScreenKeyboard::isSupported();
}

// Only asks for an edit; LateUpdate starts it. A field without a label or font, or one that is
// inactive or not interactable, ignores the call.
void InputField::ActivateInputField() {
    Label* label = m_TextComponent.get();
    if (!label || !label->font() || !IsActive() || !IsInteractable()) return;
    // A focused field whose keyboard was closed gets it back with the present text, since
    // LateUpdate does not start a second edit.
    if (isFocused() && m_Keyboard && !m_Keyboard->active()) {
        m_Keyboard->SetActive(true);
        m_Keyboard->SetText(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal() {
    ::Engine::EventSystem* es = ::Engine::EventSystem::current();
    if (!es) return;
    // Selecting can lead back into OnSelect and set the activation flag again. That is harmless:
    // the next LateUpdate clears it and finds the field focused.
    if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
    if (TouchScreenKeyboard::isSupported()) {
        TouchScreenKeyboard::SetHideInput(shouldHideMobileInput());
        // A password opens without autocorrection and with the extra last argument; other fields
        // get autocorrection only with the AutoCorrect input type.
        m_Keyboard = m_InputType == InputType::Password
                         ? TouchScreenKeyboard::Open(m_Text, m_KeyboardType, false, multiLine(), true)
                         : TouchScreenKeyboard::Open(m_Text, m_KeyboardType,
                                                     m_InputType == InputType::AutoCorrect, multiLine());
    } else {
        InputMethod::SetImeCompositionMode(::Engine::IMECompositionMode::On);
        SelectAll();
    }
    m_AllowInput = true;
    // Kept from before any typing, because a canceled edit returns to it.
    m_OriginalText = text();
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    // Ends each edit once: further calls return here. The flag is cleared before any listener
    // runs, so a listener that deactivates the field again does no harm.
    if (!m_AllowInput) return;
    m_HasDoneFocusTransition = false;
    m_AllowInput = false;
    if (m_Placeholder) m_Placeholder->SetEnabled(m_Units.empty());
    if (m_TextComponent && IsInteractable()) {
        if (m_WasCanceled) SetText(m_OriginalText);
        if (m_Keyboard) m_Keyboard->SetActive(false);
        // Released before the events, so that text() gives listeners the stored text and not the
        // keyboard's.
        m_Keyboard = nullptr;
        m_CaretPosition = m_CaretSelectPosition = 0;
        m_EndEdit.Execute(m_Text);
        // Raised even when the edit changed nothing, so a listener cannot take it as proof of a
        // new text.
        valueChanged.Invoke(m_Text);
        InputMethod::SetImeCompositionMode(::Engine::IMECompositionMode::Auto);
    }
    // The keyboard closes with the edit even when the field can no longer be used.
    if (m_Keyboard) m_Keyboard->SetActive(false);
    m_Keyboard = nullptr;
    UpdateLabel();
    MarkGeometryAsDirty();
}

void InputField::OnSelect(::Engine::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(::Engine::BaseEventData& eventData) {
    // Comes before the base call because it clears m_HasDoneFocusTransition; otherwise a
    // transition started by the base would be turned into Highlighted.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(::Engine::BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (!isFocused()) m_ShouldActivateNextUpdate = true;
}

void InputField::OnPointerClick(::Engine::PointerEventData& eventData) {
    Selectable::OnPointerClick(eventData);
    // The base class sees every button, but only the left one starts an edit.
    if (eventData.button() != ::Engine::PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

// ---- frame ----

void InputField::LateUpdate() {
    if (m_ShouldActivateNextUpdate) {
        // Cleared before activation, which may set it again through OnSelect.
        m_ShouldActivateNextUpdate = false;
        if (!isFocused()) {
            ActivateInputFieldInternal();
            // The keyboard opened in this frame is first read in the next one.
            return;
        }
    }
    if (!isFocused()) {
        if (m_CaretDirty) RebuildCaret();
        return;
    }
    if (!InPlaceEditing()) UpdateKeyboardText();
    if (m_CaretDirty) RebuildCaret();
}

void InputField::UpdateKeyboardText() {
    if (!m_Keyboard) {
        DeactivateInputField();
        return;
    }
    if (m_Keyboard->wasCanceled()) {
        // A canceled keyboard's text is not taken: the edit ends with the text from its start.
        m_WasCanceled = true;
        DeactivateInputField();
        return;
    }
    // Compared as stored first: an unchanged keyboard costs nothing per frame.
    if (m_Keyboard->text() != m_Text) {
        const std::u16string typed = ::Engine::ToUtf16(m_Keyboard->text());
        std::u16string built;
        built.reserve(typed.size());
        for (char16_t c : typed) {
            // Gives line ends one form, so that the submit test below needs to look for a line
            // feed only.
            if (c == u'\r' || c == 3) c = u'\n';
            // A custom validator replaces the built-in rules instead of adding to them. Either one
            // judges each unit as if typed at the end of what was accepted so far.
            if (m_OnValidateInput)
                c = m_OnValidateInput(::Engine::ToUtf8(built), static_cast<int>(built.size()), c);
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(built, static_cast<int>(built.size()), c);
            // A line feed submits in this mode: the text before it is kept and the rest is
            // dropped, so "ab", line feed, "cd" leaves "ab" and ends the edit.
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n') {
                m_Units = built;
                StoreUnits();
                m_Keyboard->SetText(m_Text);
                DeactivateInputField();
                return;
            }
            // A validator rejects a unit by returning 0; if it does so for one of four units,
            // three remain.
            if (c != 0) built.push_back(c);
        }
        // Applied after filtering, so rejected units do not use up the limit. With a limit of 5,
        // eight accepted units are cut to the first five.
        if (m_CharacterLimit > 0 && static_cast<int>(built.size()) > m_CharacterLimit)
            built.resize(static_cast<std::size_t>(m_CharacterLimit));
        m_Units = std::move(built);
        StoreUnits();
        m_CaretPosition = m_CaretSelectPosition = TextLength();
        // Written back only when filtering changed something, for example a carriage return turned
        // into a line feed. Without it the keyboard would differ from m_Text again in the next
        // frame.
        if (m_Units != typed) m_Keyboard->SetText(m_Text);
        SendOnValueChangedAndUpdateLabel();
    }
    // Tested last, so that the final text of a keyboard that has just closed is taken before the
    // edit ends.
    if (!m_Keyboard->active()) DeactivateInputField();
}

void InputField::OnUpdateSelected(::Engine::BaseEventData& eventData) {
    if (!isFocused()) return;
    ::Engine::KeyEvent evt;
    bool handled = false;
    while (::Engine::KeyEventQueue::PopEvent(evt)) {
        handled = true;
        if (evt.type == ::Engine::KeyEvent::Type::KeyDown) {
            if (KeyPressed(evt) == EditState::Finish) {
                DeactivateInputField();
                // Events behind the finishing key stay in the queue.
                break;
            }
        } else if (evt.type == ::Engine::KeyEvent::Type::ExecuteCommand && evt.commandName == "SelectAll") {
            // Needs no refresh of its own, because a handled event leads to UpdateLabel below.
            SelectAll();
        }
    }
    // Refreshed when something may have changed what is shown, so an idle frame costs nothing.
    if (handled || InputMethod::compositionString() != m_ShownComposition) {
        m_ShownComposition = InputMethod::compositionString();
        UpdateLabel();
    }
    // The event is marked as used even when no key was waiting, as long as the field has the
    // focus.
    eventData.Use();
}

ENGINE_REFLECT_ENUM(InputField::ContentType, "Vantrel.UI.InputField.ContentType", VALUE(Standard),
                    VALUE(Autocorrected), VALUE(IntegerNumber), VALUE(DecimalNumber), VALUE(Alphanumeric),
                    VALUE(Name), VALUE(EmailAddress), VALUE(Password), VALUE(Pin), VALUE(Custom));
ENGINE_REFLECT_ENUM(InputField::InputType, "Vantrel.UI.InputField.InputType", VALUE(Standard),
                    VALUE(AutoCorrect), VALUE(Password));
ENGINE_REFLECT_ENUM(InputField::CharacterValidation, "Vantrel.UI.InputField.CharacterValidation", VALUE(None),
                    VALUE(Integer), VALUE(Decimal), VALUE(Alphanumeric), VALUE(Name), VALUE(EmailAddress));
ENGINE_REFLECT_ENUM(InputField::LineType, "Vantrel.UI.InputField.LineType", VALUE(SingleLine),
                    VALUE(MultiLineSubmit), VALUE(MultiLineNewline));
// m_Units is not listed because Awake derives it from m_Text.
ENGINE_REFLECT_BASES(InputField, "Vantrel.UI.InputField", BASES(Selectable),
                     SERIALIZED_FIELD(m_TextComponent), SERIALIZED_FIELD(m_Placeholder),
                     SERIALIZED_FIELD(m_ContentType), SERIALIZED_FIELD(m_InputType),
                     SERIALIZED_FIELD(m_LineType), SERIALIZED_FIELD(m_HideMobileInput),
                     SERIALIZED_FIELD(m_CharacterValidation), SERIALIZED_FIELD(m_CharacterLimit),
                     SERIALIZED_FIELD(m_SelectionColor), SERIALIZED_FIELD(m_Text),
                     SERIALIZED_FIELD(m_CaretBlinkRate), SERIALIZED_FIELD(m_OnValueChange),
                     SERIALIZED_FIELD(m_EndEdit));

} // namespace Vantrel::UI
