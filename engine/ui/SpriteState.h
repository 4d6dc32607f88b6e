#pragma once
// The sprites a selectable's image shows in each state for sprite-swap transitions (none: the image's
// own sprite).
#include <memory>

namespace Engine {

class Sprite;

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    friend bool operator==(const SpriteState&, const SpriteState&) = default;
};

} // namespace Engine
