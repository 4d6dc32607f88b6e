#pragma once
// The player's rank insignia: the tier's symbol and its division's symbol, each with a shine. The symbols
// are indexed by tier; a tier outside them is not shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
class ShineEffect;
} // namespace Engine

namespace Game {

class RankBadge final : public Engine::Component {
public:
    struct Symbol {
        std::shared_ptr<Engine::Sprite> tier;
        std::shared_ptr<Engine::Sprite> division;
    };

    Engine::Ref<Engine::Image> tierImage;
    Engine::Ref<Engine::Image> divisionImage;
    Engine::Ref<Engine::ShineEffect> tierShiny;
    Engine::Ref<Engine::ShineEffect> divisionShiny;
    std::vector<Symbol> symbols; // index = tier

    // Shows a tier's symbols; a tier below 0 or past the symbols changes nothing.
    void SetTier(int tier);
    // The tier shown; -1 before the first.
    int Tier() const { return _tier; }
    // Plays both shines after `delay` seconds.
    void Shine(float delay);

    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void PlayShines();

    int _tier = -1;
};

} // namespace Game
