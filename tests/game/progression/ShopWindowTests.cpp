// The shop page from its packaged template, over a real storage file: what the cards show, the key
// marker as keys come and go, opening on a section, and buying through a card.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/menus/UIManager.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ShopCard.h"
#include "game/progression/ShopSystem.h"
#include "game/progression/ShopWindow.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Game::CurrencyType;
using Game::ShopCard;
using Game::ShopSystem;
using Game::ShopWindow;
using Item = ShopSystem::ShopItem;

// Fills in only what each kind of offer shares: id, type and up to two prices. What an offer
// grants is set afterwards by SetUp. Leaving out the second payment gives None at price 0, an
// offer with a single way to pay.
Item Offer(std::string id, ShopSystem::ItemType type, ShopSystem::PaymentType payment1, int price1,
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

// The shop's requests to the rest of the game go through static hooks. SetUp points them at
// recorders in this fixture and TearDown puts the earlier ones back, so a test can read which
// popup, tip, interface or bounce was asked for without real menus.
class ShopPage : public Vantrel::UI::Testing::UITest {
protected:
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        storage.Open("shop");
        Game::TutorialSystem::FinishTutorial(Game::TutorialStep::FirstBox);

        config = std::make_shared<Game::DefaultGameConfiguration>();
        using P = ShopSystem::PaymentType;
        using T = ShopSystem::ItemType;
        // The order matters: the lines below set the grants by index, and the highlight test picks
        // gem_pack_2 as item 4. Insert a new offer at the end or renumber those uses. Both boxes
        // take a key first and gems second, which lets one card switch between two prices.
        config->shopSystem.items = {Offer("normal_box", T::Box, P::NormalKey, 1, P::Gem, 60),
                                    Offer("super_box", T::Box, P::SuperKey, 1, P::Gem, 250),
                                    Offer("starter_package", T::Package, P::Gem, 150),
                                    Offer("gem_pack_1", T::Gems, P::Coin, 1000),
                                    Offer("gem_pack_2", T::Gems, P::Coin, 4500),
                                    Offer("gem_pack_3", T::Gems, P::Coin, 20000),
                                    Offer("coin_pack_1", T::Coins, P::Gem, 20),
                                    Offer("coin_pack_2", T::Coins, P::Gem, 90),
                                    Offer("coin_pack_3", T::Coins, P::Gem, 400)};
        auto& items = config->shopSystem.items;
        items[0].box = Game::BoxType::Normal;
        items[1].box = Game::BoxType::Super;
        items[2].box = Game::BoxType::Advanced;
        items[2].coins = 5000;
        items[3].gems = 20;
        // 100 gems with 20 extra is the one bonus among the offers; its card must show both
        // numbers apart, not a sum of 120.
        items[4].gems = 100;
        items[4].extraGems = 20;
        items[6].coins = 1000;
        // Only the normal box has a configuration of its own here, and it is the one the purchase
        // tests buy.
        Game::BoxConfig normal;
        normal.type = Game::BoxType::Normal;
        config->boxes = {normal};
        // The configuration is made active before Init, so the shop is set up against this
        // catalogue. TearDown keeps the same order with a null configuration.
        Game::DefaultGameConfiguration::SetActive(config);
        ShopSystem::Init();
        // Only counts, since a box purchase is expected to leave this at zero and go to the box
        // popup.
        Game::UIRequests::ShowCardPopup = [this](Game::OfferRequest) {
            ++cardOffers;
            return true;
        };
        // Keeps the two callbacks instead of calling them, so a purchase stays pending until the
        // test runs onConfirm or onCancel itself. That gap is what the loading and second tap
        // checks look at.
        Game::UIRequests::ShowBoxPopup = [this](const Game::BoxConfig& box, CurrencyType currency, int price,
                                                std::function<void()> onConfirm, std::function<void()> onCancel) {
            boxOffer = {box, currency, price, std::move(onConfirm), std::move(onCancel)};
            ++boxOffers;
            return true;
        };
        Game::UIRequests::ShowGeneralTip = [this](const std::string& key, float) { tips.push_back(key); };

        // Reads the member at each call, so a test can assign current halfway and have the shop
        // believe another interface is open.
        Game::UIRequests::CurrentInterface = [this] { return std::optional<Game::InterfaceType>(current); };
        // Records each request and plays the menu's part for the shop alone. The null check covers
        // a request made before the prefab below has given the fixture its page.
        Game::UIRequests::ShowInterface = [this](Game::InterfaceType type, bool) {
            shownInterfaces.push_back(type);
            if (type == Game::InterfaceType::Shop && page) page->Show();
        };
        Game::UIRequests::BounceElement = [this](Engine::Transform* element, int times, float delay, float scale,
                                                 bool) { bounces.push_back({element, times, delay, scale}); };
        // Kept in a member because TearDown has to hand the same handler to Remove. Each opened
        // box becomes one text of type number and source, such as "0 Shop" for a normal box bought
        // here.
        boxHandler = [this](Game::BoxType type, const std::string& source) {
            opened.push_back(std::to_string(static_cast<int>(type)) + " " + source);
        };
        Game::BoxSystem::OnBoxOpen.Add(boxHandler);

        Engine::SceneFile::RegisterLoaders();
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Shop");
        // A failed assertion leaves SetUp early and the test body is skipped, but TearDown still
        // runs; it therefore must not rely on page being set.
        ASSERT_TRUE(prefab);
        Engine::GameObject* window = Engine::Instantiate(*prefab, canvas->transform());
        page = window->GetComponent<ShopWindow>();
        ASSERT_NE(page, nullptr);
        BindInstantly(page);
        Step(2);
    }
    void TearDown() override {
        // The handler and the hooks capture this fixture, so they have to go before it is
        // destroyed; one left behind would be called on a dead object by a later test.
        Game::BoxSystem::OnBoxOpen.Remove(boxHandler);
        Game::UIRequests::CurrentInterface = savedCurrent;
        Game::UIRequests::ShowInterface = savedShow;
        Game::UIRequests::BounceElement = savedBounce;
        Game::UIRequests::ShowGeneralTip = savedTip;
        Game::UIRequests::ShowCardPopup = savedCard;
        Game::UIRequests::ShowBoxPopup = savedBox;
        // A purchase sets the current popup to Purchase. This is static state, so it is cleared
        // here to keep it from reaching the next test.
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        ShopSystem::Init();
        storage.Close();
        UITest::TearDown();
    }

    // Shows the page: its cards fill in as they first wake.
    void Open() {
        page->Show();
        Settle();
        // Stops only this helper when it fails; the calling test goes on with its next line.
        ASSERT_TRUE(page->IsVisible());
    }

    // Looks the card up by offer id, not by position, and leaves it owned by the page. An unknown
    // id records a failure and returns null, so pass only ids listed in SetUp.
    ShopCard* Card(const std::string& id) const {
        for (const auto& card : page->ShopCards())
            if (card->id == id) return card.get();
        ADD_FAILURE() << "no card " << id;
        return nullptr;
    }
    // The literal text a label was given.
    static std::string Literal(const Engine::Ref<Vantrel::UI::Label>& label) {
        // A missing label yields a text that no expectation uses, so the comparison fails with a
        // readable message instead of a null access.
        return label ? label->LabelController().NonLocalizedText() : std::string("<no label>");
    }
    // Null counts as not shown. An EXPECT_FALSE on it therefore also passes for a reference the
    // template leaves unset, while an EXPECT_TRUE proves that the object exists and is active.
    static bool Shown(const Engine::Component* component) {
        return component && component->gameObject()->activeSelf();
    }
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }

    // The arguments of one BounceElement request, without its last flag, which no test looks at.
    struct Bounce {
        Engine::Transform* element;
        int times;
        float delay;
        float scale;
    };

    StorageTesting::TemporaryStorage storage;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    ShopWindow* page = nullptr;
    // Starts away from the shop, so ShowSection first has to ask for the interface.
    Game::InterfaceType current = Game::InterfaceType::MainMenu;
    std::vector<Game::InterfaceType> shownInterfaces;
    std::vector<Bounce> bounces;
    std::vector<std::string> opened;
    Engine::Event<Game::BoxType, const std::string&>::Handler boxHandler;
    // These initialisers run when the fixture is constructed, before SetUp replaces the hooks, so
    // each saved member holds the hook as it was before the test.
    Game::Hook<std::optional<Game::InterfaceType>()> savedCurrent = Game::UIRequests::CurrentInterface;
    Game::Hook<void(Game::InterfaceType, bool)> savedShow = Game::UIRequests::ShowInterface;
    Game::Hook<void(Engine::Transform*, int, float, float, bool)> savedBounce = Game::UIRequests::BounceElement;
    decltype(Game::UIRequests::ShowGeneralTip) savedTip = Game::UIRequests::ShowGeneralTip;
    std::vector<std::string> tips; // the toasts the shop asked for
    // The confirmations the shop asked for: how many card and box offers, and the last box offer.
    struct BoxOffer {
        Game::BoxConfig box;
        CurrencyType payment = CurrencyType::Coin;
        int price = 0;
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
    };
    int cardOffers = 0;
    int boxOffers = 0;
    BoxOffer boxOffer;
    decltype(Game::UIRequests::ShowCardPopup) savedCard = Game::UIRequests::ShowCardPopup;
    decltype(Game::UIRequests::ShowBoxPopup) savedBox = Game::UIRequests::ShowBoxPopup;
};

