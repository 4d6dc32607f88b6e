#pragma once
// Outlined text with an outlined drop shadow, all in the effect colour: the glyphs get four outline
// copies towards the diagonals, and a copy `shadowDistance` (scaled to the font size) below them gets
// four of its own. The copies are made in one shared vertex list, sized once before they are made.
#include "engine/core/Object.h"
#include "engine/ui/Shadow.h"

namespace Engine {
class Text;
}

namespace Game {

class ShadowedOutline final : public Engine::Shadow {
public:
    // Factor on the effect distance for the outline copies.
    static constexpr float EffectScale = 1.5f;

    float shadowDistance = 6.0f; // drop of the shadow below the text, before the font scale

    // The text on this object, looked up once; null when the object has none.
    Engine::Text* text();

    void ModifyMesh(Engine::VertexHelper& vertexHelper) override;

private:
    Engine::Ref<Engine::Text> _text;
    bool _textLookedUp = false;
};

} // namespace Game
