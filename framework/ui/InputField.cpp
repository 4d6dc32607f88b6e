#include "framework/ui/InputField.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf16.h"
#include "engine/device/Device.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputMethod.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/VertexHelper.h"
#include "framework/ui/Label.h"
#include "framework/ui/SetPropertyUtility.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::UI {

using ::Engine::InputMethod;
using ::Engine::KeyCode;
using ::Engine::TouchScreenKeyboard;
using ::Engine::TouchScreenKeyboardType;
using ::Engine::Vector2;

namespace {

bool IsAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsLetter(char16_t c) {
    return IsAsciiLetter(c) || (c > 0x7F && ::Engine::ToUpperInvariant(c) != ::Engine::ToLowerInvariant(c));
}
bool IsLower(char16_t c) {
    return IsLetter(c) && ::Engine::ToUpperInvariant(c) != c;
}
bool IsUpper(char16_t c) {
    return IsLetter(c) && ::Engine::ToLowerInvariant(c) != c;
}
bool Has(std::u16string_view text, char16_t c) {
    return text.find(c) != std::u16string_view::npos;
}

} // namespace

InputField::InputField() = default;
InputField::~InputField() = default;

// ---- text and properties ----

const std::string& InputField::text() const {
    if (m_Keyboard && m_Keyboard->active() && TouchScreenKeyboard::isSupported())
        if (const auto* es = ::Engine::EventSystem::current();
            es && es->currentSelectedGameObject() == gameObject())
            return m_Keyboard->text();
    return m_Text;
}

void InputField::StoreUnits() {
    m_Text = ::Engine::ToUtf8(m_Units);
}

void InputField::SetText(const std::string& value) {
    if (m_Text == value) return;
    m_Text = value;
    m_Units = ::Engine::ToUtf16(m_Text);
    if (m_Keyboard) m_Keyboard->SetText(m_Text);
    if (m_CaretPosition > TextLength())
        m_CaretPosition = m_CaretSelectPosition = TextLength();
    else if (m_CaretSelectPosition > TextLength())
        m_CaretSelectPosition = TextLength();
    SendOnValueChangedAndUpdateLabel();
}

void InputField::SetCharacterLimit(int value) {
    SetPropertyUtility::SetStruct(m_CharacterLimit, std::max(0, value));
}

void InputField::SetContentType(ContentType value) {
    if (SetPropertyUtility::SetStruct(m_ContentType, value)) EnforceContentType();
}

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
    case ContentType::Custom:
        break;
    }
}

void InputField::SetToCustomIfContentTypeIsNot(ContentType a, ContentType b) {
    if (m_ContentType == ContentType::Custom || m_ContentType == a || m_ContentType == b) return;
    m_ContentType = ContentType::Custom;
}

void InputField::SetLineType(LineType value) {
    if (SetPropertyUtility::SetStruct(m_LineType, value))
        SetToCustomIfContentTypeIsNot(ContentType::Standard, ContentType::Autocorrected);
}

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
    return ::Engine::Application::platform() == ::Engine::RuntimePlatform::Android ? m_HideMobileInput : true;
}

void InputField::SetShouldHideMobileInput(bool value) {
    SetPropertyUtility::SetStruct(m_HideMobileInput, value);
}

// ---- caret model ----

int InputField::ClampPos(int pos) const {
    return std::clamp(pos, 0, TextLength());
}

namespace {
int CompositionLength() {
    return static_cast<int>(::Engine::Utf16Length(InputMethod::compositionString()));
}
} // namespace

int InputField::caretPosition() const {
    return m_CaretSelectPosition + CompositionLength();
}

void InputField::SetCaretPosition(int value) {
    if (CompositionLength() != 0) return;
    m_CaretPosition = m_CaretSelectPosition = ClampPos(value);
    UpdateLabel();
}

int InputField::selectionAnchorPosition() const {
    return m_CaretPosition + CompositionLength();
}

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

void InputField::SelectAll() {
    m_CaretPosition = TextLength();
    m_CaretSelectPosition = 0;
}

void InputField::MoveTextStart(bool shift) {
    m_CaretSelectPosition = 0;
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
    m_Units = ::Engine::ToUtf16(m_Text);
    m_OnValueChange.Initialize();
    m_EndEdit.Initialize();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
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
    DeactivateInputField();
    UnsubscribeFromLabel();
    DestroyCaret();
    Selectable::OnDisable();
}

