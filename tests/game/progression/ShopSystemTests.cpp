// The wallet against a real preference file, the offers' payments and texts, and the purchase flow
// through its popups.
#include "game/core/storage/StorageTestSupport.h"

#include "game/core/UIRequests.h"
#include "game/menus/UIManager.h"
#include "game/progression/ShopSystem.h"
#include "game/progression/ShopWindow.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Game::CurrencyType;
using Game::ShopSystem;
using Item = ShopSystem::ShopItem;

// Stands in for the user interface: three UI requests are replaced by recorders, so a purchase
// that asks for confirmation waits until the test calls the recorded `onConfirm` or `onCancel`.
// The shop's state and these hooks are shared by the whole process, so the hooks are saved in
// SetUp and put back in TearDown.
class Wallet : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        savedInfo = Game::UIRequests::ShowInfoPopup;
        savedCard = Game::UIRequests::ShowCardPopup;
        // Returning false tells the shop that no popup took the offer. The offer is recorded in
        // either case, together with its callbacks.
        Game::UIRequests::ShowCardPopup = [this](Game::OfferRequest request) {
            offer = std::move(request);
            offers++;
            return cardPopupThere;
        };
        savedTip = Game::UIRequests::ShowGeneralTip;
        Game::UIRequests::ShowInfoPopup = [this](Game::PopupRequest request) {
            info = std::move(request);
            infoShown = true;
            return true;
        };
        Game::UIRequests::ShowGeneralTip = [this](const std::string& key, float) { tips.push_back(key); };
        handler = [this](CurrencyType type, const std::string& source, int amount) {
            changes.emplace_back(type, source, amount);
        };
        ShopSystem::OnCurrencyChange.Add(handler);
        statusHandler = [this](const Item& item, const std::string& status) {
            statuses.push_back(item.id + ":" + status);
        };
        ShopSystem::OnPurchaseStatusChange.Add(statusHandler);
    }
    void TearDown() override {
        ShopSystem::OnCurrencyChange.Remove(handler);
        ShopSystem::OnPurchaseStatusChange.Remove(statusHandler);
        Game::UIRequests::ShowInfoPopup = savedInfo;
        Game::UIRequests::ShowCardPopup = savedCard;
        Game::UIRequests::ShowGeneralTip = savedTip;
        // A test may end with a popup still marked as current, so the mark is cleared for the next
        // one.
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        ShopSystem::Init(); // the active configuration's offers, and no purchase in progress
        StorageFile::TearDown();
    }

    // The information popup and toasts the shop asked for.
    Game::PopupRequest info;
    bool infoShown = false;
    std::vector<std::string> tips;
    decltype(Game::UIRequests::ShowInfoPopup) savedInfo;
    // The card popup's last offer; whether there is a card popup to show it.
    Game::OfferRequest offer;
    int offers = 0;
    bool cardPopupThere = true;
    decltype(Game::UIRequests::ShowCardPopup) savedCard;
    decltype(Game::UIRequests::ShowGeneralTip) savedTip;

    // The list is stored as a string inside the JSON entry, so the result is text such as
    // "[7,0,0,0]". With exceptions switched off, text that does not parse gives a discarded value,
    // which is not an object and so leads to the fallback text.
    std::string StoredWallet() const {
        const auto entry = nlohmann::json::parse(OnDisk("Storage$$General"), nullptr, false);
        return entry.is_object() && entry.contains("Currencies") ? entry["Currencies"].get<std::string>() : "<none>";
    }

    // The second payment is optional; with None the offer has a single price. Amounts and the box
    // type are left for the test to set.
    static Item Offer(std::string id, ShopSystem::ItemType type, ShopSystem::PaymentType payment1, int price1,
                      ShopSystem::PaymentType payment2 = ShopSystem::PaymentType::None, int price2 = 0) {
        Item item;
        item.id = std::move(id);
        item.type = type;
        item.payment1 = payment1;
        item.price1 = price1;
        item.payment2 = payment2;
        item.price2 = price2;
        return item;
    }

    std::vector<std::tuple<CurrencyType, std::string, int>> changes;
    std::vector<std::string> statuses;
    Engine::Event<CurrencyType, const std::string&, int>::Handler handler;
    Engine::Event<const Item&, const std::string&>::Handler statusHandler;
};

