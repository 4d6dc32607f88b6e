// Editing in InputField: the keys of a hardware keyboard, the clipboard, deletions and insertions
// within the character limit, and the validation of typed characters by the content type.
#include "framework/ui/InputField.h"

#include "engine/core/Utf16.h"
#include "engine/device/Device.h"
#include "engine/ui/Font.h"
#include "framework/ui/Label.h"

#include <algorithm>

namespace Vantrel::UI {

using ::Engine::KeyCode;

namespace {

bool IsAsciiLetter(char16_t c) {
    // ASCII only, so Alphanumeric and EmailAddress refuse accented letters.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsLetter(char16_t c) {
    // Beyond ASCII, a letter is a character whose upper and lower case differ. "é" counts, while
    // characters of scripts without case do not.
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

// ---- keys ----

InputField::EditState InputField::KeyPressed(const ::Engine::KeyEvent& evt) {
    const bool shift = evt.shift();
    const bool ctrl = evt.control() || evt.command();
    // Alt is excluded because some keyboard layouts send AltGr as Ctrl with Alt; such a key has to
    // reach the character handling below and type its character.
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
        // Without the shortcut modifiers the key goes on to be typed as a plain character.
        break;
    case KeyCode::C:
        if (ctrlOnly) {
            CopyToClipboard();
            return EditState::Continue;
        }
        break;
    case KeyCode::V:
        if (ctrlOnly) {
            // Pasted text takes the same path as typing, one character at a time, so the
            // validation and the limit apply and the first accepted character replaces the
            // selection.
            Append(::Engine::Device::clipboard());
            return EditState::Continue;
        }
        break;
    case KeyCode::X:
        if (ctrlOnly) {
            // The copy comes first because Delete removes the selection it reads.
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
        // Return ends the edit for SingleLine and MultiLineSubmit; with MultiLineNewline it goes
        // on and is typed as a line break.
        if (m_LineType != LineType::MultiLineNewline) return EditState::Finish;
        break;
    case KeyCode::Escape:
        // Tells the end of the edit that it was canceled, so the first text is restored.
        m_WasCanceled = true;
        return EditState::Finish;
    default:
        break;
    }
    char16_t c = evt.character;
    if (!multiLine() && (c == u'\t' || c == u'\r' || c == u'\n')) return EditState::Continue;
    // A carriage return and character 3 are both typed as a newline, so typed line breaks have one
    // form.
    if (c == u'\r' || c == 3) c = u'\n';
    if (IsValidChar(c)) Append(c);
    return EditState::Continue;
}

bool InputField::IsValidChar(char16_t c) const {
    if (c == 0 || c == 0x7F) return false;
    // Tab and newline need no glyph. Any other character must exist in the label's font, so
    // without a label or a font nothing else can be typed.
    if (c == u'\t' || c == u'\n') return true;
    const Label* label = m_TextComponent.get();
    return label && label->font() && label->font()->HasCharacter(c);
}

std::u16string InputField::SelectedUnits() const {
    if (!hasSelection()) return {};
    // The caret may stand on either side of the anchor: positions 7 and 3 give units 3 to 6 both
    // ways.
    const int start = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int end = std::max(m_CaretPosition, m_CaretSelectPosition);
    return m_Units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void InputField::CopyToClipboard() const {
    // A password never leaves the field.
    ::Engine::Device::SetClipboard(m_InputType == InputType::Password ? std::string()
                                                                      : ::Engine::ToUtf8(SelectedUnits()));
}

// Does not report the change; the caller must do so when this returns true. That lets Insert
// replace a selection with a single notification.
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
    // Indices count UTF-16 units. For "a" followed by a surrogate pair, the caret at 3 gives 2,
    // then 1, so both halves go and the caret ends at 1.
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
    // The caret index stays, since the text behind it moves up to it.
    m_Units.erase(static_cast<std::size_t>(m_CaretPosition), static_cast<std::size_t>(count));
    StoreUnits();
    m_CaretSelectPosition = m_CaretPosition;
    SendOnValueChangedAndUpdateLabel();
}

void InputField::Append(std::string_view input) {
    // Line breaks and tabs are dropped here even in a multi-line field: "ab", a newline and "cd"
    // come in as "abcd". Each accepted character raises its own change event.
    for (char16_t c : ::Engine::ToUtf16(input))
        if (c >= u' ') Append(c);
}

void InputField::Append(char16_t input) {
    // Characters are handled one unit at a time, and half of a surrogate pair is not a character
    // on its own, so both halves are refused.
    if (::Engine::IsHighSurrogate(input) || ::Engine::IsLowSurrogate(input)) return;
    if (!InPlaceEditing()) return;
    // The start of the selection, since Insert removes the selection and then inserts there. The
    // validation still sees the text with the selection in it.
    const int at = std::min(m_CaretPosition, m_CaretSelectPosition);
    // A validator set by the caller replaces the content type's validation; the two are not
    // combined.
    if (m_OnValidateInput)
        input = m_OnValidateInput(m_Text, at, input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(m_Units, at, input);
    // A refused character leaves the selection in place, because nothing has been deleted yet.
    if (input == 0) return;
    Insert(input);
}

void InputField::Insert(char16_t c) {
    // The selection goes first, so a full field still takes the character in its place.
    const bool deleted = Delete();
    // A limit of 0 or less means none. With a limit of 4, "abcd" and "bc" selected, typing "x"
    // gives "axd". If the text is still at the limit after the removal, only the removal is
    // reported.
    if (m_CharacterLimit > 0 && TextLength() >= m_CharacterLimit) {
        if (deleted) SendOnValueChangedAndUpdateLabel();
        return;
    }
    m_Units.insert(m_Units.begin() + m_CaretPosition, c);
    StoreUnits();
    // Both ends move past the new character before the event goes out, so listeners that read the
    // caret see its final place.
    m_CaretSelectPosition = ++m_CaretPosition;
    SendOnValueChangedAndUpdateLabel();
}

char16_t InputField::Validate(std::u16string_view text, int pos, char16_t ch) const {
    // A disabled field lets typed characters through unchanged. AcceptedUnits calls
    // ValidateCharacter directly, so text that is set is checked either way.
    if (!enabled()) return ch;
    return ValidateCharacter(text, pos, ch);
}

std::u16string InputField::AcceptedUnits(std::u16string_view units) const {
    std::u16string built;
    if (!m_OnValidateInput && m_CharacterValidation == CharacterValidation::None) {
        built.assign(units);
    } else {
        built.reserve(units.size());
        // Each character is judged against what has been accepted so far, not against the input.
        // As an Integer, "1-2a3" becomes "123", because the minus no longer comes first.
        for (char16_t c : units) {
            if (m_OnValidateInput)
                c = m_OnValidateInput(::Engine::ToUtf8(built), static_cast<int>(built.size()), c);
            else
                c = ValidateCharacter(built, static_cast<int>(built.size()), c);
            if (c != 0) built.push_back(c);
        }
    }
    // Cut after the validation, so refused characters use up no room: "1a2b3" as an Integer with a
    // limit of 3 keeps "123".
    if (m_CharacterLimit > 0 && static_cast<int>(built.size()) > m_CharacterLimit) {
        built.resize(static_cast<std::size_t>(m_CharacterLimit));
        // Never half a character.
        if (!built.empty() && ::Engine::IsHighSurrogate(built.back())) built.pop_back();
    }
    return built;
}

char16_t InputField::ValidateCharacter(std::u16string_view text, int pos, char16_t ch) const {
    if (m_CharacterValidation == CharacterValidation::None) return ch;
    const int length = static_cast<int>(text.size());
    // The character at pos, or the last one when typing at the end: "Ann" at 3 gives the final
    // "n". An empty text counts as a space, which makes the first letter of a name a capital.
    const char16_t reference =
        length == 0 ? u' ' : text[static_cast<std::size_t>(std::clamp(pos, 0, length - 1))];
    // At the end of the text this is the last character as well. For an empty text the newline
    // matches none of the tests below.
    const char16_t next =
        length == 0 ? u'\n' : text[static_cast<std::size_t>(std::clamp(pos + 1, 0, length - 1))];
    switch (m_CharacterValidation) {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
        // Nothing may go in front of a leading minus, so "-5" with the caret at 0 refuses even a
        // digit.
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
            // "john smith" typed in order becomes "John Smith": a letter after a space is raised,
            // and a capital inside a word is lowered. After an apostrophe either case stays.
            if (IsLower(ch) && reference == u' ')
                return static_cast<char16_t>(::Engine::ToUpperInvariant(ch));
            if (IsUpper(ch) && reference != u' ' && reference != u'\'')
                return static_cast<char16_t>(::Engine::ToLowerInvariant(ch));
            return ch;
        }
        // One apostrophe in the whole text, and not at its start or after a space.
        if (ch == u'\'')
            return reference != u' ' && reference != u'\'' && next != u'\'' && !Has(text, u'\'') ? ch : 0;
        // Refuses a space at the start of an empty text and a second one in a row, as after "John
        // ".
        if (ch == u' ')
            return reference != u' ' && reference != u'\'' && next != u' ' && next != u'\'' ? ch : 0;
        return 0;
    case CharacterValidation::EmailAddress:
        if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
        // The rules judge single characters: at most one "@" gets in, but nothing here checks that
        // the finished text is a complete address.
        if (ch == u'@') return Has(text, u'@') ? 0 : ch;
        if (Has(kEmailSpecialCharacters, ch)) return ch;
        // Keeps two dots from standing side by side: "a." refuses another one, while "a.b" accepts
        // it.
        if (ch == u'.') return reference != u'.' && next != u'.' ? ch : 0;
        return 0;
    case CharacterValidation::None:
        break;
    }
    return ch;
}

} // namespace Vantrel::UI
