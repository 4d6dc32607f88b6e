#pragma once
// One card of the HUD's ranking column in a match race: car picture, driver name and position number.
// Cards slide to the row of their car's race position; the position numbers stay with the rows, so a
// card that moves to row k takes the number label of row k along.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Vantrel::UI {
class Label;
}

namespace Game {

class IRaceCar;

class CarPositionCard final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Vantrel::UI::Label> posLabel; // the number this card brought along: "{0}." of its creation
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Color ghostColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color playerColor{1.0f, 0.8f, 0.1f, 1.0f};
    // The text key the player's card shows while the player has no name.
    static constexpr const char* PlayerFallbackName = "DRIVER_YOU";

    // Every card's number label, in creation order: entry k shows k + 1 and labels race position k + 1.
    static const std::vector<Engine::Ref<Vantrel::UI::Label>>& PosLabels() { return s_posLabels; }

    // Shows the car on the card and activates it.
    void SetCar(IRaceCar* car);
    // Takes the card's own number label back.
    void Reset();
    IRaceCar* Car() const { return _car; }
    int Position() const { return _pos; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void MeasureSize();

    IRaceCar* _car = nullptr;
    Engine::Ref<Engine::Component> _carObject; // the car's component, to see it gone
    int _pos = 0;
    Engine::Vector2 _size{0.0f, 0.0f};
    Engine::Ref<Engine::RectTransform> _trans;
    static inline std::vector<Engine::Ref<Vantrel::UI::Label>> s_posLabels;
};

} // namespace Game