TEST_F(Wallet, AnEmptyWalletReadsZeroAndTheFirstReadStoresFourZeros) {
    // Coins reads without touching the file, while GetCurrency first pads the list to four entries
    // and saves it. Padding changes no balance, so no event is raised.
    EXPECT_EQ(ShopSystem::Coins(), 0);
    EXPECT_EQ(StoredWallet(), "<none>") << "the plain readers do not pad";
    EXPECT_EQ(ShopSystem::GetCurrency(CurrencyType::SuperKey), 0);
    EXPECT_EQ(StoredWallet(), "[0,0,0,0]");
    EXPECT_TRUE(changes.empty());
}

TEST_F(Wallet, TakingMoreThanTheBalanceFailsAndChangesNothing) {
    ShopSystem::GiveCurrency(CurrencyType::Gem, 99, "Debug");
    changes.clear();
    // One gem short: the refusal must leave both the balance and the events untouched. Taking
    // exactly 99 is allowed and is reported as -99 under the name of the source.
    EXPECT_FALSE(ShopSystem::TakeCurrency(CurrencyType::Gem, 100, Game::CurrencySource::Shop));
    EXPECT_EQ(ShopSystem::Gems(), 99);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ShopSystem::TakeCurrency(CurrencyType::Gem, 99, Game::CurrencySource::Shop));
    EXPECT_EQ(ShopSystem::Gems(), 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_tuple(CurrencyType::Gem, std::string("Shop"), -99));
}

TEST_F(Wallet, ANegativeTakeIsRefusedRatherThanPaidOut) {
    ShopSystem::GiveCurrency(CurrencyType::Coin, 10, "Debug");
    changes.clear();
    // Subtracting -500 would add 500 coins, so a negative amount has to be refused before it
    // reaches the balance.
    EXPECT_FALSE(ShopSystem::TakeCurrency(CurrencyType::Coin, -500, "Debug"));
    EXPECT_EQ(ShopSystem::Coins(), 10);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Wallet, TheEventReportsTheChangeActuallyApplied) {
    ShopSystem::GiveCurrency(CurrencyType::Coin, 30, Game::GameMode::Chapter);
    // Only 30 coins are there, so the balance stops at 0 and the event says -30, not -50. The next
    // charge finds 0 and changes nothing, so it is silent, whereas a take of 0 succeeds and
    // reports 0.
    ShopSystem::GiveCurrency(CurrencyType::Coin, -50, "Debug");
    EXPECT_EQ(ShopSystem::Coins(), 0) << "a balance never goes below 0";
    ShopSystem::GiveCurrency(CurrencyType::Coin, -5, "Debug");
    ShopSystem::GiveCurrency(CurrencyType::Coin, 0, "Debug");
    EXPECT_TRUE(ShopSystem::TakeCurrency(CurrencyType::Coin, 0, "Debug"));
    EXPECT_EQ(changes, (std::vector<std::tuple<CurrencyType, std::string, int>>{
                           {CurrencyType::Coin, "Chapter", 30},
                           {CurrencyType::Coin, "Debug", -30},
                           {CurrencyType::Coin, "Debug", 0}}))
        << "nothing for a charge that found 0, nothing for giving 0, 0 for taking 0";
}

TEST_F(Wallet, BalancesSurviveARestart) {
    ShopSystem::GiveCurrency(CurrencyType::Coin, 1500, "Debug");
    ShopSystem::GiveCurrency(CurrencyType::NormalKey, 2, "Debug");
    EXPECT_TRUE(ShopSystem::TakeCurrency(CurrencyType::Coin, 200, "Debug"));
    Restart();
    EXPECT_EQ(ShopSystem::Coins(), 1300);
    EXPECT_EQ(ShopSystem::NormalKeys(), 2);
    // The position in the stored list decides the currency: coins first, then gems, normal keys
    // and super keys. Changing that order would hand saved balances to the wrong currency. The
    // coins are 1500 - 200 = 1300.
    EXPECT_EQ(StoredWallet(), "[1300,0,2,0]");
}

TEST_F(Wallet, AShortStoredListIsPaddedAtTheFirstRead) {
    auto stored = Tamsol::Storage::Storage::GetProperty<std::vector<int>>("Currencies", {}, "General");
    // A list with coins only. Gems reads the missing entry as 0; GetCurrency then fills the list
    // up to four entries and keeps the 7.
    stored->SetValue({7});
    stored->Save();
    Restart();
    EXPECT_EQ(ShopSystem::Gems(), 0);
    EXPECT_EQ(ShopSystem::GetCurrency(CurrencyType::Coin), 7);
    EXPECT_EQ(StoredWallet(), "[7,0,0,0]");
}

