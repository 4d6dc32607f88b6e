#pragma once
// The badge of a named rank tier: a disc tinted by the tier with its number. A small badge until the
// room screens bring the drawn ones.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RankBadge final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Vantrel::UI::Label> tierLabel;

    void SetTier(int tier);
    int Tier() const { return _tier; }

    bool ReceivesFrameCallbacks() const override { return false; }

private:
    int _tier = -1;
};

} // namespace Game
