/*
 * Fills the box face from the type alone: type 2 gives the title key "BOX_2" and that type's
 * picture, and a missing label or image is skipped.
 */
#include "game/menus/BoxCard.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(BoxCard, "Game.BoxCard", BASES(Engine::Component), FIELD(title), FIELD(image));

void BoxCard::SetData(BoxType type) {
    std::string key = "BOX_";
    key += std::to_string(static_cast<int>(type));
    if (title) title->SetText(key);
    if (image) image->SetSprite(GraphicManager::GetBoxImage(type));
}

} // namespace Game