// A stored wallet the game cannot read: a list cut short, an object, a number as text, entries
// beyond an int's range.
class DamagedWallet : public Wallet, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedWallet, IsReportedKeptAsideAndNotOverwrittenByTheNextSave) {
    const std::string damaged = GetParam();
    // The outer entry is valid JSON and only the text inside it is damaged. The save and restart
    // make the shop read it from the file.
    store->SetString("Storage$$General", nlohmann::json{{"Currencies", damaged}}.dump());
    store->Save();
    Restart();
    StorageTesting::Warnings warnings;
    ShopSystem::GiveCurrency(CurrencyType::Coin, 30, "Debug"); // pads the list read as empty, and saves
    ShopSystem::GiveCurrency(CurrencyType::Gem, 5, "Debug");
    EXPECT_EQ(ShopSystem::Coins(), 30);
    // Two changes but one warning: the text is reported when it is first read, and the list in use
    // from then on is a readable one.
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(warnings.lines[0], "Storage: 'Currencies' of 'Storage$$General' holds " + damaged +
                                     ", which does not read as List`1; [] is used instead; the text is kept "
                                     "under 'Currencies$$Unreadable'");

    Restart();
    const auto entry = nlohmann::json::parse(OnDisk("Storage$$General"));
    // New saves go to the usual key, and the damaged text stays unchanged beside it. The old
    // balance is not recovered, so the coins count up from 0.
    EXPECT_EQ(entry["Currencies"], "[30,5,0,0]");
    EXPECT_EQ(entry["Currencies$$Unreadable"], damaged);
    EXPECT_EQ(ShopSystem::Gems(), 5);
}

// 4294967296 is 2 to the power of 32 and 1e300 is far larger; both have to be rejected as a whole
// rather than wrapped or cut to fit an int.
INSTANTIATE_TEST_SUITE_P(, DamagedWallet,
                         ::testing::Values("[1,2", R"({"a":1})", R"("100")", "[4294967296]", "[1e300]"));

struct FormatCase {
    int amount;
    bool shorten;
    const char* text;
};
class CurrencyFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CurrencyFormat, GroupsThousandsOrShortensAboveOneThousand) {
    EXPECT_EQ(ShopSystem::FormatCurrency(GetParam().amount, GetParam().shorten), GetParam().text);
}

// Shortening starts above 1000, not at it: 1000 is still grouped as "1 000", while 1001 becomes
// "1.0k" with one decimal. Without shortening, groups of three digits are split by a space.
INSTANTIATE_TEST_SUITE_P(, CurrencyFormat,
                         ::testing::Values(FormatCase{0, false, "0"}, FormatCase{999, true, "999"},
                                           FormatCase{1000, true, "1 000"}, FormatCase{1001, true, "1.0k"},
                                           FormatCase{25500, true, "25.5k"}, FormatCase{25500, false, "25 500"},
                                           FormatCase{1234567, false, "1 234 567"}));

TEST_F(Wallet, AnOfferAsksTheKeyWhileOneIsOwnedAndTheGemsOtherwise) {
    ShopSystem::Config().items = {Offer("normal_box", ShopSystem::ItemType::Box, ShopSystem::PaymentType::NormalKey, 1,
                                        ShopSystem::PaymentType::Gem, 100)};
    ShopSystem::Config().items[0].box = Game::BoxType::Normal;
    // Chooses the payment for the offers just set. The wallet holds no key yet, so the second
    // payment of 100 gems applies.
    ShopSystem::UpdatePayments();
    // A reference, so later wallet changes are seen through it; it stays valid only while the list
    // of items is not replaced.
    const Item& item = ShopSystem::Items()[0];
    EXPECT_EQ(item.Payment(), ShopSystem::PaymentType::Gem);
    EXPECT_EQ(item.Price(), 100);
    EXPECT_EQ(item.PriceText(), "100");
    ShopSystem::GiveCurrency(CurrencyType::NormalKey, 1, "Debug");
    EXPECT_EQ(item.Payment(), ShopSystem::PaymentType::NormalKey) << "every wallet change chooses again";
    EXPECT_EQ(item.PriceText(), "1/1");
    EXPECT_EQ(item.NameLocaleKey(), "BOX_0");
    // Emptying the wallet takes the key away too, and the offer falls back to gems.
    ShopSystem::ResetData();
    EXPECT_EQ(item.Payment(), ShopSystem::PaymentType::Gem);
}

