#pragma once
// The part face of an item card: name, picture, the rarity's colours, the potential and, for a part
// with a combo, the combo car's picture and the bonus ("+25%"). The part screens set `activeIcon`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/PartRarity.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Image;
class ShineEffect;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

struct CarPart;

class PartCard final : public Engine::Component {
public:
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::Image> highlightImage;
    Engine::Ref<Engine::GameObject> potential;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Engine::Image> comboCarImage;
    Engine::Ref<Vantrel::UI::Label> comboLabel;
    Engine::Ref<Engine::Image> activeIcon; // set by the part screens
    Engine::Ref<Engine::ShineEffect> frameShiny;

    void SetData(const std::shared_ptr<CarPart>& part);
    // A placeholder part of a rarity.
    void SetData(PartRarity rarity);
    void UpdateRarity(PartRarity rarity);

    // "+" and the rate as a whole percentage with group separators, then "%".
    static std::string FormatCombo(float comboRate);

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
