#pragma once
// The look face of an item card: the look type's picture over a background in the item's colour (for
// body and rim colours), the car's name, a cover while the item is locked and a highlight on the item
// the player car wears now.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

struct VisualPart;

class VisualCard final : public Engine::Component {
public:
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::GameObject> cover;       // over a locked item
    Engine::Ref<Engine::GameObject> highlighter; // on the item the player car wears

    void SetData(const VisualPart& visualPart);

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
