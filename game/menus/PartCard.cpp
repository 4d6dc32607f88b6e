/*
 * Fills an item card from either a real part or a bare rarity. The two SetData overloads set the
 * same name, picture, potential panel, combo picture and shine, so one card can switch between
 * both uses without keeping the other's look. Each passes its rarity to UpdateRarity for the tint.
 * Widget references are checked before use, so a layout may leave some out.
 */
#include "game/menus/PartCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/PartSystem.h"

#include <cmath>
#include <cstdlib>

namespace Game {

ENGINE_REFLECT_BASES(PartCard, "Game.PartCard", BASES(Engine::Component), FIELD(nameLabel), FIELD(image),
                     FIELD(frameImage), FIELD(bgImage), FIELD(highlightImage), FIELD(potential),
                     FIELD(potentialLabel), FIELD(comboCarImage), FIELD(comboLabel), FIELD(activeIcon),
                     FIELD(frameShiny));

namespace {

// Switches the component's whole game object, so its children appear and disappear with it.
void ShowComponent(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

std::string PartCard::FormatCombo(float comboRate) {
    // Whole numbers round half away from zero.
    const long long percent = std::llround(static_cast<double>(comboRate) * 100.0);
    const std::string digits = std::to_string(std::llabs(percent));
    // Built a character at a time, with a comma before each group of three from the right.
    std::string text = percent < 0 ? "+-" : "+";
    // In "1250" the comma goes in at i = 1, where three digits remain; the i > 0 test keeps "250"
    // from starting with one.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    text.push_back('%');
    return text;
}

void PartCard::SetData(const std::shared_ptr<CarPart>& part) {
    // A null part leaves the card showing what it showed before.
    if (!part) return;
    if (nameLabel) nameLabel->SetText(part->TypeLocaleKey() ? part->TypeLocaleKey() : "");
    if (image) image->SetSprite(GraphicManager::GetPartImage(part->Type(), part->SubType()));
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(part->Potential()));
    if (potential) potential->SetActive(true);
    // Car number 0 is a valid combo car; a negative number or a rate of zero or less means no
    // combo.
    const bool combo = part->comboCar >= 0 && part->comboRate > 0.0f;
    ShowComponent(comboCarImage.get(), combo);
    if (combo) {
        if (comboCarImage) comboCarImage->SetSprite(GraphicManager::GetCarImage(part->comboCar));
        if (comboLabel) comboLabel->SetTextDirectly(FormatCombo(part->comboRate));
    }
    UpdateRarity(part->Rarity());
    // The card may have shown a shining rarity before.
    if (frameShiny) frameShiny->Stop();
}

void PartCard::SetData(PartRarity rarity) {
    const char* key = PartSystem::GetLocaleString(rarity);
    if (nameLabel) nameLabel->SetText(key ? key : "");
    if (image) image->SetSprite(GraphicManager::Instance() ? GraphicManager::Instance()->unknownPart : nullptr);
    if (potential) potential->SetActive(false);
    ShowComponent(comboCarImage.get(), false);
    UpdateRarity(rarity);
    if (frameShiny) {
        if (static_cast<int>(rarity) >= 1)
            frameShiny->Play();
        else
            frameShiny->Stop();
    }
}

void PartCard::UpdateRarity(PartRarity rarity) {
    const Engine::Color colour = GraphicManager::GetRarityColor(rarity);
    for (Engine::Image* picture : {frameImage.get(), bgImage.get(), highlightImage.get()})
        if (picture) picture->SetColor(colour);
}

} // namespace Game