TEST_F(ShopPage, EveryOfferHasOneCardAndEachShowsWhatItsOfferGrants) {
    Open();
    // Three box and package offers, three gem packs and three coin packs.
    ASSERT_EQ(page->ShopCards().size(), 9u);
    ShopCard* bonus = Card("gem_pack_2");
    EXPECT_TRUE(Shown(bonus->gems.get()));
    EXPECT_FALSE(Shown(bonus->label.get()));
    EXPECT_FALSE(Shown(bonus->coins.get()));
    EXPECT_EQ(Literal(bonus->gems), "100 <color=#3DE88A>+20</color>") << "the bonus in green";
    EXPECT_EQ(Literal(Card("gem_pack_1")->gems), "20");
    ShopCard* coins = Card("coin_pack_1");
    EXPECT_TRUE(Shown(coins->coins.get()));
    // Thousands are set apart with a space, so 1000 coins read "1 000".
    EXPECT_EQ(Literal(coins->coins), "1 000");
    ShopCard* box = Card("normal_box");
    EXPECT_TRUE(Shown(box->label.get()));
    EXPECT_TRUE(Shown(box->boxIcon.get()));
    EXPECT_FALSE(Shown(box->icon.get()));
    // Without a normal key the card falls back to the second payment of the offer, 60 gems, and
    // shows icon 1 rather than the key's icon 2.
    EXPECT_EQ(Literal(box->priceLabel), "60") << "no key: the gem price";
    EXPECT_TRUE(Shown(box->currencyIcons[1]));
    EXPECT_FALSE(Shown(box->currencyIcons[2]));
}

