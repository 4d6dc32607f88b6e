#include "game/menus/RankBadge.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"

#include <algorithm>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(RankBadge, "Game.RankBadge", BASES(Engine::Component), FIELD(image), FIELD(tierLabel));

namespace {
// Bronze to champion.
constexpr float kBadgeTierTints[6][3] = {{0.7f, 0.45f, 0.25f}, {0.75f, 0.78f, 0.82f}, {1.0f, 0.8f, 0.25f},
                                    {0.35f, 0.85f, 0.9f}, {0.55f, 0.4f, 1.0f}, {1.0f, 0.35f, 0.3f}};
} // namespace

void RankBadge::SetTier(int tier) {
    _tier = tier;
    const int index = std::clamp(tier, 0, 5);
    if (image) image->SetColor({kBadgeTierTints[index][0], kBadgeTierTints[index][1], kBadgeTierTints[index][2], 1.0f});
    if (tierLabel) tierLabel->SetTextDirectly(std::to_string(tier + 1));
}

} // namespace Game