void InputField::DoStateTransition(SelectionState state, bool instant) {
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

void InputField::ActivateInputField() {
    Label* label = m_TextComponent.get();
    if (!label || !label->font() || !IsActive() || !IsInteractable()) return;
    if (isFocused() && m_Keyboard && !m_Keyboard->active()) {
        m_Keyboard->SetActive(true);
        m_Keyboard->SetText(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal() {
    ::Engine::EventSystem* es = ::Engine::EventSystem::current();
    if (!es) return;
    if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
    if (TouchScreenKeyboard::isSupported()) {
        TouchScreenKeyboard::SetHideInput(shouldHideMobileInput());
        m_Keyboard = m_InputType == InputType::Password
                         ? TouchScreenKeyboard::Open(m_Text, m_KeyboardType, false, multiLine(), true)
                         : TouchScreenKeyboard::Open(m_Text, m_KeyboardType,
                                                     m_InputType == InputType::AutoCorrect, multiLine());
    } else {
        InputMethod::SetImeCompositionMode(::Engine::IMECompositionMode::On);
        SelectAll();
    }
    m_AllowInput = true;
    m_OriginalText = text();
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!m_AllowInput) return;
    m_HasDoneFocusTransition = false;
    m_AllowInput = false;
    if (m_Placeholder) m_Placeholder->SetEnabled(m_Units.empty());
    if (m_TextComponent && IsInteractable()) {
        if (m_WasCanceled) SetText(m_OriginalText);
        if (m_Keyboard) m_Keyboard->SetActive(false);
        m_Keyboard = nullptr;
        m_CaretPosition = m_CaretSelectPosition = 0;
        m_EndEdit.Execute(m_Text);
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
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(::Engine::BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (!isFocused()) m_ShouldActivateNextUpdate = true;
}

void InputField::OnPointerClick(::Engine::PointerEventData& eventData) {
    Selectable::OnPointerClick(eventData);
    if (eventData.button() != ::Engine::PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

// ---- frame ----

void InputField::LateUpdate() {
    if (m_ShouldActivateNextUpdate) {
        m_ShouldActivateNextUpdate = false;
        if (!isFocused()) {
            ActivateInputFieldInternal();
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
            if (c == u'\r' || c == 3) c = u'\n';
            if (m_OnValidateInput)
                c = m_OnValidateInput(::Engine::ToUtf8(built), static_cast<int>(built.size()), c);
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(built, static_cast<int>(built.size()), c);
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n') {
                m_Units = built;
                StoreUnits();
                m_Keyboard->SetText(m_Text);
                DeactivateInputField();
                return;
            }
            if (c != 0) built.push_back(c);
        }
        if (m_CharacterLimit > 0 && static_cast<int>(built.size()) > m_CharacterLimit)
            built.resize(static_cast<std::size_t>(m_CharacterLimit));
        m_Units = std::move(built);
        StoreUnits();
        m_CaretPosition = m_CaretSelectPosition = TextLength();
        if (m_Units != typed) m_Keyboard->SetText(m_Text);
        SendOnValueChangedAndUpdateLabel();
    }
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
                break;
            }
        } else if (evt.type == ::Engine::KeyEvent::Type::ExecuteCommand && evt.commandName == "SelectAll") {
            SelectAll();
        }
    }
    // Refreshed when something may have changed what is shown, so an idle frame costs nothing.
    if (handled || InputMethod::compositionString() != m_ShownComposition) {
        m_ShownComposition = InputMethod::compositionString();
        UpdateLabel();
    }
    eventData.Use();
}

// ---- keys ----

InputField::EditState InputField::KeyPressed(const ::Engine::KeyEvent& evt) {
    const bool shift = evt.shift();
    const bool ctrl = evt.control() || evt.command();
    const bool ctrlOnly = ctrl && !evt.alt() && !shift;
    switch (evt.keyCode) {
    case KeyCode::Backspace:
        Backspace();
        return EditState::Continue;
    case KeyCode::Delete:
        ForwardSpace();
        return EditState::Continue;
    case KeyCode::Home:
        MoveTextStart(shift);
        return EditState::Continue;
    case KeyCode::End:
        MoveTextEnd(shift);
        return EditState::Continue;
    case KeyCode::A:
        if (ctrlOnly) {
            SelectAll();
            return EditState::Continue;
        }
        break;
    case KeyCode::C:
        if (ctrlOnly) {
            CopyToClipboard();
            return EditState::Continue;
        }
        break;
    case KeyCode::V:
        if (ctrlOnly) {
            Append(::Engine::Device::clipboard());
            return EditState::Continue;
        }
        break;
    case KeyCode::X:
        if (ctrlOnly) {
            CopyToClipboard();
            if (Delete()) SendOnValueChangedAndUpdateLabel();
            return EditState::Continue;
        }
        break;
    case KeyCode::LeftArrow:
        MoveLeft(shift, ctrl);
        return EditState::Continue;
    case KeyCode::RightArrow:
        MoveRight(shift, ctrl);
        return EditState::Continue;
    case KeyCode::UpArrow:
        MoveUp(shift);
        return EditState::Continue;
    case KeyCode::DownArrow:
        MoveDown(shift);
        return EditState::Continue;
    case KeyCode::Return:
        if (m_LineType != LineType::MultiLineNewline) return EditState::Finish;
        break;
    case KeyCode::Escape:
        m_WasCanceled = true;
        return EditState::Finish;
    default:
        break;
    }
    char16_t c = evt.character;
    if (!multiLine() && (c == u'\t' || c == u'\r' || c == u'\n')) return EditState::Continue;
    if (c == u'\r' || c == 3) c = u'\n';
    if (IsValidChar(c)) Append(c);
    return EditState::Continue;
}

bool InputField::IsValidChar(char16_t c) const {
    if (c == 0 || c == 0x7F) return false;
    if (c == u'\t' || c == u'\n') return true;
    const Label* label = m_TextComponent.get();
    return label && label->font() && label->font()->HasCharacter(c);
}

std::u16string InputField::SelectedUnits() const {
    if (!hasSelection()) return {};
    const int start = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int end = std::max(m_CaretPosition, m_CaretSelectPosition);
    return m_Units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void InputField::CopyToClipboard() const {
    // A password never leaves the field.
    ::Engine::Device::SetClipboard(m_InputType == InputType::Password ? std::string()
                                                                      : ::Engine::ToUtf8(SelectedUnits()));
}

bool InputField::Delete() {
    if (!hasSelection()) return false;
    const int start = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int end = std::max(m_CaretPosition, m_CaretSelectPosition);
    m_Units.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    StoreUnits();
    m_CaretPosition = m_CaretSelectPosition = start;
    return true;
}

void InputField::Backspace() {
    if (Delete()) {
        SendOnValueChangedAndUpdateLabel();
        return;
    }
    if (m_CaretPosition <= 0) return;
    int from = m_CaretPosition - 1;
    // A character outside the basic plane goes as a whole.
    if (from > 0 && ::Engine::IsLowSurrogate(m_Units[static_cast<std::size_t>(from)]) &&
        ::Engine::IsHighSurrogate(m_Units[static_cast<std::size_t>(from - 1)]))
        --from;
    m_Units.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(m_CaretPosition - from));
    StoreUnits();
    m_CaretPosition = m_CaretSelectPosition = from;
    SendOnValueChangedAndUpdateLabel();
}

void InputField::ForwardSpace() {
    if (Delete()) {
        SendOnValueChangedAndUpdateLabel();
        return;
    }
    if (m_CaretPosition >= TextLength()) return;
    int count = 1;
    if (m_CaretPosition + 1 < TextLength() &&
        ::Engine::IsHighSurrogate(m_Units[static_cast<std::size_t>(m_CaretPosition)]) &&
        ::Engine::IsLowSurrogate(m_Units[static_cast<std::size_t>(m_CaretPosition + 1)]))
        count = 2;
    m_Units.erase(static_cast<std::size_t>(m_CaretPosition), static_cast<std::size_t>(count));
    StoreUnits();
    m_CaretSelectPosition = m_CaretPosition;
    SendOnValueChangedAndUpdateLabel();
}

void InputField::Append(std::string_view input) {
    for (char16_t c : ::Engine::ToUtf16(input))
        if (c >= u' ') Append(c);
}

void InputField::Append(char16_t input) {
    if (::Engine::IsHighSurrogate(input) || ::Engine::IsLowSurrogate(input)) return;
    if (!InPlaceEditing()) return;
    const int at = std::min(m_CaretPosition, m_CaretSelectPosition);
    if (m_OnValidateInput)
        input = m_OnValidateInput(m_Text, at, input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(m_Units, at, input);
    if (input == 0) return;
    Insert(input);
}

void InputField::Insert(char16_t c) {
    // The selection goes first, so a full field still takes the character in its place.
    const bool deleted = Delete();
    if (m_CharacterLimit > 0 && TextLength() >= m_CharacterLimit) {
        if (deleted) SendOnValueChangedAndUpdateLabel();
        return;
    }
    m_Units.insert(m_Units.begin() + m_CaretPosition, c);
    StoreUnits();
    m_CaretSelectPosition = ++m_CaretPosition;
    SendOnValueChangedAndUpdateLabel();
}

char16_t InputField::Validate(std::u16string_view text, int pos, char16_t ch) const {
    if (m_CharacterValidation == CharacterValidation::None || !enabled()) return ch;
    const int length = static_cast<int>(text.size());
    const char16_t reference =
        length == 0 ? u' ' : text[static_cast<std::size_t>(std::clamp(pos, 0, length - 1))];
    const char16_t next =
        length == 0 ? u'\n' : text[static_cast<std::size_t>(std::clamp(pos + 1, 0, length - 1))];
    switch (m_CharacterValidation) {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
        if (pos == 0 && length > 0 && text[0] == u'-') return 0;
        if (IsDigit(ch)) return ch;
        if (ch == u'-' && pos == 0) return ch;
        if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && !Has(text, u'.'))
            return ch;
        return 0;
    }
    case CharacterValidation::Alphanumeric:
        return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case CharacterValidation::Name:
        if (IsLetter(ch)) {
            if (IsLower(ch) && reference == u' ')
                return static_cast<char16_t>(::Engine::ToUpperInvariant(ch));
            if (IsUpper(ch) && reference != u' ' && reference != u'\'')
                return static_cast<char16_t>(::Engine::ToLowerInvariant(ch));
            return ch;
        }
        if (ch == u'\'')
            return reference != u' ' && reference != u'\'' && next != u'\'' && !Has(text, u'\'') ? ch : 0;
        if (ch == u' ')
            return reference != u' ' && reference != u'\'' && next != u' ' && next != u'\'' ? ch : 0;
        return 0;
    case CharacterValidation::EmailAddress:
        if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
        if (ch == u'@') return Has(text, u'@') ? 0 : ch;
        if (Has(kEmailSpecialCharacters, ch)) return ch;
        if (ch == u'.') return reference != u'.' && next != u'.' ? ch : 0;
        return 0;
    case CharacterValidation::None:
        break;
    }
    return ch;
}

// ---- caret moves ----

int InputField::FindPrevWordBegin() const {
    if (m_CaretSelectPosition - 2 < 0) return 0;
    const auto found = m_Units.find_last_of(kSeparators, static_cast<std::size_t>(m_CaretSelectPosition - 2));
    return found == std::u16string::npos ? 0 : static_cast<int>(found) + 1;
}

int InputField::FindNextWordBegin() const {
    if (m_CaretSelectPosition + 1 >= TextLength()) return TextLength();
    const auto found =
        m_Units.find_first_of(kSeparators, static_cast<std::size_t>(m_CaretSelectPosition + 1));
    return found == std::u16string::npos ? TextLength() : static_cast<int>(found) + 1;
}

void InputField::MoveLeft(bool shift, bool ctrl) {
    if (hasSelection() && !shift) {
        m_CaretPosition = m_CaretSelectPosition = std::min(m_CaretPosition, m_CaretSelectPosition);
        return;
    }
    const int position = ClampPos(ctrl ? FindPrevWordBegin() : m_CaretSelectPosition - 1);
    m_CaretSelectPosition = position;
    if (!shift) m_CaretPosition = position;
}

void InputField::MoveRight(bool shift, bool ctrl) {
    if (hasSelection() && !shift) {
        m_CaretPosition = m_CaretSelectPosition = std::max(m_CaretPosition, m_CaretSelectPosition);
        return;
    }
    const int position = ClampPos(ctrl ? FindNextWordBegin() : m_CaretSelectPosition + 1);
    m_CaretSelectPosition = position;
    if (!shift) m_CaretPosition = position;
}

void InputField::MoveUp(bool shift) {
    if (hasSelection() && !shift)
        m_CaretPosition = m_CaretSelectPosition = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int position = multiLine() ? LineUpCharacterPosition(m_CaretSelectPosition) : 0;
    m_CaretSelectPosition = position;
    if (!shift) m_CaretPosition = position;
}

void InputField::MoveDown(bool shift) {
    if (hasSelection() && !shift)
        m_CaretPosition = m_CaretSelectPosition = std::max(m_CaretPosition, m_CaretSelectPosition);
    const int position = multiLine() ? LineDownCharacterPosition(m_CaretSelectPosition) : TextLength();
    m_CaretSelectPosition = position;
    if (!shift) m_CaretPosition = position;
}

int InputField::DetermineCharacterLine(int charPos, const ::Engine::TextGenerator& generator) const {
    const auto& lines = generator.lines();
    for (int i = 0; i + 1 < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i + 1)].startCharIdx > charPos) return i;
    return std::max(0, static_cast<int>(lines.size()) - 1);
}

