// What InputField shows: its text (with the composition, or as asterisks) in the range around the
// caret through its text component, and its own blinking caret and selection drawn over the text.
#include "framework/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf16.h"
#include "engine/math/Color32.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputMethod.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/VertexHelper.h"
#include "framework/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::UI {

using ::Engine::InputMethod;
using ::Engine::Vector2;

// ---- label ----

void InputField::SendOnValueChangedAndUpdateLabel() {
    // Listeners run before the refresh, so a change that one of them makes to the text is already
    // part of what UpdateLabel reads.
    m_OnValueChange.Execute(m_Text);
    UpdateLabel();
}

// Rebuilds the shown string from scratch in a fixed order: join text and composition, mask, lay
// out the whole result, pick the draw range, then cut to it. A call that arrives while a refresh
// is running returns at once through m_PreventFontCallback.
void InputField::UpdateLabel() {
    Label* label = m_TextComponent.get();
    if (!label || !label->font() || m_PreventFontCallback) return;
    m_PreventFontCallback = true;
    std::u16string full;
    const std::string& composition = InputMethod::compositionString();
    // The composition is only shown here and m_Units stays as it is. With "abcd", the caret at 2
    // and the composition "xy", the label gets "abxycd".
    if (!composition.empty()) {
        full = m_Units.substr(0, static_cast<std::size_t>(m_CaretPosition)) + ::Engine::ToUtf16(composition) +
               m_Units.substr(static_cast<std::size_t>(m_CaretPosition));
    } else {
        // text() is read instead of m_Units because it gives the on-screen keyboard's live text
        // while that keyboard is open.
        full = ::Engine::ToUtf16(text());
    }
    // One mask character stands for each UTF-16 unit, so caret and range indices mean the same in
    // the masked string as in the real one. A surrogate pair therefore shows as two.
    std::u16string processed =
        m_InputType == InputType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
    const bool isEmpty = full.empty();
    if (m_Placeholder) m_Placeholder->SetEnabled(isEmpty);
    // Without focus the old scroll position is dropped and the range starts again from the whole
    // text; the range search below then cuts it to what fits.
    if (!m_AllowInput) {
        m_DrawStart = 0;
        m_DrawEnd = static_cast<int>(processed.size());
    }
    if (!isEmpty) {
        const Vector2 extents =
            label->rectTransform() ? label->rectTransform()->rect().size() : Vector2::zero();
        ::Engine::TextGenerationSettings settings = label->GetGenerationSettings(extents);
        // The range search measures characters that lie outside the rectangle, so the generator
        // has to lay those out too.
        settings.generateOutOfBounds = true;
        ::Engine::TextGenerator& generator = label->cachedTextGeneratorForLayout();
        // This generator holds the whole text, so its indices are text indices. RebuildCaret uses
        // the label's other generator and subtracts m_DrawStart there.
        generator.Populate(::Engine::ToUtf8(processed), settings);
        SetDrawRangeToContainCaretPosition(caretPosition(), generator);
        // The range search leaves the range alone when the generator has no lines, and substr
        // throws on a start past the end. An old range of 8 to 12 on a text of 5 units becomes 5
        // to 5.
        m_DrawStart = std::clamp(m_DrawStart, 0, static_cast<int>(processed.size()));
        m_DrawEnd = std::clamp(m_DrawEnd, m_DrawStart, static_cast<int>(processed.size()));
        processed = processed.substr(static_cast<std::size_t>(m_DrawStart),
                                     static_cast<std::size_t>(m_DrawEnd - m_DrawStart));
        // Restarts the blink phase, so the caret stays visible while text keeps changing.
        SetCaretVisible();
    }
    m_Shown = ::Engine::ToUtf8(processed);
    label->SetTextDirectly(m_Shown);
    MarkGeometryAsDirty();
    // Cleared only after the label has taken the text, so a call that comes back here because of
    // that change does nothing.
    m_PreventFontCallback = false;
}

