/*
 * Keeps the balances in storage and takes an offer from the tap to its result. Each change of a
 * balance is written to the stored list, has every offer's payment chosen anew and is then saved;
 * gifts and charges also raise the currency event. A purchase waits in a single static slot:
 * Purchase fills it and asks for confirmation, StartPurchase charges the wallet, PurchaseCallback
 * grants the goods, and EndPurchase empties the slot and reports the result. Init has to run
 * first, since it loads the catalogue and sets the payments the offers ask.
 */
#include "game/progression/ShopSystem.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/ConfigSection.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/Storage.h"
#include "game/progression/ShopWindow.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ShopCard.h"
#include "game/race/sound/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace Game {

ENGINE_REFLECT_ENUM(CurrencyType, "Game.CurrencyType", VALUE(Coin), VALUE(Gem), VALUE(NormalKey), VALUE(SuperKey));
// SourceName turns these names into the source text of the currency event, so renaming a value
// changes what listeners receive.
ENGINE_REFLECT_ENUM(CurrencySource, "Game.CurrencySource", VALUE(Ranks), VALUE(BattlePass), VALUE(Box),
                    VALUE(UpgradeCar), VALUE(UpgradePart), VALUE(Customize), VALUE(Shop), VALUE(RefreshTours),
                    VALUE(ChangeName), VALUE(CdKey), VALUE(MakeUp), VALUE(Debug));
ENGINE_REFLECT_ENUM(ShopSystem::ItemType, "Game.ShopSystem+ItemType", VALUE(Box), VALUE(Gems), VALUE(Coins),
                    VALUE(Package));
ENGINE_REFLECT_ENUM(ShopSystem::PaymentType, "Game.ShopSystem+PaymentType", VALUE(None), VALUE(Coin), VALUE(Gem),
                    VALUE(NormalKey), VALUE(SuperKey), VALUE(Iap));
// The chosen payment and price are left out because UpdatePayment works them out from the fields
// here and the wallet.
ENGINE_REFLECT(ShopSystem::ShopItem, "Game.ShopSystem+ShopItem", FIELD(id), FIELD(type), FIELD(icon),
               FIELD(payment1), FIELD(payment2), FIELD(price1), FIELD(price2), FIELD(box), FIELD(gems),
               FIELD(extraGems), FIELD(coins), FIELD(starsEffect));
ENGINE_REFLECT(ShopSystem::Settings, "Game.ShopSystem", FIELD(items));