TEST_F(ShopPage, ASuperKeyBoxShowsItsMarkerWhileAKeyIsOwnedAndFollowsTheKeys) {
    Open();
    ShopCard* super = Card("super_box");
    EXPECT_FALSE(Shown(super->boxTip));
    // The page is not shown again after this: the open card has to react to the change of currency
    // itself. With one key held against a price of one it turns from 250 gems to "1/1", and taking
    // the key turns it back.
    ShopSystem::GiveCurrency(CurrencyType::SuperKey, 1, "Debug");
    EXPECT_TRUE(Shown(super->boxTip));
    EXPECT_EQ(Literal(super->priceLabel), "1/1");
    EXPECT_TRUE(Shown(super->currencyIcons[3]));
    EXPECT_FALSE(Shown(super->currencyIcons[1]));
    EXPECT_FALSE(Shown(Card("normal_box")->boxTip)) << "a super key opens no normal box";
    EXPECT_TRUE(ShopSystem::TakeCurrency(CurrencyType::SuperKey, 1, "Debug"));
    EXPECT_FALSE(Shown(super->boxTip));
    EXPECT_EQ(Literal(super->priceLabel), "250");
}

TEST_F(ShopPage, ShowSectionOpensTheShopThenCentresTheSection) {
    // Called while the page is still hidden and another interface is current. The section has to
    // be remembered, the Shop interface requested, and the jump started once the page is up; after
    // that SectionToShow is back at None, so a later opening does not jump again.
    ShopWindow::ShowSection(ShopWindow::Section::Gems);
    EXPECT_EQ(shownInterfaces, (std::vector<Game::InterfaceType>{Game::InterfaceType::Shop}));
    Settle();
    ASSERT_TRUE(page->IsVisible());
    EXPECT_TRUE(page->scrollHelper->IsJumping()) << "an eased jump to the section";
    EXPECT_EQ(ShopWindow::SectionToShow(), ShopWindow::Section::None);
    // The bound of 600 steps keeps a jump that never finishes from hanging the test.
    for (int i = 0; i < 600 && page->scrollHelper->IsJumping(); ++i) Step(1);
    const Engine::Vector2 atGems = page->scrollHelper->ScrollPos();

    // From here on the shop counts as the open interface, so the second call must scroll directly.
    // The list of shown interfaces still has one entry at the end because no new request is made.
    current = Game::InterfaceType::Shop;
    ShopWindow::ShowSection(ShopWindow::Section::Coins);
    EXPECT_TRUE(page->scrollHelper->IsJumping()) << "at once while shown";
    for (int i = 0; i < 600 && page->scrollHelper->IsJumping(); ++i) Step(1);
    EXPECT_NE(page->scrollHelper->ScrollPos().y, atGems.y) << "the coins lie further down than the gems";
    EXPECT_EQ(shownInterfaces.size(), 1u);
}

