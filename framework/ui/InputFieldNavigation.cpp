// Caret moves in InputField: by character, word and line from the keys, and to the character under
// the pointer when pressed and dragged, stepping on while a drag stays outside the text.
#include "framework/ui/InputField.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextGenerator.h"
#include "framework/ui/Label.h"

#include <algorithm>

namespace Vantrel::UI {

using ::Engine::Vector2;

// ---- caret moves ----

int InputField::FindPrevWordBegin() const {
    // Starting two back skips a separator directly before the caret, so repeated moves don't stick
    // there. If the space is a separator, in "ab cd" caret 5 searches back from index 3, finds the
    // space at 2 and lands on 3; from 3 it finds none and lands on 0.
    if (m_CaretSelectPosition - 2 < 0) return 0;
    const auto found = m_Units.find_last_of(kSeparators, static_cast<std::size_t>(m_CaretSelectPosition - 2));
    return found == std::u16string::npos ? 0 : static_cast<int>(found) + 1;
}

int InputField::FindNextWordBegin() const {
    if (m_CaretSelectPosition + 1 >= TextLength()) return TextLength();
    // The search starts one past the caret, and the result is the place after the separator found.
    // With "ab cd" and the space as separator, caret 0 goes to 3, and caret 3 goes to the text's
    // end, 5.
    const auto found =
        m_Units.find_first_of(kSeparators, static_cast<std::size_t>(m_CaretSelectPosition + 1));
    return found == std::u16string::npos ? TextLength() : static_cast<int>(found) + 1;
}

void InputField::MoveLeft(bool shift, bool ctrl) {
    // m_CaretPosition is the fixed end of the selection and m_CaretSelectPosition the moving one.
    // Without shift, a selection collapses to its left edge and the key is used up, with no
    // further step.
    if (hasSelection() && !shift) {
        m_CaretPosition = m_CaretSelectPosition = std::min(m_CaretPosition, m_CaretSelectPosition);
        return;
    }
    // At caret 0 the plain step gives -1, which ClampPos has to catch.
    const int position = ClampPos(ctrl ? FindPrevWordBegin() : m_CaretSelectPosition - 1);
    m_CaretSelectPosition = position;
    // With shift held the fixed end stays behind, which creates or extends the selection.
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
    // Unlike MoveLeft this doesn't return after collapsing: the line move then starts from the
    // selection's upper edge. Single-line fields jump to the start of the text.
    if (hasSelection() && !shift)
        m_CaretPosition = m_CaretSelectPosition = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int position = multiLine() ? LineUpCharacterPosition(m_CaretSelectPosition) : 0;
    m_CaretSelectPosition = position;
    if (!shift) m_CaretPosition = position;
}

void InputField::MoveDown(bool shift) {
    // Collapses to the lower edge first, so the move down starts below the whole selection.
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
    // The end is the line's last character, one before the next line's start, so that a caret
    // placed past the right edge stays on this line.
    const int end = line + 1 < static_cast<int>(lines.size())
                        ? lines[static_cast<std::size_t>(line + 1)].startCharIdx - 1
                        : static_cast<int>(chars.size()) - 1;
    for (int i = start; i < end; ++i) {
        const auto& c = chars[static_cast<std::size_t>(i)];
        // The character's midpoint decides the side: for one at x 10 with width 8, x 13 returns it
        // and x 15 moves on to the next.
        if (x < c.cursorPos.x + c.charWidth * 0.5f) return i;
    }
    // On a line without characters of its own, end can be start - 1; max keeps the result from
    // slipping onto the line before.
    return std::max(start, end);
}
} // namespace

// Keeps the caret's x and picks the nearest character one line up. The generator holds text from
// m_DrawStart on, so that offset is taken off for the lookup and added back to the result: with
// m_DrawStart 10, caret 25 is character 15. No label, a caret outside the generated text or the
// first line gives 0.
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

// Mirror of LineUpCharacterPosition, with the end of the text as the result where no lower line
// can be found.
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
    // ScreenToLocal and GetCharacterIndexFromPosition use m_TextComponent unchecked, so the
    // pointer handlers must pass this test before calling them.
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

// The result counts from the generator's first character; callers add m_DrawStart to get a text
// position.
int InputField::GetCharacterIndexFromPosition(const Vector2& pos) const {
    auto& generator = const_cast<Label*>(m_TextComponent.get())->cachedTextGenerator();
    if (generator.lineCount() == 0) return 0;
    const auto& lines = generator.lines();
    int line = static_cast<int>(lines.size()) - 1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const auto& info = lines[static_cast<std::size_t>(i)];
        // Y grows upwards, so this takes the first line whose bottom edge lies below the pointer.
        // With topY 0 and height 20, y -15 picks the line and y -25 goes on. A pointer above the
        // text gets the first line, one below it the last.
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
    // Read before the base handler and ActivateInputField run, as it must tell the state from
    // before them.
    const bool hadFocusBefore = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    if (!InPlaceEditing()) {
        ActivateInputField();
        return;
    }
    // Only a press on a field that already had input places the caret. Setting both ends drops the
    // selection and gives a following drag its fixed end.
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
    // Keeps MouseDragOutsideRect looping until OnEndDrag clears it.
    m_UpdateDrag = true;
}

void InputField::OnDrag(::Engine::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    const Vector2 local = ScreenToLocal(eventData.position(), eventData.pressEventCamera());
    // Only the moving end follows the pointer; the fixed end stays where the press left it.
    m_CaretSelectPosition = ClampPos(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    // Kept for MouseDragOutsideRect, which goes on stepping from this position when the pointer
    // rests and no drag events arrive.
    m_DragScreenPosition = eventData.position();
    m_DragPositionOutOfBounds = !::Engine::RectTransformUtility::RectangleContainsScreenPoint(
        m_TextComponent->rectTransform(), eventData.position(), eventData.pressEventCamera());
    // One routine at a time; a second would double the stepping rate.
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
    // Tested again after each wait, so the routine ends once the drag stops, the pointer returns
    // to the text or the label is gone.
    while (m_UpdateDrag && m_DragPositionOutOfBounds && m_TextComponent) {
        const Vector2 local = ScreenToLocal(m_DragScreenPosition, camera.get());
        const ::Engine::Rect rect = m_TextComponent->rectTransform()->rect();
        // Multi-line fields step only vertically and single-line ones only horizontally, with
        // shift set so that the selection grows.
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
        // Despite their names, both constants are delays in seconds: a larger value scrolls more
        // slowly.
        co_yield ::Engine::Wait::SecondsRealtime(multiLine() ? kVScrollSpeed : kHScrollSpeed);
    }
}

} // namespace Vantrel::UI