namespace {

using Tamsol::Storage::Storage;

constexpr int kCurrencyCount = static_cast<int>(CurrencyType::Count);

auto Wallet() {
    return Storage::GetProperty<std::vector<int>>(ShopSystem::CurrenciesKey, {}, ShopSystem::DataContainerKey);
}

bool IsCurrency(CurrencyType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kCurrencyCount;
}

int Entry(int index) {
    // A wallet never stored reads 0 everywhere without being kept: reading it stores nothing.
    if (!Storage::GetContainer(ShopSystem::DataContainerKey).StoredText(ShopSystem::CurrenciesKey)) return 0;
    const std::vector<int>& list = Wallet()->Value();
    // An index beyond the stored list reads 0, so a short list counts as holding none of the
    // currencies it lacks.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}

// The stored list padded to the four currencies, saved when it had to grow.
std::vector<int>& PaddedWallet() {
    auto wallet = Wallet();
    if (wallet->Value().size() < static_cast<std::size_t>(kCurrencyCount)) {
        wallet->Value().resize(static_cast<std::size_t>(kCurrencyCount), 0);
        Storage::Save(ShopSystem::DataContainerKey);
    }
    // Callers write through this reference into the stored list and must save the container
    // themselves afterwards.
    return wallet->Value();
}

std::string SourceName(CurrencySource source) {
    return std::string(Engine::EnumName(source));
}
std::string SourceName(GameMode mode) {
    return std::string(Engine::EnumName(mode));
}

// A null item means that no purchase is running. The item is pointed to, not copied, so it must
// outlive the purchase.
struct Pending {
    ShopSystem::ShopItem* item = nullptr;
    std::function<void(ShopSystem::PurchaseResult)> callback;
};
Pending& Purchasing() {
    static Pending pending;
    return pending;
}

// Runs the remembered callback with `result` and forgets the purchase.
void EndPurchase(ShopSystem::PurchaseResult result) {
    // The slot is emptied before the callback runs, so the callback can start another purchase
    // without being refused as pending.
    Pending ended = std::exchange(Purchasing(), Pending{});
    if (ended.callback) ended.callback(result);
}

} // namespace

ShopSystem::Settings& ShopSystem::Config() {
    static Settings settings;
    return settings;
}

void ShopSystem::Init() {
    Config() = ConfigSection<ShopSystem::Settings>::Active();
    // Replacing the list leaves pointers to the old offers dangling, so a pending purchase is
    // dropped here, without its callback being run.
    Purchasing() = {};
    // Freshly read offers carry no chosen payment and a price of 0 until this has run.
    UpdatePayments();
}

// ---- the wallet -----------------------------------------------------------------------------------

int ShopSystem::Coins() {
    // The index is the currency's number. Unlike GetCurrency, these four reads never pad or save
    // the list.
    return Entry(0);
}
int ShopSystem::Gems() {
    return Entry(1);
}
int ShopSystem::NormalKeys() {
    return Entry(2);
}
int ShopSystem::SuperKeys() {
    return Entry(3);
}

const std::vector<int>& ShopSystem::Currencies() {
    // This is the list as stored, which may be empty or shorter than four entries; check its size
    // before indexing.
    return Wallet()->Value();
}

int ShopSystem::GetCurrency(CurrencyType type) {
    // Payment numbers are cast to CurrencyType elsewhere, so a value outside the four currencies
    // can arrive here and must not reach the index.
    if (!IsCurrency(type)) return 0;
    return PaddedWallet()[static_cast<std::size_t>(type)];
}

bool ShopSystem::HaveEnough(CurrencyType type, float amount) {
    return amount <= static_cast<float>(GetCurrency(type));
}

void ShopSystem::GiveCurrency(CurrencyType type, int amount, const std::string& source) {
    if (amount == 0 || !IsCurrency(type)) return;
    int& balance = PaddedWallet()[static_cast<std::size_t>(type)];
    const int before = balance;
    // Added in 64 bits: a balance never wraps round, it stops at the largest int.
    const long long next = static_cast<long long>(before) + amount;
    balance = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
    // The event reports what really changed: a balance of 30 given -50 stops at 0, and listeners
    // receive -30.
    const int applied = balance - before;
    // Runs before the event, so that listeners such as the shop cards read payments that fit the
    // new balance.
    UpdatePayments();
    Storage::Save(DataContainerKey);
    // A charge that found the balance already at 0 changed nothing.
    if (applied != 0) OnCurrencyChange.Invoke(type, source, applied);
}
void ShopSystem::GiveCurrency(CurrencyType type, int amount, CurrencySource source) {
    GiveCurrency(type, amount, SourceName(source));
}
void ShopSystem::GiveCurrency(CurrencyType type, int amount, GameMode source) {
    GiveCurrency(type, amount, SourceName(source));
}

bool ShopSystem::TakeCurrency(CurrencyType type, int amount, const std::string& source) {
    if (amount < 0 || !IsCurrency(type)) return false;
    // Checked before subtracting, so the balance cannot fall below 0. A charge of 0 passes, and it
    // too saves and raises the event.
    if (GetCurrency(type) < amount) return false;
    PaddedWallet()[static_cast<std::size_t>(type)] -= amount;
    // A charge asks for the counters to be refreshed at once. GiveCurrency does not, which leaves
    // the caller free to animate them, as PurchaseCallback does.
    UIRequests::RefreshCoins();
    UIRequests::RefreshGems();
    UpdatePayments();
    Storage::Save(DataContainerKey);
    OnCurrencyChange.Invoke(type, source, -amount);
    return true;
}
bool ShopSystem::TakeCurrency(CurrencyType type, int amount, CurrencySource source) {
    return TakeCurrency(type, amount, SourceName(source));
}
bool ShopSystem::TakeCurrency(CurrencyType type, int amount, GameMode source) {
    return TakeCurrency(type, amount, SourceName(source));
}

void ShopSystem::SetCurrency(CurrencyType type, int balance) {
    if (!IsCurrency(type)) return;
    // A negative balance is stored as 0.
    PaddedWallet()[static_cast<std::size_t>(type)] = std::max(balance, 0);
    UpdatePayments();
    Storage::Save(DataContainerKey);
}

void ShopSystem::ResetData() {
    // The list is emptied, not filled with zeros; the next padded access grows it back to four
    // entries.
    Wallet()->Value().clear();
    UpdatePayments();
    Storage::Save(DataContainerKey);
}

void ShopSystem::UpdatePayments() {
    // Has to follow every change of a balance or of the catalogue, or offers go on asking for the
    // payment that fitted the old state.
    for (ShopItem& item : Config().items) item.UpdatePayment();
}

// ---- texts ----------------------------------------------------------------------------------------

std::string ShopSystem::GetLocaleString(CurrencyType type) {
    // ShowNotEnoughPopup builds its message key from these texts, so changing one changes that key
    // as well.
    switch (type) {
    case CurrencyType::Coin: return "COINS";
    case CurrencyType::Gem: return "GEMS";
    case CurrencyType::NormalKey: return "NORMAL_KEYS";
    case CurrencyType::SuperKey: return "SUPER_KEYS";
    default: return {};
    }
}

std::string ShopSystem::FormatCurrency(int amount, bool shorten) {
    char buffer[32];
    // 1500 gives "1.5k", while exactly 1000 is not shortened and gives "1 000".
    if (shorten && amount > 1000) {
        std::snprintf(buffer, sizeof buffer, "%.1fk", static_cast<double>(static_cast<float>(amount) / 1000.0f));
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%d", amount);
    // The sign is set aside so that it does not count as a digit; otherwise -500 would come out as
    // "- 500".
    const std::string digits = buffer[0] == '-' ? std::string(buffer + 1) : std::string(buffer);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in wherever a multiple of three digits remains: 1234567 has 6 left at index
        // 1 and 3 left at index 4, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return buffer[0] == '-' ? "-" + grouped : grouped;
}

void ShopSystem::FormatCurrency(Vantrel::UI::Label& label, int amount, bool shorten, bool useFree) {
    if (amount == 0 && useFree) {
        label.SetText("FREE");
        return;
    }
    label.SetTextDirectly(FormatCurrency(amount, shorten));
}

void ShopSystem::ShowNotEnoughPopup(CurrencyType type, int amount, std::function<void()> callback) {
    const std::string key = GetLocaleString(type);
    PopupRequest request;
    request.title = "NOT_ENOUGH";
    request.titleParameter = key;
    // For gems the key is "NOT_ENOUGH_GEMS_DESC".
    request.message = "NOT_ENOUGH_" + key + "_DESC";
    request.okText = "NOT_ENOUGH_BUTTON";
    // The amount kept here is the full price, not the shortfall, because HighlightCurrencyItem
    // adds the balance itself. The caller's callback runs before the shop is opened.
    request.onOk = [type, amount, callback = std::move(callback)] {
        if (callback) callback();
        HighlightCurrencyItem(type, amount);
    };
    request.clickAway = true;
    UIRequests::ShowInfoPopup(std::move(request));
    UIRequests::SetCurrentPopup(PopupType::NotEnoughCurrencies);
}

void ShopSystem::HighlightCurrencyItem(CurrencyType currency, int amount) {
    float delay = 0.0f;
    // The interface is asked for only while a world exists; without one no page is opened.
    const std::optional<InterfaceType> shown =
        Engine::World::HasCurrent() ? UIRequests::CurrentInterface() : std::optional<InterfaceType>();
    if (!shown || *shown != InterfaceType::Shop) {
        if (shown) UIRequests::ShowInterface(InterfaceType::Shop, true);
        // The highlight is delayed by half a second unless the shop was already the page shown.
        delay = 0.5f;
    }
    // Keys have no offer type of their own here, so for them the shop is opened and nothing is
    // highlighted.
    if (currency != CurrencyType::Coin && currency != CurrencyType::Gem) return;
    const int balance = GetCurrency(currency);
    for (const ShopItem& item : Config().items) {
        // An offer covers the amount together with the balance: for 500 gems with 120 owned, an
        // offer of 300 makes 420 and is passed over, while one of 400 makes 520 and is taken. When
        // none covers it, nothing is highlighted.
        const bool covers = currency == CurrencyType::Gem
                                ? item.type == ItemType::Gems && item.Gems() + balance >= amount
                                : item.type == ItemType::Coins && item.Coins() + balance >= amount;
        if (!covers) continue;
        ShopWindow::HighlightItem(item, delay);
        return;
    }
}

// ---- purchases ------------------------------------------------------------------------------------

const ShopSystem::ShopItem* ShopSystem::PurchasingItem() {
    return Purchasing().item;
}

void ShopSystem::Purchase(ShopItem& shopItem, std::function<void(PurchaseResult)> callback) {
    // The second purchase fails through its own callback; the one already pending is left
    // untouched.
    if (Purchasing().item != nullptr) {
        UIRequests::ShowGeneralTip("PURCHASE_PENDING", 2.0f);
        if (callback) callback(PurchaseResult::Fail);
        return;
    }
    // Filled before the event, so listeners to "click" already find the offer in PurchasingItem.
    Purchasing() = {&shopItem, std::move(callback)};
    OnPurchaseStatusChange.Invoke(shopItem, "click");
    // The cast relies on payments 0 to 3 having the same numbers as the currencies; the two enums
    // must be kept in step.
    const auto payment = static_cast<CurrencyType>(shopItem.Payment());
    // However the popup goes away, the purchase it stood for ends: confirmed it starts, any other way
    // it is cancelled, so a pending purchase never outlives its popup.
    auto confirm = [] { StartPurchase(); };
    // Once a confirmed purchase has ended the slot is empty, so a popup that also reports its
    // closing cancels nothing.
    auto cancel = [] {
        if (Purchasing().item != nullptr) CancelCallback();
    };
    // Without a popup to confirm in, nothing is bought.
    bool shown = false;
    switch (shopItem.type) {
    case ItemType::Box: {
        BoxConfig box;
        box.type = shopItem.box;
        // A box type without a configuration is still offered, with only its type set.
        if (const BoxConfig* configured = BoxSystem::GetBoxConfig(shopItem.box)) box = *configured;
        shown = UIRequests::ShowBoxPopup(box, payment, shopItem.Price(), confirm, cancel);
        break;
    }
    case ItemType::Coins: {
        OfferRequest request;
        request.title = shopItem.NameLocaleKey();
        request.card = CurrencyType::Coin;
        request.amount = shopItem.coins;
        request.payment = payment;
        request.price = shopItem.Price();
        request.onConfirm = confirm;
        request.onCancel = cancel;
        shown = UIRequests::ShowCardPopup(std::move(request));
        break;
    }
    // These offers have no confirmation popup here, so the purchase starts at once and its
    // callback may run before Purchase returns.
    case ItemType::Gems:
    case ItemType::Package: StartPurchase(); return;
    }
    // A popup that did not open can never answer. Without the cancel the slot would stay taken and
    // every later purchase would be refused.
    if (shown)
        UIRequests::SetCurrentPopup(PopupType::Purchase);
    else
        cancel();
}

void ShopSystem::StartPurchase() {
    ShopItem* item = Purchasing().item;
    if (item == nullptr) return;
    // Price and payment are read before the charge, since TakeCurrency chooses payments anew: an
    // offer paid with the last key may already ask its fallback currency afterwards.
    const int price = item->Price();
    const PaymentType payment = item->Payment();
    OnPurchaseStatusChange.Invoke(*item, "start");
    const auto currency = static_cast<CurrencyType>(payment);
    if (TakeCurrency(currency, price, CurrencySource::Shop)) {
        PurchaseCallback(PurchaseResult::Success);
    } else {
        ShowNotEnoughPopup(currency, price, nullptr);
        PurchaseCallback(PurchaseResult::Fail);
    }
}

void ShopSystem::PurchaseCallback(PurchaseResult result) {
    ShopItem* item = Purchasing().item;
    if (item == nullptr) return;
    if (result == PurchaseResult::Success) {
        if (item->box != BoxType::None) BoxSystem::GiveBox(item->box, BoxSource::Shop);
        // Amounts of 0 are ignored by GiveCurrency, so an offer without coins or gems raises no
        // event for them.
        GiveCurrency(CurrencyType::Coin, item->coins, CurrencySource::Shop);
        GiveCurrency(CurrencyType::Gem, item->Gems(), CurrencySource::Shop);
        // The coins and gems fly from the offer's card to the top bar, which counts to the new balance
        // when they arrive (at once without the counter overlay).
        ShopCard* card = nullptr;
        if (ShopWindow* page = ShopWindow::Instance()) card = page->GetItemWidget(*item);
        // Stays null when the shop page does not exist or has no card for the offer.
        Engine::Transform* from = card ? card->transform() : nullptr;
        if (item->coins > 0) {
            if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Coins);
            UIRequests::FlyCounter(CounterType::Coins, item->coins, 0.0f, from, nullptr,
                                   [] { UIRequests::UpdateCoins(); });
        }
        if (item->Gems() > 0) {
            if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Gems);
            UIRequests::FlyCounter(CounterType::Gems, item->Gems(), 0.0f, from, nullptr,
                                   [] { UIRequests::UpdateGems(); });
        }
        // Recorded before the "success" event, so that listeners asking for the time since the
        // last purchase see this one.
        item->CreatePurchaseTimeAction();
        OnPurchaseStatusChange.Invoke(*item, "success");
    } else {
        OnPurchaseStatusChange.Invoke(*item, "fail");
    }
    // Comes last: until here the slot is taken, so a purchase begun by a listener during the
    // grants is refused as pending.
    EndPurchase(result);
}