// Picks the half-open range from m_DrawStart to m_DrawEnd that fits the rectangle and holds the
// caret. It starts from the previous range, so a caret that moves inside the visible text does not
// scroll it.
void InputField::SetDrawRangeToContainCaretPosition(int caretPos, const ::Engine::TextGenerator& generator) {
    if (generator.lineCount() <= 0) return;
    const Vector2 extents = generator.rectExtents().size();
    const auto& chars = generator.characters();
    // The generator holds one character more than the text, for the position after the last one.
    // "abc" gives a count of 4 and a length of 3.
    const int length = generator.characterCount() - 1;
    m_DrawEnd = std::min(m_DrawEnd, length);
    m_DrawStart = std::min(m_DrawStart, m_DrawEnd);
    if (multiLine()) {
        const auto& lines = generator.lines();
        const int lineCount = static_cast<int>(lines.size());
        const auto lineEnd = [&](int line) {
            // The end is exclusive: it is the start of the next line, so a line break belongs to
            // the line it closes.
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
            // Grows down first to keep the top line in place, then up with the room left over, so
            // the view fills again when lines at the end are deleted.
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
    // A caret at the end of scrolled text also counts, so that deleting there brings hidden text
    // back in from the left. With m_DrawStart at 0 nothing is hidden on that side.
    if (caretPos > m_DrawEnd || (caretPos == m_DrawEnd && m_DrawStart > 0)) {
        // The range ends at the caret and reaches as far left as fits.
        m_DrawEnd = std::min(caretPos, length);
        // With a width of 50, characters 10 wide, 8 units of text and the caret at 8, the loop
        // takes units 7 down to 3 and stops at 2. The step after it gives the range 3 to 8.
        for (m_DrawStart = m_DrawEnd - 1; m_DrawStart >= 0; --m_DrawStart) {
            const float w = chars[static_cast<std::size_t>(m_DrawStart)].charWidth;
            if (width + w > extents.x) break;
            width += w;
        }
        ++m_DrawStart;
    } else {
        if (caretPos < m_DrawStart) m_DrawStart = caretPos;
        // An empty range makes the loop below measure again from m_DrawStart. In the same example,
        // a caret moved back to 1 gives 1 to 6.
        m_DrawEnd = m_DrawStart;
    }
    // Fills the remaining width to the right; width already counts what the leftward search took.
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
    // CaretBlink reads this time on each pass, so a running routine changes phase without being
    // restarted.
    m_BlinkStartTime = ::Engine::Time::unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive() {
    if (!m_AllowInput) return;
    if (m_CaretBlinkRate > 0.0f) {
        // At most one blink routine runs at a time, and none is started on an inactive object.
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
        // The rate is read again each frame, so a new value takes effect at once. At 0.85 the
        // period is about 1.18 seconds and the caret shows for the first 0.59.
        const float period = 1.0f / m_CaretBlinkRate;
        const bool shown =
            std::fmod(::Engine::Time::unscaledTime() - m_BlinkStartTime, period) < period * 0.5f;
        if (m_CaretVisible != shown) {
            m_CaretVisible = shown;
            // No caret is drawn while there is a selection, so the mesh would come out the same.
            if (!hasSelection()) MarkGeometryAsDirty();
        }
        co_yield ::Engine::Wait::NextFrame();
    }
}

void InputField::MarkGeometryAsDirty() {
    // Only a mark: RebuildCaret clears it, so several changes before a rebuild cost one mesh.
    m_CaretDirty = true;
}

void InputField::EnsureCaret() {
    if (caretRectTrans || !m_TextComponent) return;
    ::Engine::Transform* parent = m_TextComponent->transform()->parent();
    if (!parent) return;
    auto* caret = ::Engine::RectTransform::Create(gameObject()->name() + " Input Caret", parent);
    caret->transform()->SetAsFirstSibling();
    caret->gameObject()->SetLayer(gameObject()->layer());
    // The caret object shares the text's parent; a layout there must not move it or make room for
    // it.
    caret->gameObject()->AddComponent<::Engine::LayoutElement>()->SetIgnoreLayout(true);
    m_CachedInputRenderer = caret->gameObject()->AddComponent<::Engine::CanvasRenderer>();
    caretRectTrans = caret;
    if (!m_Mesh) m_Mesh = std::make_unique<::Engine::VertexHelper>();
}

void InputField::DestroyCaret() {
    if (m_CachedInputRenderer) m_CachedInputRenderer->Clear();
    if (caretRectTrans) ::Engine::Object::Destroy(caretRectTrans->gameObject());
    // EnsureCaret takes a null reference as the sign to create a new caret object. The mesh is
    // kept for reuse.
    caretRectTrans = nullptr;
    m_CachedInputRenderer = nullptr;
}

void InputField::RebuildCaret() {
    m_CaretDirty = false;
    if (!shouldHideMobileInput() || !m_TextComponent) return;
    EnsureCaret();
    if (!m_CachedInputRenderer || !m_Mesh) return;
    ::Engine::RectTransform* labelRect = m_TextComponent->rectTransform();
    // The mesh uses the text's character positions unchanged, which holds only while both
    // rectangles agree, so the placement is copied on each rebuild.
    if (caretRectTrans && labelRect) {
        // The caret object sits exactly over the text.
        caretRectTrans->SetAnchorMin(labelRect->anchorMin());
        caretRectTrans->SetAnchorMax(labelRect->anchorMax());
        caretRectTrans->SetAnchoredPosition(labelRect->anchoredPosition());
        caretRectTrans->SetSizeDelta(labelRect->sizeDelta());
        caretRectTrans->SetPivot(labelRect->pivot());
    }
    m_Mesh->Clear();
    // Without focus the mesh stays empty, and setting it below removes an old caret or selection.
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
            // This generator holds only the shown part: a caret at 8 with m_DrawStart at 3 is its
            // character 5. The result is negative when the caret lies left of the range.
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
            // Draws one rectangle per line. With lines starting at 0 and 6 and a selection of 2 to
            // 9, the first covers characters 2 to 4, index 5 closes the line and is passed over,
            // and the second covers 6 to 8.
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

} // namespace Vantrel::UI
