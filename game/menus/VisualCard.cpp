/*
 * Fills a card from one VisualPart, taking the picture, the car's name and the worn item from the
 * garage and graphic helpers; a reference that is not set just skips its part of the card.
 */
#include "game/menus/VisualCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/VisualSystem.h"

namespace Game {

ENGINE_REFLECT_BASES(VisualCard, "Game.VisualCard", BASES(Engine::Component), FIELD(nameLabel), FIELD(bg),
                     FIELD(image), FIELD(cover), FIELD(highlighter));

void VisualCard::SetData(const VisualPart& visualPart) {
    const bool colour = visualPart.type == VisualType::BodyColor || visualPart.type == VisualType::RimsColor;
    if (bg) {
        Engine::Color tint = colour ? visualPart.Color() : Engine::Color::white();
        // The background stays opaque whatever alpha the item's colour carries.
        tint.a = 1.0f;
        bg->SetColor(tint);
    }
    if (image) image->SetSprite(GraphicManager::GetVisualImage(visualPart.type));
    if (nameLabel)
        if (const auto car = CarSystem::GetCarModel(visualPart.carId)) nameLabel->SetText(car->NameLocaleKey());
    if (cover) cover->SetActive(!visualPart.Unlocked());
    if (highlighter) {
        // Without a customizer or a profile the highlight is switched off, so a reused card does
        // not keep an old one.
        const CarCustomizer* customizer = VisualSystem::Customizer();
        const auto& profile = customizer ? customizer->ProfilePtr() : nullptr;
        highlighter->SetActive(profile && profile->GetIndex(visualPart.type) == visualPart.index);
    }
    gameObject()->SetActive(true);
}

} // namespace Game
