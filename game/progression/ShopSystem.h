#pragma once

#include "engine/core/Event.h"
#include "game/progression/CurrencyType.h"

#include <string>

namespace Game {

// The shop and the wallet. For now only what the analytics read: the events of purchases and
// currency changes, and the balances, which are whatever was last set (0 at start).
class ShopSystem {
public:
    enum class ItemType { Box = 0, Gems = 1, Coins = 2, Package = 3 };
    enum class PaymentType { None = -1, Coin = 0, Gem = 1, NormalKey = 2, SuperKey = 3, Iap = 4 };

    struct ShopItem {
        std::string id;
        ItemType type = ItemType::Box;
        PaymentType payment = PaymentType::None;
        // The item's current payment type.
        PaymentType Payment() const { return payment; }
    };

    // "start", "success", "fail" or "cancel".
    static inline Engine::Event<const ShopItem&, const std::string&> OnPurchaseStatusChange;
    // After the wallet has changed and been saved: the currency, the source text and the amount
    // (negative when taken).
    static inline Engine::Event<CurrencyType, const std::string&, int> OnCurrencyChange;

    static void Init() {}

    static int GetCurrency(CurrencyType type);
    static void SetCurrency(CurrencyType type, int balance);
};

} // namespace Game
