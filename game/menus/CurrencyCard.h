#pragma once
// The currency face of an item card: the currency's name, icon and amount, and a wallet bar that, while
// the card's progress is shown, counts from the balance before the reward to the balance after it as
// the reward's icons fly in. The key currencies are named and counted as gems.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/CurrencyType.h"

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class NumberAnimator;

class CurrencyCard final : public Engine::Component {
public:
    // Seconds between the bar showing and the icons' start.
    static constexpr float CounterDelay = 0.2f;

    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Vantrel::UI::Label> amountLabel;
    Engine::Ref<Engine::Image> coinsIcon;
    Engine::Ref<Engine::Image> gemsIcon;
    Engine::Ref<Engine::GameObject> currencyBar;
    Engine::Ref<Engine::Image> currencyBarCoinFill;
    Engine::Ref<Engine::Image> currencyBarGemFill;
    Engine::Ref<Engine::Image> currencyBarCoinIcon;
    Engine::Ref<Engine::Image> currencyBarGemIcon;
    Engine::Ref<NumberAnimator> currencyBarValue;

    void SetData(CurrencyType type, int amount);
    void ShowProgress(bool show);
    void PlayCounterAnimation();
    void UpdateCurrencyBarValue();
    void StopCounterAnimation();

    CurrencyType Currency() const { return _type; }
    int Amount() const { return _amount; }
    // The id of the last counter started; 0 before the first.
    int CounterId() const { return _counterId; }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    // The wallet entry the card counts: gems for any currency but coins.
    CurrencyType Counted() const { return _type == CurrencyType::Coin ? CurrencyType::Coin : CurrencyType::Gem; }

    CurrencyType _type = CurrencyType::Coin;
    int _amount = 0;
    int _counterId = 0;
};

} // namespace Game