TEST_F(Wallet, BuyingACoinOfferWithTooFewGemsShowsNotEnoughAndFails) {
    ShopSystem::Config().items = {Offer("coin_pack_1", ShopSystem::ItemType::Coins, ShopSystem::PaymentType::Gem, 20)};
    ShopSystem::Config().items[0].coins = 1000;
    ShopSystem::UpdatePayments();
    ShopSystem::GiveCurrency(CurrencyType::Gem, 5, "Debug");
    std::vector<ShopSystem::PurchaseResult> results;
    // A coin offer waits for confirmation, so there is no result until `onConfirm` is called
    // below. Then 5 gems do not cover the price of 20, the callback gets Fail, and the popup for
    // missing currency takes the place of the purchase popup.
    ShopSystem::Purchase(ShopSystem::Items()[0], [&](ShopSystem::PurchaseResult r) { results.push_back(r); });
    ASSERT_EQ(offers, 1);
    EXPECT_EQ(offer.title, "SHOP_COIN_PACK_1");
    EXPECT_EQ(offer.card, CurrencyType::Coin);
    EXPECT_EQ(offer.amount, 1000);
    EXPECT_EQ(offer.payment, CurrencyType::Gem);
    EXPECT_EQ(offer.price, 20);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::Purchase);
    offer.onConfirm();
    EXPECT_EQ(results, std::vector<ShopSystem::PurchaseResult>{ShopSystem::PurchaseResult::Fail});
    EXPECT_EQ(statuses, (std::vector<std::string>{"coin_pack_1:click", "coin_pack_1:start", "coin_pack_1:fail"}));
    ASSERT_TRUE(infoShown);
    EXPECT_EQ(info.title, "NOT_ENOUGH");
    EXPECT_EQ(info.titleParameter, "GEMS");
    EXPECT_EQ(info.message, "NOT_ENOUGH_GEMS_DESC");
    EXPECT_TRUE(info.clickAway);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::NotEnoughCurrencies);
    EXPECT_EQ(ShopSystem::Gems(), 5);
    EXPECT_EQ(ShopSystem::Coins(), 0);
    EXPECT_EQ(ShopSystem::PurchasingItem(), nullptr);
}

TEST_F(Wallet, APaidOfferTakesThePriceAndGivesItsCurrencies) {
    ShopSystem::Config().items = {Offer("gem_pack_2", ShopSystem::ItemType::Gems, ShopSystem::PaymentType::Coin, 4500)};
    ShopSystem::Config().items[0].gems = 100;
    ShopSystem::Config().items[0].extraGems = 10;
    ShopSystem::UpdatePayments();
    ShopSystem::GiveCurrency(CurrencyType::Coin, 5000, "Debug");
    changes.clear();
    // Starts as Cancel, so a callback that is not called cannot pass for a success.
    ShopSystem::PurchaseResult result = ShopSystem::PurchaseResult::Cancel;
    ShopSystem::Purchase(ShopSystem::Items()[0], [&](ShopSystem::PurchaseResult r) { result = r; });
    EXPECT_EQ(result, ShopSystem::PurchaseResult::Success) << "a gem offer needs no confirmation";
    EXPECT_EQ(ShopSystem::Coins(), 500);
    // The bonus is added to the pack, 100 + 10, and paid as one change. The price of 4500 is taken
    // first, as the order of the events shows.
    EXPECT_EQ(ShopSystem::Gems(), 110);
    EXPECT_EQ(changes, (std::vector<std::tuple<CurrencyType, std::string, int>>{
                           {CurrencyType::Coin, "Shop", -4500}, {CurrencyType::Gem, "Shop", 110}}));
    EXPECT_LT(ShopSystem::Items()[0].TimeSinceLastPurchase(), 5);
}

