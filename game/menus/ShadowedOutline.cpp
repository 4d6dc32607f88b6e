/*
 * Takes the text's triangles out of the vertex helper, adds shifted copies in a shared list and
 * puts the enlarged list back as the mesh. Each copy step works on the range that begins where the
 * step before it ended, so start and end must move on together. The font size scales only the drop
 * of the shadow, not the width of the outline.
 */
#include "game/menus/ShadowedOutline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Color32.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

#include <iterator>

namespace Game {

namespace {
// The font scale: a 50-point text gives 1; without a text, the scale of a 40-point one.
constexpr float FontScalePerPoint = 0.02f;
constexpr float ScaleWithoutText = 0.8f;
} // namespace

// A lookup that finds no text counts as done, so a text added later goes unnoticed; without a game
// object nothing is recorded and the next call tries again.
Engine::Text* ShadowedOutline::text() {
    if (!_textLookedUp && gameObject()) {
        _text = gameObject()->GetComponent<Engine::Text>();
        _textLookedUp = true;
    }
    return _text.get();
}

void ShadowedOutline::ModifyMesh(Engine::VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<Engine::UIVertex>& stream = sharedStream();
    vh.GetUIVertexStream(stream);
    const Engine::Text* label = text();
    const float k = label ? static_cast<float>(label->fontSize()) * FontScalePerPoint : ScaleWithoutText;
    // With a shadowDistance of 6, a 50-point text drops its shadow by 6 units and a 40-point one
    // by 4.8.
    const float s = shadowDistance * k;
    const float ox = effectDistance().x * EffectScale;
    const float oy = effectDistance().y * EffectScale;
    // The text itself, then its drop shadow; each gets its outline.
    const float offsets[2][2] = {{0.0f, 0.0f}, {0.0f, -s}};
    const size_t count = stream.size();
    // Room for the original vertices plus nine copies, four in the first pass and five in the
    // second: 600 vertices need 6000.
    const size_t needed = std::size(offsets) * count * 5;
    if (stream.capacity() < needed) stream.reserve(needed);
    const Engine::Color32 color = Engine::Color32::FromColor(effectColor());
    int start = 0;
    for (const auto& o : offsets) {
        const float x = o[0], y = o[1];
        // The first pass has no shift and makes outline copies only.
        if (x != 0.0f || y != 0.0f) {
            const int end = static_cast<int>(stream.size());
            ApplyShadow(stream, color, start, end, x, y);
            start = end;
        }
        const float around[4][2] = {{x + ox, y + oy}, {x + ox, y - oy}, {x - ox, y + oy}, {x - ox, y - oy}};
        for (const auto& a : around) {
            const int end = static_cast<int>(stream.size());
            ApplyShadow(stream, color, start, end, a[0], a[1]);
            start = end;
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
    // The shared list keeps its capacity for the next rebuild.
    stream.clear();
}

ENGINE_REFLECT_BASES(ShadowedOutline, "Game.ShadowedOutline", BASES(Engine::Shadow), FIELD(shadowDistance));

} // namespace Game