namespace {
// Index of the character of `line` nearest to x (the line's end when x lies past it).
int NearestOnLine(const ::Engine::TextGenerator& generator, int line, float x) {
    const auto& lines = generator.lines();
    const auto& chars = generator.characters();
    const int start = lines[static_cast<std::size_t>(line)].startCharIdx;
    const int end = line + 1 < static_cast<int>(lines.size())
                        ? lines[static_cast<std::size_t>(line + 1)].startCharIdx - 1
                        : static_cast<int>(chars.size()) - 1;
    for (int i = start; i < end; ++i) {
        const auto& c = chars[static_cast<std::size_t>(i)];
        if (x < c.cursorPos.x + c.charWidth * 0.5f) return i;
    }
    return std::max(start, end);
}
} // namespace

int InputField::LineUpCharacterPosition(int originalPos) const {
    const Label* label = m_TextComponent.get();
    if (!label) return 0;
    auto& generator = const_cast<Label*>(label)->cachedTextGenerator();
    const int local = originalPos - m_DrawStart;
    if (local < 0 || local >= generator.characterCount()) return 0;
    const int line = DetermineCharacterLine(local, generator);
    if (line <= 0) return 0;
    const float x = generator.characters()[static_cast<std::size_t>(local)].cursorPos.x;
    return ClampPos(NearestOnLine(generator, line - 1, x) + m_DrawStart);
}