TEST_F(Wallet, APendingPurchaseEndsWithItsPopup) {
    ShopSystem::Config().items = {Offer("coin_pack_1", ShopSystem::ItemType::Coins, ShopSystem::PaymentType::Gem, 20)};
    ShopSystem::UpdatePayments();
    std::vector<ShopSystem::PurchaseResult> results;
    auto record = [&](ShopSystem::PurchaseResult r) { results.push_back(r); };
    ShopSystem::Purchase(ShopSystem::Items()[0], record);
    // The second request is turned down at once with a toast, and its Fail goes to the callback
    // passed with it. The first purchase is still waiting for its popup.
    ShopSystem::Purchase(ShopSystem::Items()[0], record);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(tips, std::vector<std::string>{"PURCHASE_PENDING"});
    EXPECT_EQ(results, std::vector<ShopSystem::PurchaseResult>{ShopSystem::PurchaseResult::Fail});
    EXPECT_NE(ShopSystem::PurchasingItem(), nullptr) << "the purchase in progress is untouched";

    offer.onCancel(); // the popup's cancel, which it also runs when it goes away by any other path
    EXPECT_EQ(ShopSystem::PurchasingItem(), nullptr);
    EXPECT_EQ(results.back(), ShopSystem::PurchaseResult::Cancel);
    EXPECT_EQ(statuses.back(), "coin_pack_1:cancel");
    ShopSystem::Purchase(ShopSystem::Items()[0], record);
    EXPECT_EQ(offers, 2) << "a new purchase can start";
    EXPECT_EQ(statuses.back(), "coin_pack_1:click");
    offer.onCancel();
    EXPECT_EQ(results.back(), ShopSystem::PurchaseResult::Cancel);
    // The results so far are one Fail and two Cancels; a confirm that still had an effect would
    // add a fourth.
    offer.onConfirm(); // a late confirm of a cancelled offer buys nothing
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(ShopSystem::Gems(), 0);
}

TEST_F(Wallet, WithoutACardPopupAnOfferIsCancelledAtOnce) {
    ShopSystem::Config().items = {Offer("coin_pack_1", ShopSystem::ItemType::Coins, ShopSystem::PaymentType::Gem, 20)};
    ShopSystem::Config().items[0].coins = 1000;
    ShopSystem::UpdatePayments();
    ShopSystem::GiveCurrency(CurrencyType::Gem, 50, "Debug");
    // The 50 gems would cover the price of 20, so the unchanged balance shows that nothing was
    // charged, not that the purchase was too dear.
    cardPopupThere = false;
    std::vector<ShopSystem::PurchaseResult> results;
    ShopSystem::Purchase(ShopSystem::Items()[0], [&](ShopSystem::PurchaseResult r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<ShopSystem::PurchaseResult>{ShopSystem::PurchaseResult::Cancel});
    EXPECT_EQ(ShopSystem::PurchasingItem(), nullptr);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
    EXPECT_EQ(ShopSystem::Gems(), 50) << "nothing is bought unconfirmed";
}

TEST_F(Wallet, TheNotEnoughButtonHighlightsTheFirstGemOfferThatCovers) {
    auto gems = [](const char* id, int amount, int extra) {
        Item item = Offer(id, ShopSystem::ItemType::Gems, ShopSystem::PaymentType::Coin, 1);
        item.gems = amount;
        item.extraGems = extra;
        return item;
    };
    ShopSystem::Config().items = {gems("small", 100, 0), gems("coins", 0, 0), gems("medium", 180, 20),
                                  gems("large", 500, 0)};
    // A coin offer with a large amount, placed ahead of the right one, shows that the type of an
    // offer counts and not just its size.
    ShopSystem::Config().items[1].type = ShopSystem::ItemType::Coins;
    ShopSystem::Config().items[1].coins = 100000;
    ShopSystem::GiveCurrency(CurrencyType::Gem, 100, "Debug");
    bool called = false;
    // 300 gems are asked for and 100 are held, so 200 are missing. The small pack gives 100 and
    // does not cover that; medium gives 180 + 20 = 200 and does. Large would too, but it comes
    // later in the list.
    ShopSystem::ShowNotEnoughPopup(CurrencyType::Gem, 300, [&] { called = true; });
    EXPECT_EQ(info.okText, "NOT_ENOUGH_BUTTON");
    ASSERT_TRUE(info.onOk);
    info.onOk();
    EXPECT_TRUE(called);
    EXPECT_EQ(Game::ShopWindow::HighlightedId(), "medium") << "200 gems with the bonus";
    EXPECT_FLOAT_EQ(Game::ShopWindow::HighlightDelay(), 0.5f) << "the shop had to be opened";
}

} // namespace
