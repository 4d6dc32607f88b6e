/*
 * Keeps an image on a placeholder in a text by laying the text out itself and taking the centre of
 * the placeholder's quad. Awake replaces the marks and records the place of the first in index and
 * the result in _shownText. Each LateUpdate checks whether the text has changed since, then lays
 * it out again and moves the image.
 */
#include "game/menus/PositionInText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf16.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/ILocalizedLabel.h"

#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(PositionInText, "Game.PositionInText", BASES(Engine::Component), FIELD(uiCamera),
                     FIELD(image), FIELD(label), FIELD(imageParentTrans), FIELD(canvas));

void PositionInText::Awake() {
    canvas = GetComponentInParent<Engine::Canvas>(true);
    if (image) imageParentTrans = image->parentRect();
    label = GetComponent<Engine::Text>();
    ReplaceMarks();
}

void PositionInText::LateUpdate() {
    PrintPos();
}

bool PositionInText::ReplaceMarks() {
    Engine::Text* text = label.get();
    if (!text) return false;
    const std::string& current = text->text();
    const std::size_t first = current.find(Mark);
    // Leaves index and _shownText alone, so the place found earlier stays valid while the text is
    // unchanged.
    if (first == std::string::npos) return false;
    std::string replaced;
    replaced.reserve(current.size());
    std::size_t from = 0;
    // Copies the stretch before each mark, adds one space and continues behind the mark. "Win {G}
    // now" becomes "Win", three spaces and "now", with index 4.
    for (std::size_t at = first; at != std::string::npos; at = current.find(Mark, from)) {
        replaced.append(current, from, at - from);
        replaced += ' ';
        from = at + Mark.size();
    }
    replaced.append(current, from);
    // Counted in UTF-16 units to match the generator's quads; a byte offset would be too large
    // after any non-ASCII character. Only the first mark gets the image.
    index = static_cast<int>(Engine::Utf16Length(std::string_view(current).substr(0, first)));
    // Copied now, since the string is moved into the label below.
    _shownText = replaced;
    // A label keeps its translation key: the replaced text is only shown, as its own layout shows text.
    if (auto* localized = dynamic_cast<Vantrel::UI::ILocalizedLabel*>(text))
        localized->SetText(std::move(replaced));
    else
        text->SetText(std::move(replaced));
    return true;
}

void PositionInText::PrintPos() {
    Engine::Text* text = label.get();
    if (!text) return;
    // Shown again with its marks (translated, re-wrapped): replace them again. Another text without
    // marks leaves the image where it is.
    if (!ReplaceMarks() && text->text() != _shownText) index = -1;
    const std::string& shown = text->text();
    // Covers both the -1 of a text without a mark and an index past the end of the text.
    if (index < 0 || static_cast<std::size_t>(index) >= Engine::Utf16Length(shown)) return;
    Engine::RectTransform* rect = text->rectTransform();
    if (!rect) return;
    const Engine::Rect& area = rect->rect();
    if (!_generator.Populate(shown, text->GetGenerationSettings({area.width, area.height}))) return;
    // Every UTF-16 unit, newlines included, has one quad of four vertices.
    const int first = 4 * index;
    const std::vector<Engine::UIVertex>& verts = _generator.verts();
    // Index 4 needs vertices 16 to 19; with fewer laid out, the image stays where it was.
    if (first + 3 >= static_cast<int>(verts.size())) return;
    Engine::Vector3 sum = Engine::Vector3::zero();
    for (int i = 0; i < 4; ++i)
        sum = sum + verts[static_cast<std::size_t>(first + i)].position;
    // A quarter of the four corners' sum is the centre of the quad, still in the label's local
    // space.
    PrintWorldPos(sum * 0.25f);
}

void PositionInText::PrintWorldPos(const Engine::Vector3& point) {
    Engine::Text* text = label.get();
    Engine::RectTransform* target = image.get();
    if (!text || !target) return;
    // Set as a world position, so the image need not share the label's parent.
    target->transform()->SetPosition(text->transform()->TransformPoint(point));
}

} // namespace Game