int InputField::LineDownCharacterPosition(int originalPos) const {
    const Label* label = m_TextComponent.get();
    if (!label) return TextLength();
    auto& generator = const_cast<Label*>(label)->cachedTextGenerator();
    const int local = originalPos - m_DrawStart;
    if (local < 0 || local >= generator.characterCount()) return TextLength();
    const int line = DetermineCharacterLine(local, generator);
    if (line + 1 >= generator.lineCount()) return TextLength();
    const float x = generator.characters()[static_cast<std::size_t>(local)].cursorPos.x;
    return ClampPos(NearestOnLine(generator, line + 1, x) + m_DrawStart);
}

// ---- pointer ----

bool InputField::MayDrag(const ::Engine::PointerEventData& eventData) const {
    return IsActive() && IsInteractable() &&
           eventData.button() == ::Engine::PointerEventData::InputButton::Left && m_TextComponent &&
           m_TextComponent->font();
}

Vector2 InputField::ScreenToLocal(const Vector2& screen, const ::Engine::Camera* camera) const {
    Vector2 local;
    ::Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(m_TextComponent->rectTransform(),
                                                                       screen, camera, local);
    return local;
}

int InputField::GetCharacterIndexFromPosition(const Vector2& pos) const {
    auto& generator = const_cast<Label*>(m_TextComponent.get())->cachedTextGenerator();
    if (generator.lineCount() == 0) return 0;
    const auto& lines = generator.lines();
    int line = static_cast<int>(lines.size()) - 1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const auto& info = lines[static_cast<std::size_t>(i)];
        if (pos.y > info.topY - static_cast<float>(info.height)) {
            line = i;
            break;
        }
    }
    return NearestOnLine(generator, line, pos.x);
}

