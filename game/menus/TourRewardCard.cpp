/*
 * Shows one step of the star ladder and answers taps on it. SetData keeps a copy of the reward and
 * reads the granted state once, so it has to run again after a grant for the dimming and the check
 * mark to follow. OnClick uses the copied threshold but counts the stars anew at each tap.
 */
#include "game/menus/TourRewardCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/menus/UIManager.h"

#include <string>
#include <vector>

namespace Game {

ENGINE_REFLECT_BASES(TourRewardCard, "Game.TourRewardCard", BASES(Engine::Component), FIELD(canvasGroup),
                     FIELD(coinsImage), FIELD(gemsImage), FIELD(boxImage), FIELD(coinsLabel), FIELD(gemsLabel),
                     FIELD(checkIcon));

void TourRewardCard::Awake() {
    if (_listening) return;
    if (auto* button = GetComponent<Engine::Button>()) {
        _listening = true;
        button->onClick.Add([this] { OnClick(); });
    }
}

void TourRewardCard::SetData(const Tournament::Reward& reward) {
    _reward = reward;
    const bool granted = Tournament::CheckRewardGranted(reward);
    if (coinsImage) coinsImage->gameObject()->SetActive(reward.coins > 0);
    if (gemsImage) gemsImage->gameObject()->SetActive(reward.gems > 0);
    // Box types count from 0: the Normal box shows too.
    const bool box = reward.box != BoxType::None;
    if (boxImage) {
        boxImage->gameObject()->SetActive(box);
        // When no sprite is found for the type, the image keeps the picture it had.
        if (box)
            if (auto sprite = GraphicManager::GetBoxImage(reward.box)) boxImage->SetSprite(sprite);
    }
    if (coinsLabel) coinsLabel->SetTextDirectly(std::to_string(reward.coins));
    if (gemsLabel) gemsLabel->SetTextDirectly(std::to_string(reward.gems));
    if (canvasGroup) canvasGroup->SetAlpha(granted ? 0.5f : 1.0f);
    if (checkIcon) checkIcon->SetActive(granted);
}

void TourRewardCard::OnClick() {
    // A step at 10 stars with 7 collected reports 3 missing; from 10 stars on a tap shows nothing,
    // whether the reward has been granted or not.
    const int missing = _reward.minStars - Tournament::TotalStars();
    if (missing >= 1) UIManager::ShowGeneralTipFormat("NOT_ENOUGH_STARS", std::vector<std::string>{std::to_string(missing)});
}

} // namespace Game
