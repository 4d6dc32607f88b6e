/*
 * Fills one rung of the rank ladder from a RankConfig and handles the tap on its reward. SetData
 * compares the rank's id with the player's current, granted and first available ids from
 * RankSystem, which decides the bar, the claim state and the zoom. It keeps a copy of the rank,
 * and OnRewardClick later checks that copy against fresh values from RankSystem. The card does not
 * refresh itself, so progress shows after the next SetData.
 */
#include "game/menus/RankCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/menus/RankBadge.h"
#include "game/menus/RewardItemCard.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/CurrencyType.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(RankCard, "Game.RankCard", BASES(Engine::Component), FIELD(progressBar), FIELD(cupsLabel),
                     FIELD(rankCard), FIELD(rankBadge), FIELD(rankName), FIELD(rankCups), FIELD(rewardCard));

void RankCard::Awake() {
    // The flag keeps the tap from being added twice, which would run the claim twice for one tap.
    if (rewardCard && rewardCard->button && !_listening) {
        _listening = true;
        rewardCard->button->onClick.Add([this] { OnRewardClick(); });
    }
}

void RankCard::SetData(const RankConfig& rank) {
    const int current = RankSystem::CurrentId();
    const int granted = RankSystem::GrantedRewardId();
    const int first = RankSystem::GetFirstAvailableId();

    // The ladder segment below the rank.
    if (progressBar) {
        // Rank 0 has no segment below it. For the others, with a current rank of 3, ranks up to 3
        // are full, rank 4 shows the running progress and rank 5 onward is empty.
        progressBar->gameObject()->SetActive(rank.id != 0);
        if (rank.id <= current) {
            progressBar->cycledValue = false;
            progressBar->UpdateFill(1.0f, false, 0.0f);
        } else if (rank.id == current + 1) {
            progressBar->cycledValue = true;
            progressBar->UpdateFill(RankSystem::Progress(), false, 0.0f);
        } else {
            progressBar->cycledValue = false;
            progressBar->UpdateFill(0.0f, false, 0.0f);
        }
    }

    // The tier, or only the cups of an intermediate rank.
    const bool named = rank.tier >= 0;
    if (rankCard) rankCard->SetActive(named);
    if (cupsLabel) {
        cupsLabel->gameObject()->SetActive(!named);
        if (!named) cupsLabel->SetTextDirectly(std::to_string(rank.minCups));
    }
    if (named) {
        if (rankBadge) rankBadge->SetTier(rank.tier);
        if (rankName) rankName->SetText("TIER_" + std::to_string(rank.tier));
        if (rankCups) {
            rankCups->gameObject()->SetActive(rank.id != 0);
            rankCups->SetTextDirectly(std::to_string(rank.minCups));
        }
    }

    // The reward: the first that applies.
    if (rewardCard) {
        const bool exists = RankSystem::CheckRewardExists(rank);
        rewardCard->gameObject()->SetActive(exists);
        if (exists) {
            // One reward is shown even if the config holds several: box, then coins, gems and car.
            // The part is what remains once CheckRewardExists has reported a reward and none of
            // the others applied.
            if (rank.box >= BoxType::Normal)
                rewardCard->SetData(rank.box);
            else if (rank.coins >= 1)
                rewardCard->SetData(CurrencyType::Coin, rank.coins);
            else if (rank.gems >= 1)
                rewardCard->SetData(CurrencyType::Gem, rank.gems);
            else if (static_cast<int>(rank.car) >= 0)
                rewardCard->SetData(rank.car);
            else
                rewardCard->SetData(rank.part);
            if (rank.box >= BoxType::Normal)
                if (auto* rect = rewardCard->GetComponent<Engine::RectTransform>())
                    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, BoxCardHeight);
            using Status = RewardItemCard::Status;
            // With a current rank of 5 and rewards granted up to 3, rank 3 is granted, 4 and 5 are
            // available and 6 is locked.
            rewardCard->SetStatus(rank.id <= current ? (granted >= rank.id ? Status::Granted : Status::Available)
                                                     : Status::Locked);
            rewardCard->SetZooming(rank.id == first);
        }
    }
    _rank = rank;
}

void RankCard::OnRewardClick() {
    // This check comes first because a rank not yet reached can also have an earlier reward
    // waiting, and the missing cups are the reason to tell.
    if (_rank.id > RankSystem::CurrentId()) {
        UIRequests::ShowGeneralTip("NOT_ENOUGH_TROPHIES", 2.0f);
        return;
    }
    if (RankSystem::GetFirstAvailableId() < _rank.id) {
        UIRequests::ShowGeneralTip("CLAIM_PREVIOUS_REWARD_TIP", 2.0f);
        return;
    }
    RankSystem::GiveReward(_rank, rewardCard ? rewardCard->transform() : transform());
}

} // namespace Game
