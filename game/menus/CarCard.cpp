/*
 * Fills the card's widgets from a car model or, for a placeholder, from a rarity alone. The
 * SetData() overload with two counts does the main work: it sets stars, colours and bar, stores
 * the old and new fill, and leaves the bar at the old one. ShowProgress() can then animate between
 * the two, so it belongs after SetData(). The widget references used here are optional; a missing
 * one is skipped.
 */
#include "game/menus/CarCard.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/UIProgressBar.h"

#include <algorithm>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(CarCard, "Game.CarCard", BASES(Engine::Component), FIELD(nameLabel), FIELD(image),
                     FIELD(frameImage), FIELD(bgImage), FIELD(highlightImage), FIELD(starImages), FIELD(cover),
                     FIELD(potential), FIELD(potentialLabel), FIELD(newBarge), FIELD(partTip), FIELD(activeIcon),
                     FIELD(frameShiny), FIELD(shinyEffect), FIELD(progressBar), FIELD(blueprints),
                     FIELD(progressIcon), FIELD(lockedSprite), FIELD(lockedSpriteFull), FIELD(arrowSprite),
                     FIELD(arrowSpriteFull), FIELD(arrowAnimation));

namespace {

void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Shine(const Engine::Ref<Engine::ShineEffect>& shine, bool playing) {
    if (!shine) return;
    if (playing)
        shine->Play();
    else
        shine->Stop();
}

// The result stays within 0 and 1, so a surplus does not overfill the bar: 5 of 20 gives 0.25 and
// 30 of 20 gives 1.
float Fill(int amount, int cost) {
    return std::clamp(static_cast<float>(amount) / static_cast<float>(cost), 0.0f, 1.0f);
}

} // namespace

void CarCard::SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount) {
    _car = car;
    // A null car clears the stored model but leaves the widgets as they were.
    if (!car) return;
    const bool unlocked = car->unlocked;
    const int bpCost = car->BpCost();
    const CarRarity rarity = car->Rarity();

    UpdateStars(car->stars);
    UpdateRarity(rarity);
    UpdateProgressBar(newBpAmount, bpCost, unlocked);

    // A car without a next star has a full bar in both states, so ShowProgress() finds nothing to
    // animate.
    if (bpCost == NoCost) {
        _oldBpFill = 1.0f;
        _newBpFill = 1.0f;
    } else {
        _oldBpFill = Fill(oldBpAmount, bpCost);
        _newBpFill = Fill(newBpAmount, bpCost);
    }

    if (nameLabel) nameLabel->SetText(car->NameLocaleKey());
    if (image) image->SetSprite(GraphicManager::GetCarImage(car->configId));
    if (cover) cover->SetEnabled(!unlocked);
    ShowObject(newBarge, false);
    ShowObject(potential, true);
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(car->Potential()));

    if (progressBar) {
        // UpdateProgressBar() has already drawn the new count; this puts the bar back to the old
        // one as the starting point for ShowProgress(). With 5 blueprints before, 8 now and a cost
        // of 20 it stands at 0.25 and later runs to 0.4.
        progressBar->UpdateFill(_oldBpFill, false, 0.0f);
        progressBar->gameObject()->SetActive(true);
    }
    // The badge needs both a count that started from zero and a car marked new.
    ShowObject(newBarge, oldBpAmount == 0 && car->newAvailable);
    Shine(frameShiny, oldBpAmount < newBpAmount && rarity != CarRarity::Common);
}

void CarCard::SetData(const std::shared_ptr<CarModel>& car, bool showTips) {
    const int amount = car ? car->bpAmount : 0;
    // Equal counts mean no growth: the frame does not shine and ShowProgress() has no distance to
    // fill.
    SetData(car, amount, amount);
    // The call above may have switched the badge on for a car with zero blueprints, so it is
    // hidden again and left to showTips, whatever the count.
    ShowObject(newBarge, false);
    ShowObject(partTip, false);
    if (showTips && car && car->newAvailable) ShowObject(newBarge, true);
}

void CarCard::SetData(CarRarity rarity) {
    // Car() returns null for a placeholder, which tells it apart from a real car's card.
    _car.reset();
    if (nameLabel) nameLabel->SetText(CarSystem::GetLocaleString(rarity) ? CarSystem::GetLocaleString(rarity) : "");
    if (image) image->SetSprite(GraphicManager::Instance() ? GraphicManager::Instance()->unknownCar : nullptr);
    UpdateStars(0);
    UpdateRarity(rarity);
    if (cover) cover->SetEnabled(false);
    ShowObject(newBarge, false);
    ShowObject(potential, false);
    if (progressBar) progressBar->gameObject()->SetActive(false);
    Shine(frameShiny, static_cast<int>(rarity) >= 1);
}

void CarCard::UpdateStars(int count) {
    // The first count images are lit and the rest hidden: 3 of 5 lights indices 0 to 2. Zero hides
    // them all.
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (starImages[i]) starImages[i]->gameObject()->SetActive(static_cast<int>(i) < count);
}

void CarCard::UpdateRarity(CarRarity rarity) {
    const Engine::Color colour = GraphicManager::GetRarityColor(rarity);
    for (Engine::Image* picture : {frameImage.get(), bgImage.get(), highlightImage.get()})
        if (picture) picture->SetColor(colour);
}

void CarCard::UpdateProgressBar(int bpAmount, int bpCost, bool unlocked) {
    if (bpCost == NoCost) {
        if (progressIcon) progressIcon->gameObject()->SetActive(false);
        if (progressBar) progressBar->UpdateFill(1.0f, false, 0.0f);
        if (blueprints) blueprints->SetTextDirectly(std::to_string(bpAmount));
    } else {
        if (progressIcon) progressIcon->gameObject()->SetActive(true);
        if (progressBar) progressBar->UpdateFill(Fill(bpAmount, bpCost), false, 0.0f);
        std::string text = std::to_string(bpAmount);
        text += '/';
        text += std::to_string(bpCost);
        if (blueprints) blueprints->SetTextDirectly(text);
    }
    // With NoCost this is false for any count below 2147483647, so a car with all its stars gets
    // neither arrow animation nor shine, and its icon is already hidden.
    const bool full = bpAmount >= bpCost;
    if (progressIcon) {
        if (full)
            progressIcon->SetSprite(unlocked ? arrowSpriteFull : lockedSpriteFull);
        else
            progressIcon->SetSprite(unlocked ? arrowSprite : lockedSprite);
    }
    if (arrowAnimation) {
        // The automatic play flag follows the state too, so that an arrow object activated later
        // starts only on a full bar.
        arrowAnimation->SetPlayAutomatically(full);
        if (full)
            arrowAnimation->Play();
        else
            arrowAnimation->Stop();
    }
    Shine(shinyEffect, full);
}

void CarCard::ShowProgress(bool show) {
    if (!progressBar) return;
    progressBar->gameObject()->SetActive(show);
    // Only growth is animated. With equal fills the bar just appears at the value SetData() gave
    // it.
    if (show && _oldBpFill < _newBpFill) progressBar->AnimateFromTo(_oldBpFill, _newBpFill, FillDelay);
}

} // namespace Game