void InputField::OnPointerDown(::Engine::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    if (::Engine::EventSystem* es = ::Engine::EventSystem::current())
        es->SetSelectedGameObject(gameObject(), &eventData);
    const bool hadFocusBefore = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    if (!InPlaceEditing()) {
        ActivateInputField();
        return;
    }
    if (hadFocusBefore) {
        const Vector2 local = ScreenToLocal(eventData.position(), eventData.pressEventCamera());
        m_CaretPosition = m_CaretSelectPosition =
            ClampPos(GetCharacterIndexFromPosition(local) + m_DrawStart);
    }
    UpdateLabel();
    eventData.Use();
}

void InputField::OnBeginDrag(::Engine::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    m_UpdateDrag = true;
}

void InputField::OnDrag(::Engine::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    const Vector2 local = ScreenToLocal(eventData.position(), eventData.pressEventCamera());
    m_CaretSelectPosition = ClampPos(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragScreenPosition = eventData.position();
    m_DragPositionOutOfBounds = !::Engine::RectTransformUtility::RectangleContainsScreenPoint(
        m_TextComponent->rectTransform(), eventData.position(), eventData.pressEventCamera());
    if (m_DragPositionOutOfBounds && !(m_DragCoroutine && m_DragCoroutine.IsRunning()))
        m_DragCoroutine =
            StartRoutine(MouseDragOutsideRect(::Engine::Ref<::Engine::Camera>(eventData.pressEventCamera())));
    eventData.Use();
}

void InputField::OnEndDrag(::Engine::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    m_UpdateDrag = false;
}

::Engine::Routine InputField::MouseDragOutsideRect(::Engine::Ref<::Engine::Camera> camera) {
    while (m_UpdateDrag && m_DragPositionOutOfBounds && m_TextComponent) {
        const Vector2 local = ScreenToLocal(m_DragScreenPosition, camera.get());
        const ::Engine::Rect rect = m_TextComponent->rectTransform()->rect();
        if (multiLine()) {
            if (local.y > rect.yMax())
                MoveUp(true);
            else if (local.y < rect.yMin())
                MoveDown(true);
        } else {
            if (local.x < rect.xMin())
                MoveLeft(true, false);
            else if (local.x > rect.xMax())
                MoveRight(true, false);
        }
        UpdateLabel();
        co_yield ::Engine::Wait::SecondsRealtime(multiLine() ? kVScrollSpeed : kHScrollSpeed);
    }
}

// ---- label ----

void InputField::SendOnValueChangedAndUpdateLabel() {
    m_OnValueChange.Execute(m_Text);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    Label* label = m_TextComponent.get();
    if (!label || !label->font() || m_PreventFontCallback) return;
    m_PreventFontCallback = true;
    std::u16string full;
    const std::string& composition = InputMethod::compositionString();
    if (!composition.empty()) {
        full = m_Units.substr(0, static_cast<std::size_t>(m_CaretPosition)) + ::Engine::ToUtf16(composition) +
               m_Units.substr(static_cast<std::size_t>(m_CaretPosition));
    } else {
        full = ::Engine::ToUtf16(text());
    }
    std::u16string processed =
        m_InputType == InputType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
    const bool isEmpty = full.empty();
    if (m_Placeholder) m_Placeholder->SetEnabled(isEmpty);
    if (!m_AllowInput) {
        m_DrawStart = 0;
        m_DrawEnd = static_cast<int>(processed.size());
    }
    if (!isEmpty) {
        const Vector2 extents =
            label->rectTransform() ? label->rectTransform()->rect().size() : Vector2::zero();
        ::Engine::TextGenerationSettings settings = label->GetGenerationSettings(extents);
        settings.generateOutOfBounds = true;
        ::Engine::TextGenerator& generator = label->cachedTextGeneratorForLayout();
        generator.Populate(::Engine::ToUtf8(processed), settings);
        SetDrawRangeToContainCaretPosition(caretPosition(), generator);
        m_DrawStart = std::clamp(m_DrawStart, 0, static_cast<int>(processed.size()));
        m_DrawEnd = std::clamp(m_DrawEnd, m_DrawStart, static_cast<int>(processed.size()));
        processed = processed.substr(static_cast<std::size_t>(m_DrawStart),
                                     static_cast<std::size_t>(m_DrawEnd - m_DrawStart));
        SetCaretVisible();
    }
    m_Shown = ::Engine::ToUtf8(processed);
    label->SetTextDirectly(m_Shown);
    MarkGeometryAsDirty();
    m_PreventFontCallback = false;
}

void InputField::SetDrawRangeToContainCaretPosition(int caretPos, const ::Engine::TextGenerator& generator) {
    if (generator.lineCount() <= 0) return;
    const Vector2 extents = generator.rectExtents().size();
    const auto& chars = generator.characters();
    const int length = generator.characterCount() - 1;
    m_DrawEnd = std::min(m_DrawEnd, length);
    m_DrawStart = std::min(m_DrawStart, m_DrawEnd);
    if (multiLine()) {
        const auto& lines = generator.lines();
        const int lineCount = static_cast<int>(lines.size());
        const auto lineEnd = [&](int line) {
            return line + 1 < lineCount ? lines[static_cast<std::size_t>(line + 1)].startCharIdx : length;
        };
        const auto lineHeight = [&](int line) {
            return static_cast<float>(lines[static_cast<std::size_t>(line)].height);
        };
        if (caretPos >= m_DrawEnd) {
            // The run ends with the caret's line and grows upward.
            int last = DetermineCharacterLine(std::min(caretPos, length), generator);
            float height = lineHeight(last);
            int first = last;
            while (first > 0 && height + lineHeight(first - 1) <= extents.y)
                height += lineHeight(--first);
            m_DrawStart = lines[static_cast<std::size_t>(first)].startCharIdx;
            m_DrawEnd = lineEnd(last);
        } else {
            if (caretPos < m_DrawStart) m_DrawStart = caretPos;
            int first = DetermineCharacterLine(m_DrawStart, generator);
            int last = first;
            float height = lineHeight(first);
            while (last + 1 < lineCount && height + lineHeight(last + 1) <= extents.y)
                height += lineHeight(++last);
            while (first > 0 && height + lineHeight(first - 1) <= extents.y)
                height += lineHeight(--first);
            m_DrawStart = lines[static_cast<std::size_t>(first)].startCharIdx;
            m_DrawEnd = lineEnd(last);
        }
        return;
    }
    float width = 0.0f;
    if (caretPos > m_DrawEnd || (caretPos == m_DrawEnd && m_DrawStart > 0)) {
        // The range ends at the caret and reaches as far left as fits.
        m_DrawEnd = std::min(caretPos, length);
        for (m_DrawStart = m_DrawEnd - 1; m_DrawStart >= 0; --m_DrawStart) {
            const float w = chars[static_cast<std::size_t>(m_DrawStart)].charWidth;
            if (width + w > extents.x) break;
            width += w;
        }
        ++m_DrawStart;
    } else {
        if (caretPos < m_DrawStart) m_DrawStart = caretPos;
        m_DrawEnd = m_DrawStart;
    }
    for (; m_DrawEnd < length; ++m_DrawEnd) {
        const float w = chars[static_cast<std::size_t>(m_DrawEnd)].charWidth;
        if (width + w > extents.x) break;
        width += w;
    }
}

// ---- caret ----

void InputField::SetCaretVisible() {
    if (!m_AllowInput) return;
    m_CaretVisible = true;
    m_BlinkStartTime = ::Engine::Time::unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive() {
    if (!m_AllowInput) return;
    if (m_CaretBlinkRate > 0.0f) {
        if (!(m_BlinkCoroutine && m_BlinkCoroutine.IsRunning()) && gameObject()->activeInHierarchy())
            m_BlinkCoroutine = StartRoutine(CaretBlink());
    } else {
        m_CaretVisible = true;
    }
}

::Engine::Routine InputField::CaretBlink() {
    m_CaretVisible = true;
    co_yield ::Engine::Wait::NextFrame();
    while (isFocused() && m_CaretBlinkRate > 0.0f) {
        const float period = 1.0f / m_CaretBlinkRate;
        const bool shown =
            std::fmod(::Engine::Time::unscaledTime() - m_BlinkStartTime, period) < period * 0.5f;
        if (m_CaretVisible != shown) {
            m_CaretVisible = shown;
            if (!hasSelection()) MarkGeometryAsDirty();
        }
        co_yield ::Engine::Wait::NextFrame();
    }
}

void InputField::MarkGeometryAsDirty() {
    m_CaretDirty = true;
}

void InputField::EnsureCaret() {
    if (caretRectTrans || !m_TextComponent) return;
    ::Engine::Transform* parent = m_TextComponent->transform()->parent();
    if (!parent) return;
    auto* caret = ::Engine::RectTransform::Create(gameObject()->name() + " Input Caret", parent);
    caret->transform()->SetAsFirstSibling();
    caret->gameObject()->SetLayer(gameObject()->layer());
    caret->gameObject()->AddComponent<::Engine::LayoutElement>()->SetIgnoreLayout(true);
    m_CachedInputRenderer = caret->gameObject()->AddComponent<::Engine::CanvasRenderer>();
    caretRectTrans = caret;
    if (!m_Mesh) m_Mesh = std::make_unique<::Engine::VertexHelper>();
}

void InputField::DestroyCaret() {
    if (m_CachedInputRenderer) m_CachedInputRenderer->Clear();
    if (caretRectTrans) ::Engine::Object::Destroy(caretRectTrans->gameObject());
    caretRectTrans = nullptr;
    m_CachedInputRenderer = nullptr;
}

void InputField::RebuildCaret() {
    m_CaretDirty = false;
    if (!shouldHideMobileInput() || !m_TextComponent) return;
    EnsureCaret();
    if (!m_CachedInputRenderer || !m_Mesh) return;
    ::Engine::RectTransform* labelRect = m_TextComponent->rectTransform();
    if (caretRectTrans && labelRect) {
        // The caret object sits exactly over the text.
        caretRectTrans->SetAnchorMin(labelRect->anchorMin());
        caretRectTrans->SetAnchorMax(labelRect->anchorMax());
        caretRectTrans->SetAnchoredPosition(labelRect->anchoredPosition());
        caretRectTrans->SetSizeDelta(labelRect->sizeDelta());
        caretRectTrans->SetPivot(labelRect->pivot());
    }
    m_Mesh->Clear();
    if (m_AllowInput) {
        const ::Engine::TextGenerator& generator = m_TextComponent->cachedTextGenerator();
        const auto& chars = generator.characters();
        const auto& lines = generator.lines();
        const auto quad = [&](float x0, float y0, float x1, float y1, const ::Engine::Color& color) {
            const int start = m_Mesh->currentVertCount();
            const ::Engine::Color32 c = ::Engine::Color32::FromColor(color);
            m_Mesh->AddVert({x0, y0, 0.0f}, c, {0.0f, 0.0f});
            m_Mesh->AddVert({x0, y1, 0.0f}, c, {0.0f, 1.0f});
            m_Mesh->AddVert({x1, y1, 0.0f}, c, {1.0f, 1.0f});
            m_Mesh->AddVert({x1, y0, 0.0f}, c, {1.0f, 0.0f});
            m_Mesh->AddTriangle(start, start + 1, start + 2);
            m_Mesh->AddTriangle(start + 2, start + 3, start);
        };
        if (!hasSelection()) {
            const int local = caretPosition() - m_DrawStart;
            if (m_CaretVisible && !chars.empty() && local >= 0 && local < static_cast<int>(chars.size())) {
                const ::Engine::Vector2 at = chars[static_cast<std::size_t>(local)].cursorPos;
                const float height = static_cast<float>(m_TextComponent->resizeTextForBestFit()
                                                            ? generator.fontSizeUsedForBestFit()
                                                            : m_TextComponent->fontSize());
                quad(at.x, at.y - height, at.x + 1.0f, at.y, m_TextComponent->color());
                InputMethod::SetCompositionCursorPos({at.x, at.y});
            }
        } else {
            const int start = std::max(0, std::min(m_CaretPosition, m_CaretSelectPosition) - m_DrawStart);
            const int end = std::min(static_cast<int>(chars.size()) - 1,
                                     std::max(m_CaretPosition, m_CaretSelectPosition) - m_DrawStart);
            for (int i = start; i < end;) {
                const int line = DetermineCharacterLine(i, generator);
                const int lineEnd = line + 1 < static_cast<int>(lines.size())
                                        ? lines[static_cast<std::size_t>(line + 1)].startCharIdx - 1
                                        : static_cast<int>(chars.size()) - 1;
                const int partEnd = std::min(end, lineEnd);
                const auto& info = lines[static_cast<std::size_t>(line)];
                const auto& first = chars[static_cast<std::size_t>(i)];
                const auto& last = chars[static_cast<std::size_t>(std::max(i, partEnd - 1))];
                quad(first.cursorPos.x, info.topY - static_cast<float>(info.height),
                     last.cursorPos.x + last.charWidth, info.topY, m_SelectionColor);
                i = std::max(partEnd, i + 1);
                if (partEnd == lineEnd) ++i;
            }
        }
    }
    m_CachedInputRenderer->SetMesh(*m_Mesh);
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
ENGINE_REFLECT_BASES(InputField, "Vantrel.UI.InputField", BASES(Selectable),
                     SERIALIZED_FIELD(m_TextComponent), SERIALIZED_FIELD(m_Placeholder),
                     SERIALIZED_FIELD(m_ContentType), SERIALIZED_FIELD(m_InputType),
                     SERIALIZED_FIELD(m_LineType), SERIALIZED_FIELD(m_HideMobileInput),
                     SERIALIZED_FIELD(m_CharacterValidation), SERIALIZED_FIELD(m_CharacterLimit),
                     SERIALIZED_FIELD(m_SelectionColor), SERIALIZED_FIELD(m_Text),
                     SERIALIZED_FIELD(m_CaretBlinkRate), SERIALIZED_FIELD(m_OnValueChange),
                     SERIALIZED_FIELD(m_EndEdit));

} // namespace Vantrel::UI
