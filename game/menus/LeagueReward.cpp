/*
 * Shows or hides the parts of a band's header to match its reward.
 */
#include "game/menus/LeagueReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Label.h"
#include "game/progression/ShopSystem.h"

namespace Game {

ENGINE_REFLECT_BASES(LeagueReward, "Game.LeagueReward", BASES(Engine::Component), FIELD(coinsReward),
                     FIELD(gemsReward), FIELD(coinsAmount), FIELD(gemsAmount), FIELD(normalKeyIcon),
                     FIELD(superKeyIcon), FIELD(tierIcon));

// Each part is switched both on and off, because the league page keeps its headers and fills them
// again. An amount is written only from 1 up: with 0 coins the label keeps its old text while
// coinsReward is hidden.
void LeagueReward::SetData(const League::Reward& reward) {
    if (coinsReward) coinsReward->SetActive(reward.coins >= 1);
    if (reward.coins >= 1 && coinsAmount) coinsAmount->SetTextDirectly(ShopSystem::FormatCurrency(reward.coins, false));
    if (gemsReward) gemsReward->SetActive(reward.gems >= 1);
    if (reward.gems >= 1 && gemsAmount) gemsAmount->SetTextDirectly(ShopSystem::FormatCurrency(reward.gems, false));
    if (normalKeyIcon) normalKeyIcon->SetActive(reward.normalKey);
    if (superKeyIcon) superKeyIcon->SetActive(reward.superKey);
    if (tierIcon) tierIcon->SetActive(reward.promote);
}

} // namespace Game
