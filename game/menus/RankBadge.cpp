/*
 * Sets both rank sprites from one table entry and plays both shines, at once or through a delayed
 * Invoke, passing over any image or effect that is not assigned.
 */
#include "game/menus/RankBadge.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"

namespace Game {

ENGINE_REFLECT(RankBadge::Symbol, "Game.RankBadge+Symbol", FIELD(tier), FIELD(division));
ENGINE_REFLECT_BASES(RankBadge, "Game.RankBadge", BASES(Engine::Component), FIELD(tierImage), FIELD(divisionImage),
                     FIELD(tierShiny), FIELD(divisionShiny), FIELD(symbols));

void RankBadge::SetTier(int tier) {
    if (tier < 0 || tier >= static_cast<int>(symbols.size())) return;
    const Symbol& symbol = symbols[static_cast<std::size_t>(tier)];
    if (tierImage) tierImage->SetSprite(symbol.tier);
    if (divisionImage) divisionImage->SetSprite(symbol.division);
    // Stored only once the range check has passed, so Tier() keeps naming the last accepted tier.
    _tier = tier;
}

void RankBadge::Shine(float delay) {
    if (delay <= 0.0f) {
        PlayShines();
        return;
    }
    Invoke("PlayShines", [this] { PlayShines(); }, delay);
}

void RankBadge::PlayShines() {
    if (tierShiny) tierShiny->Play();
    if (divisionShiny) divisionShiny->Play();
}

} // namespace Game
