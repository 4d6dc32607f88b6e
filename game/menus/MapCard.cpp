/*
 * Fills a map card by id and switches it on, with its animation playing or with the card
 * transparent; a part that isn't set is skipped.
 */
#include "game/menus/MapCard.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(MapCard, "Game.MapCard", BASES(Engine::Component), FIELD(canvasGroup), FIELD(title),
                     FIELD(image), FIELD(animation));

void MapCard::SetMap(int id) {
    // Id 7 gives the key MAP_7, handed to the label as a key and not as finished text.
    std::string key = "MAP_";
    key += std::to_string(id);
    if (title) title->SetText(key);
    if (image) image->SetSprite(GraphicManager::GetMapImage(id));
}

void MapCard::Show() {
    gameObject()->SetActive(true);
    if (animation) animation->Play();
}

void MapCard::HideByAlpha() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    gameObject()->SetActive(true);
    if (animation) animation->Stop();
}

} // namespace Game
