#pragma once
// The box face of an item card: the box's title and picture.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/BoxType.h"

namespace Engine {
class Image;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class BoxCard final : public Engine::Component {
public:
    Engine::Ref<Vantrel::UI::Label> title;
    Engine::Ref<Engine::Image> image;

    // Title key "BOX_" and the type's number.
    void SetData(BoxType type);

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