void ShopSystem::CancelCallback() {
    ShopItem* item = Purchasing().item;
    if (item == nullptr) return;
    OnPurchaseStatusChange.Invoke(*item, "cancel");
    EndPurchase(PurchaseResult::Cancel);
}

// ---- offers ---------------------------------------------------------------------------------------

void ShopSystem::ShopItem::UpdatePayment() {
    // The wallet cannot judge None or Iap, so both count as payable. With one NormalKey as first
    // choice and 50 gems as second, an offer asks the key while one is owned and 50 gems
    // otherwise. The fallback is chosen even when its price is not covered; the charge then fails.
    const bool firstPayable = payment1 == PaymentType::None || payment1 == PaymentType::Iap ||
                              Entry(static_cast<int>(payment1)) >= price1;
    if (payment2 == PaymentType::None || firstPayable) {
        _payment = payment1;
        _price = price1;
    } else {
        _payment = payment2;
        _price = price2;
    }
}

std::string ShopSystem::ShopItem::NameLocaleKey() const {
    // The key carries the box type's number, so renumbering BoxType changes the texts that box
    // offers look up.
    if (type == ItemType::Box) return "BOX_" + std::to_string(static_cast<int>(box));
    std::string key(LocalePrefix);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold. An id "gems_small" gives "SHOP_GEMS_SMALL".
    for (char c : id) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::string ShopSystem::ShopItem::PriceText() const {
    // With two keys owned and a price of one the text is "2/1"; a price of 12500 coins gives "12
    // 500".
    if (_payment == PaymentType::NormalKey || _payment == PaymentType::SuperKey)
        return std::to_string(Entry(static_cast<int>(_payment))) + "/" + std::to_string(_price);
    return FormatCurrency(_price, false);
}

void ShopSystem::ShopItem::CreatePurchaseTimeAction() const {
    DateTimeManager::CreateAction(TimeActionKey(), DateTimeManager::TimeActionsContainer);
}

int ShopSystem::ShopItem::TimeSinceLastPurchase() const {
    // Never bought reads as the longest possible time, so a test for "at least so many seconds
    // ago" passes without a special case.
    if (!DateTimeManager::HasAction(TimeActionKey(), DateTimeManager::TimeActionsContainer)) return INT_MAX;
    // Whole-number division drops the fraction: 59.9 seconds count as 59.
    const std::int64_t seconds =
        DateTimeManager::GetAction(TimeActionKey(), DateTimeManager::TimeActionsContainer)->TimeSince().count() /
        Engine::TicksPerSecond;
    // Clamped before narrowing, so a very long span stops at the largest int instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(seconds, INT_MIN, INT_MAX));
}

} // namespace Game
