#pragma once
// The player's wallet of four currencies and the shop's purchase logic. Every payment and charge of the
// game goes through it. The balances live in one stored list, "Currencies" of the game-storage
// container "General", indexed by currency and saved at every change; the offers come from the
// configuration section `shopSystem`.
#include "engine/core/Event.h"
#include "game/core/GameMode.h"
#include "game/core/types/BoxType.h"
#include "game/progression/CurrencyType.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class ShopSystem {
public:
    static constexpr std::string_view DataContainerKey = "General";
    static constexpr std::string_view CurrenciesKey = "Currencies";

    enum class ItemType { Box = 0, Gems = 1, Coins = 2, Package = 3 };
    // The currency an offer asks; 0 to 3 are the currencies. Iap is a store purchase paid outside the
    // wallet.
    enum class PaymentType { None = -1, Coin = 0, Gem = 1, NormalKey = 2, SuperKey = 3, Iap = 4 };
    enum class PurchaseResult { Success = 0, Fail = 1, Cancel = 2 };

    // One offer of the shop.
    struct ShopItem {
        static constexpr std::string_view LocalePrefix = "SHOP_";
        static constexpr std::string_view PurchasePrefix = "PURCHASE_TIME_";

        std::string id; // names the offer on its card, in its name key and its purchase-time key
        ItemType type = ItemType::Box;
        std::shared_ptr<Engine::Sprite> icon;
        PaymentType payment1 = PaymentType::None; // first-choice currency
        PaymentType payment2 = PaymentType::None; // asked while payment1 cannot be paid; None for none
        int price1 = 0;
        int price2 = 0;
        BoxType box = BoxType::None; // box granted; None for none
        int gems = 0;
        int extraGems = 0; // bonus gems on top
        int coins = 0;
        bool starsEffect = false;

        // The currency and price asked now (UpdatePayment).
        PaymentType Payment() const { return _payment; }
        int Price() const { return _price; }
        // (payment1, price1) when there is no fallback or the wallet holds price1 of payment1, else
        // (payment2, price2).
        void UpdatePayment();

        // "BOX_<n>" for a box offer, else "SHOP_" and the id in upper case.
        std::string NameLocaleKey() const;
        // "<owned>/<price>" for a key payment, else the formatted price.
        std::string PriceText() const;
        int Coins() const { return coins; }
        int Gems() const { return gems + extraGems; }
        std::string TimeActionKey() const { return std::string(PurchasePrefix) + id; }
        // Records now as this offer's last purchase.
        void CreatePurchaseTimeAction() const;
        // Whole seconds since the last purchase; the largest int when never bought.
        int TimeSinceLastPurchase() const;

        PaymentType _payment = PaymentType::None;
        int _price = 0;
    };

    // The configuration section `shopSystem`.
    struct Settings {
        std::vector<ShopItem> items; // in catalogue order: the first matching offer is highlighted
    };

    // A purchase's status: "click", "start", "success", "fail" or "cancel".
    static inline Engine::Event<const ShopItem&, const std::string&> OnPurchaseStatusChange;
    // After the wallet has changed and been saved: the currency, the source text and the change
    // applied (negative when taken).
    static inline Engine::Event<CurrencyType, const std::string&, int> OnCurrencyChange;

    // The section read at Init (defaults before).
    static Settings& Config();
    static std::vector<ShopItem>& Items() { return Config().items; }

    // Takes the section of the active configuration and chooses every offer's payment.
    static void Init();

    // Wallet. The balances read 0 for entries the stored list lacks; GetCurrency first pads the list
    // to the four currencies and saves it.
    static int Coins();
    static int Gems();
    static int NormalKeys();
    static int SuperKeys();
    static const std::vector<int>& Currencies();
    static int GetCurrency(CurrencyType type);
    static bool HaveEnough(CurrencyType type, float amount);
    // Adds `amount` (a negative one lowers the balance, not below 0); 0 does nothing.
    static void GiveCurrency(CurrencyType type, int amount, const std::string& source);
    static void GiveCurrency(CurrencyType type, int amount, CurrencySource source);
    static void GiveCurrency(CurrencyType type, int amount, GameMode source);
    // Takes `amount` when the balance holds it; a negative amount, or too little, is refused with no
    // change and no event.
    static bool TakeCurrency(CurrencyType type, int amount, const std::string& source);
    static bool TakeCurrency(CurrencyType type, int amount, CurrencySource source);
    static bool TakeCurrency(CurrencyType type, int amount, GameMode source);
    // Sets a balance outright and saves it, with no event (debug tools and tests).
    static void SetCurrency(CurrencyType type, int balance);
    // Empties the wallet.
    static void ResetData();
    static void UpdatePayments();

    // "COINS", "GEMS", "NORMAL_KEYS", "SUPER_KEYS"; empty for other values.
    static std::string GetLocaleString(CurrencyType type);
    // Above 1000 and shortened: thousands with one decimal and "k"; else whole units in groups of
    // three separated by a blank.
    static std::string FormatCurrency(int amount, bool shorten);
    // The same into a label; 0 with `useFree` shows the text of "FREE".
    static void FormatCurrency(Vantrel::UI::Label& label, int amount, bool shorten, bool useFree);
    // The not-enough dialog; its button runs `callback` and opens the shop on an offer that covers
    // the amount.
    static void ShowNotEnoughPopup(CurrencyType type, int amount, std::function<void()> callback);
    static void HighlightCurrencyItem(CurrencyType currency, int amount);

    // Starts buying an offer; `callback` receives the result. One purchase at a time.
    static void Purchase(ShopItem& shopItem, std::function<void(PurchaseResult)> callback);
    static void StartPurchase();
    static void PurchaseCallback(PurchaseResult result);
    static void CancelCallback();
    // The offer being bought, or null.
    static const ShopItem* PurchasingItem();
};

} // namespace Game
