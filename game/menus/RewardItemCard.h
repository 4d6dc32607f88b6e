#pragma once
// A reward's card in a ladder of rewards (the battle pass), until the item cards are built: the
// picture and amount of a box, a currency, or a car or part of a rarity, the claim state as a lock
// icon, a claim tip or a check mark, and a gentle pulse while the reward is the one to claim next.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/BoxType.h"
#include "game/core/types/CarRarity.h"
#include "game/core/types/PartRarity.h"
#include "game/progression/CurrencyType.h"

namespace Engine {
class Button;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RewardItemCard final : public Engine::Component {
public:
    enum class ItemType { Box = 0, Car = 1, Part = 2, Visual = 3, Currency = 4 };
    // No mark, lock icon, claim tip, check mark.
    enum class Status { None = 0, Locked = 1, Available = 2, Granted = 3 };

    // Scale added at the top of the pulse, and pulses per second of real time.
    static constexpr float ZoomScale = 0.06f;
    static constexpr float ZoomRate = 1.5f;

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Vantrel::UI::Label> amountLabel;
    Engine::Ref<Engine::GameObject> lockIcon;
    Engine::Ref<Engine::GameObject> claimTip;
    Engine::Ref<Engine::GameObject> checkMark;
    Engine::Ref<Engine::Button> button;

    void SetData(BoxType type);
    void SetData(CurrencyType type, int amount);
    void SetData(CarRarity rarity);
    void SetData(PartRarity rarity);
    void SetStatus(Status status);
    void SetZooming(bool zooming);

    ItemType Type() const { return _type; }
    int Amount() const { return _amount; }
    Status CurrentStatus() const { return _status; }
    bool Zooming() const { return _zooming; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void SetLook(float r, float g, float b, int amount);

    ItemType _type = ItemType::Currency;
    int _amount = 0;
    Status _status = Status::None;
    bool _zooming = false;
    float _zoomTime = 0.0f;
};

} // namespace Game