TEST_F(ShopPage, AHighlightedOfferBouncesTwiceAndIsCentred) {
    // Item 4 is gem_pack_2. The delay of 0.5 is passed through to the bounce, while the two
    // bounces and the scale of 1.1 come from the shop window.
    ShopWindow::HighlightItem(ShopSystem::Items()[4], 0.5f);
    ASSERT_EQ(bounces.size(), 1u);
    EXPECT_EQ(bounces[0].element, Card("gem_pack_2")->transform());
    EXPECT_EQ(bounces[0].times, 2);
    EXPECT_FLOAT_EQ(bounces[0].delay, 0.5f);
    EXPECT_FLOAT_EQ(bounces[0].scale, 1.1f);
    EXPECT_TRUE(page->scrollHelper->IsJumping()) << "the card is brought to the middle";
    // The card is found by the offer's id, so an item whose id no card carries adds no bounce to
    // the one already recorded.
    Item unknown;
    unknown.id = "nowhere";
    ShopWindow::HighlightItem(unknown, 0.0f);
    EXPECT_EQ(bounces.size(), 1u) << "no card, nothing";
}

TEST_F(ShopPage, BuyingANormalKeyBoxConfirmsTakesTheKeyOpensTheBoxAndEndsLoading) {
    Open();
    // Given before the tap so that the card pays with the key: the popup is then offered one
    // NormalKey rather than 60 gems.
    ShopSystem::GiveCurrency(CurrencyType::NormalKey, 1, "Debug");
    ShopCard* box = Card("normal_box");
    box->OnClick();
    EXPECT_TRUE(box->Loading());
    EXPECT_TRUE(Shown(box->loadingIcon));
    EXPECT_EQ(cardOffers, 0);
    ASSERT_EQ(boxOffers, 1) << "a box is confirmed in the box popup";
    EXPECT_EQ(boxOffer.box.type, Game::BoxType::Normal);
    EXPECT_EQ(boxOffer.payment, CurrencyType::NormalKey);
    EXPECT_EQ(boxOffer.price, 1);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::Purchase);
    // Plays the player's confirmation. By the time the callback returns the key is taken, the box
    // event has fired and the card has stopped loading, so no further steps are needed before the
    // checks.
    boxOffer.onConfirm();
    EXPECT_EQ(ShopSystem::NormalKeys(), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"0 Shop"}));
    EXPECT_FALSE(box->Loading());
    EXPECT_FALSE(Shown(box->loadingIcon));
    EXPECT_EQ(Literal(box->priceLabel), "60") << "the key is gone";
}

TEST_F(ShopPage, ASecondTapWhileAPurchaseIsPendingEndsItsOwnLoadingAtOnce) {
    Open();
    ShopCard* box = Card("normal_box");
    ShopCard* coins = Card("coin_pack_1");
    // No confirmation follows, so this purchase stays pending while the second card is tapped.
    box->OnClick();
    ASSERT_TRUE(box->Loading());
    coins->OnClick();
    // The refused tap shows a single tip and must clear only its own card's loading state;
    // clearing the first card's too would hide a purchase that is still open.
    EXPECT_EQ(tips, std::vector<std::string>{"PURCHASE_PENDING"});
    EXPECT_FALSE(coins->Loading());
    EXPECT_FALSE(Shown(coins->loadingIcon));
    EXPECT_TRUE(box->Loading()) << "the first purchase still runs";
    // Cancelling ends the first card's loading without opening a box.
    boxOffer.onCancel();
    EXPECT_FALSE(box->Loading());
    EXPECT_TRUE(opened.empty());
}

} // namespace
