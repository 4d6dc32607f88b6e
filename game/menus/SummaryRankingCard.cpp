/*
 * Fills a ranking row from a racer's ghost and compares the ghost's finish time with the race
 * clock each frame. SetData enables the component to start this polling, and UpdateStep disables
 * it once the time is shown. Clearing the ghost leaves the row's texts alone, but a row still
 * polling then counts as unfinished.
 */
#include "game/menus/SummaryRankingCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/effects/Effect.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/online/RaceGhost.h"
#include "game/racing/RaceTimeManager.h"
#include "game/showroom/FullCarPreview.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(SummaryRankingCard, "Game.SummaryRankingCard", BASES(Engine::Component), FIELD(canvasGroup),
                     FIELD(rankingLabel), FIELD(nameLabel), FIELD(carIcon), FIELD(potentialLabel), FIELD(timeIcon),
                     FIELD(timeLabel), FIELD(unfinishedLabel), FIELD(highlighter), FIELD(effect));

// The flag is set only when a button was found, and it keeps a second call from adding the click
// handler twice.
void SummaryRankingCard::Awake() {
    if (_listening) return;
    if (auto* button = GetComponent<Engine::Button>()) {
        _listening = true;
        button->onClick.Add([this] { OnClick(); });
    }
}

// A null ghost gives an empty name, car id -1 and potential 0, and the row stays unfinished.
void SummaryRankingCard::SetData(std::shared_ptr<RaceGhost> ghost, int ranking, bool highlight) {
    const std::string name = ghost ? ghost->Username() : std::string();
    if (nameLabel) {
        // The name is a parameter of the key, never a format of its own.
        if (highlight)
            nameLabel->SetText("NAME_YOURSELF", name);
        else
            nameLabel->SetTextDirectly(name);
    }
    if (carIcon) carIcon->SetSprite(GraphicManager::GetCarImage(ghost ? ghost->CarId() : -1));
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(ghost ? ghost->potential : 0));
    if (canvasGroup) canvasGroup->SetAlpha(highlight ? 1.0f : 0.6f);
    if (highlighter) highlighter->SetEnabled(highlight);
    // Must come before UpdateStep, which turns the component off again if the racer has already
    // finished; the other way round, such a row would keep polling.
    SetEnabled(true);
    _ghost = std::move(ghost);
    SetRanking(ranking);
    UpdateStep();
}

void SummaryRankingCard::SetRanking(int ranking) {
    if (rankingLabel) rankingLabel->SetTextDirectly(std::to_string(ranking));
    // Places count from 1 and sibling indexes from 0, so place 1 becomes index 0.
    transform()->SetSiblingIndex(ranking - 1);
}

void SummaryRankingCard::ResetEffect() {
    if (!effect) return;
    effect->ResetEffect();
    effect->gameObject()->SetActive(false);
}

void SummaryRankingCard::PlayEffect() {
    if (!effect) return;
    // ResetEffect leaves the effect's object inactive, so it has to be activated before playing.
    effect->gameObject()->SetActive(true);
    effect->Play();
}

void SummaryRankingCard::OnClick() {
    if (_ghost) FullCarPreview::ShowCar(*_ghost);
}

void SummaryRankingCard::Update() {
    UpdateStep();
}

void SummaryRankingCard::UpdateStep() {
    // The finish counts from the exact moment: a time of 62.5 is hidden at clock 62.4 and shown at
    // 62.5. A true result also implies a ghost, which the time label below relies on.
    const bool finished = _ghost && _ghost->time <= RaceTimeManager::CurrentTime();
    if (timeIcon) timeIcon->SetActive(finished);
    if (timeLabel) {
        timeLabel->gameObject()->SetActive(finished);
        if (finished) timeLabel->SetTextDirectly(DateTimeManager::GetTimeStringShort(_ghost->time));
    }
    if (unfinishedLabel) unfinishedLabel->SetActive(!finished);
    if (finished) SetEnabled(false);
}

} // namespace Game
