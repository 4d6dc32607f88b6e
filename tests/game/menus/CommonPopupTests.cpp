// The common popups as packaged: what each way of showing them puts on screen (buttons, texts, the price
// with its colour and icon), and the toast's text: a key's text or the key itself, and values and names
// shown as typed.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/menus/BoxPopup.h"
#include "game/menus/CardPopup.h"
#include "game/menus/ConfirmPopup.h"
#include "game/menus/GenericTip.h"
#include "game/menus/InfoPopup.h"
#include "game/progression/ShopSystem.h"
#include "game/race/hud/AlphaTip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Game::CurrencyType;

// Differs from white, so a price in the warning colour and one in the normal colour can be told
// apart.
const Engine::Color Danger{0.9f, 0.1f, 0.1f, 1.0f};

// What a label was asked to show: its literal text, or "key:" and its text key.
std::string Shown(Vantrel::UI::Label* label) {
    // A literal text wins and the key is reported only when that text is empty. The prefix keeps
    // the two apart: "key:FREE" was set by key, while "OK" was set as finished text.
    auto& controller = label->LabelController();
    return controller.NonLocalizedText().empty() ? "key:" + controller.LocalizedStringKey()
                                                 : controller.NonLocalizedText();
}

// Loads the five packaged popups for each test over the race-flow fixture, whose world,
// localization and ui members the tests use directly.
class CommonPopups : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        // The tests count on other keys being missing, which is how they check that an unknown key
        // shows as itself. GREETING is the only text here with a placeholder.
        localization.translations = {
            {"OK", "OK"}, {"CANCEL", "Cancel"}, {"FREE", "Free"}, {"GREETING", "Hello {0}!"}};
        // The graphic manager and its danger colour are in place before the popups are loaded and
        // shown, since a price the player cannot pay is drawn in that colour.
        graphics = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
        graphics->dangerColor = Danger;
        // The price cases rest on this amount: 20 gems can be paid and 1200 cannot.
        Game::ShopSystem::GiveCurrency(CurrencyType::Gem, 50, "Debug");
        confirm = Load<Game::ConfirmPopup>("UI/ConfirmPopup");
        info = Load<Game::InfoPopup>("UI/InfoPopup");
        toast = Load<Game::GenericTip>("UI/GenericTip");
        card = Load<Game::CardPopup>("UI/CardPopup");
        box = Load<Game::BoxPopup>("UI/BoxPopup");
    }
    // The null check covers a SetUp that stopped before every popup was loaded. The world steps
    // once after the destroys, then the window list and the current popup are reset, and the base
    // fixture goes last because world and ui come from it.
    void TearDown() override {
        for (Engine::Component* c :
             std::vector<Engine::Component*>{confirm, info, toast, card, box, graphics})
            if (c) Engine::Object::Destroy(c->gameObject());
        world->Step();
        ui.windows.clear();
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) { return LoadWindow<T>(path); }

    Game::GraphicManager* graphics = nullptr;
    Game::ConfirmPopup* confirm = nullptr;
    Game::InfoPopup* info = nullptr;
    Game::GenericTip* toast = nullptr;
    Game::CardPopup* card = nullptr;
    Game::BoxPopup* box = nullptr;
};

// One way of showing a popup with what must then be on screen. Only one of okText and priceText is
// checked, depending on priceShown.
struct PricedCase {
    const char* name;
    // Receives the fixture and the callback to run on acceptance, and returns the popup it showed.
    // It takes the base fixture because PricedPopups is declared later and itself needs this
    // struct.
    std::function<Game::PricedPopup*(CommonPopups&, std::function<void()>)> show;
    bool priceShown;
    std::string okText;    // the plain OK button's text (when it shows)
    std::string priceText; // the price's text (when it shows)
    bool danger;
    // An index into the popup's currencyIcons: 1 for gems and 3 for super keys in these cases, and
    // 0 when there is no price.
    int icon; // the one currency icon shown
};

// The popups are protected members of the base fixture, so the lambdas in the case table reach
// them through these public accessors.
class PricedPopups : public CommonPopups, public ::testing::WithParamInterface<PricedCase> {
public:
    Game::ConfirmPopup* Confirm() { return confirm; }
    Game::InfoPopup* Info() { return info; }
};

TEST_P(PricedPopups, ShowTheirButtonsPriceAndOneCurrencyIcon) {
    const PricedCase& c = GetParam();
    int accepted = 0;
    Game::PricedPopup* popup = c.show(*this, [&] { ++accepted; });
    ASSERT_NE(popup, nullptr);
    // A step is a sixtieth of a second, so this gives the popup half a second to appear.
    world->Step(30);
    ASSERT_TRUE(popup->IsVisible());
    // Exactly one of the two accept buttons is active: the plain one without a price, the price
    // button with one.
    EXPECT_EQ(popup->okBtn->gameObject()->activeSelf(), !c.priceShown);
    EXPECT_EQ(popup->priceBtn->gameObject()->activeSelf(), c.priceShown);
    if (!c.priceShown) {
        EXPECT_EQ(Shown(popup->okBtnLabel.get()), c.okText);
    } else {
        EXPECT_EQ(Shown(popup->priceLabel.get()), c.priceText);
        const Engine::Color colour = popup->priceLabel->color();
        // Both colours are tested, so a price in some third colour fails whichever way the case is
        // set.
        EXPECT_EQ(colour == Danger, c.danger);
        EXPECT_EQ(colour == Engine::Color::white(), !c.danger);
    }
    // One icon is active even when the price button is hidden, so the count must be 1 in every
    // case, not only in the priced ones.
    int iconsShown = 0;
    ASSERT_EQ(popup->currencyIcons.size(), 4u);
    for (std::size_t i = 0; i < popup->currencyIcons.size(); ++i)
        if (popup->currencyIcons[i]->activeSelf()) {
            ++iconsShown;
            EXPECT_EQ(static_cast<int>(i), c.icon);
        }
    EXPECT_EQ(iconsShown, 1);
    (c.priceShown ? popup->priceBtn : popup->okBtn)->onClick.Invoke();
    // ConfirmTooDear gets here with 50 gems against a price of 1200 and must still accept once:
    // the popup only colours the price and leaves the refusal to its caller.
    EXPECT_EQ(accepted, 1) << "the button clicks, whatever the player has";
    EXPECT_FALSE(popup->IsVisible());
}

// Covers both popups with and without a price. A price of 0 still uses the price button, but with
// the FREE key in place of a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PricedPopups,
    ::testing::Values(PricedCase{"ConfirmWithDefaultButtons",
                                 [](CommonPopups& fixture, std::function<void()> ok) {
                                     // The cast is valid because the table is used only by the
                                     // PricedPopups test, which passes itself as the fixture.
                                     auto* p = static_cast<PricedPopups&>(fixture).Confirm();
                                     p->Show("Quit?", "Sure?", std::move(ok), nullptr, true);
                                     // Checked inside the lambda because the table has no field
                                     // for the cancel button. The popup sets the translated text
                                     // itself, so this reads "Cancel" and not "key:CANCEL".
                                     EXPECT_EQ(Shown(p->cancelBtnLabel.get()), "Cancel");
                                     return p;
                                 },
                                 false, "OK", "", false, 0},
                      PricedCase{"ConfirmFree",
                                 [](CommonPopups& fixture, std::function<void()> ok) {
                                     auto* p = static_cast<PricedPopups&>(fixture).Confirm();
                                     p->Show("Buy?", "", CurrencyType::Gem, 0, std::move(ok), nullptr, true);
                                     return p;
                                 },
                                 true, "", "key:FREE", false, 1},
                      PricedCase{"ConfirmTooDear",
                                 [](CommonPopups& fixture, std::function<void()> ok) {
                                     auto* p = static_cast<PricedPopups&>(fixture).Confirm();
                                     // The amount is grouped in thousands, so 1200 is expected as
                                     // "1 200", and in the danger colour because the player holds
                                     // 50.
                                     p->Show("Buy?", "", CurrencyType::Gem, 1200, std::move(ok), nullptr,
                                             false);
                                     return p;
                                 },
                                 true, "", "1 200", true, 1},
                      PricedCase{"InfoAffordable",
                                 [](CommonPopups& fixture, std::function<void()> ok) {
                                     auto* p = static_cast<PricedPopups&>(fixture).Info();
                                     // The fixture hands out no super keys, yet a price of 0
                                     // counts as affordable and the colour stays white.
                                     p->Show("Key", "", CurrencyType::SuperKey, 0, std::move(ok), nullptr,
                                             true);
                                     return p;
                                 },
                                 true, "", "key:FREE", false, 3},
                      PricedCase{"InfoWithItsButton",
                                 [](CommonPopups& fixture, std::function<void()> ok) {
                                     auto* p = static_cast<PricedPopups&>(fixture).Info();
                                     p->Show("Title", "Message", "Go", std::move(ok), nullptr, true);
                                     return p;
                                 },
                                 false, "Go", "", false, 0}),
    [](const ::testing::TestParamInfo<PricedCase>& param) { return std::string(param.param.name); });

// The message label stays active even when empty, unlike in the card popup, which hides it.
TEST_F(CommonPopups, AnInformationPopupWithoutAPictureHidesItAndKeepsItsMessage) {
    info->Show("Title", "", nullptr, nullptr, true);
    world->Step(30);
    EXPECT_FALSE(info->image->gameObject()->activeSelf());
    EXPECT_TRUE(info->msgLabel->gameObject()->activeSelf()) << "even empty";
    info->OnOkClick();
    // The same popup is shown again with a sprite to prove that hiding the picture is undone by
    // the next show.
    info->Show("Title", "Message", std::make_shared<Engine::Sprite>(), nullptr, nullptr, true);
    world->Step(30);
    EXPECT_TRUE(info->image->gameObject()->activeSelf());
}

TEST_F(CommonPopups, ABackdropClickWithoutClickAwayDoesNothing) {
    bool cancelled = false;
    confirm->Show(
        "T", "M", nullptr, [&] { cancelled = true; }, false);
    world->Step(30);
    confirm->backdropBtn->onClick.Invoke();
    EXPECT_TRUE(confirm->IsVisible());
    EXPECT_FALSE(cancelled);
    // Cancelling by the button afterwards proves the callback was connected, so the false above
    // comes from the ignored backdrop click.
    confirm->OnCancelClick();
    EXPECT_TRUE(cancelled);
}

TEST_F(CommonPopups, TextsCarryingANameShowAsTyped) {
    // Holds both a rich-text tag and a placeholder, so it would change on screen if the popup
    // either parsed markup or filled in values.
    const std::string name = "<b>{0}</b>";
    Game::ConfirmPopup::Ask({"GREETING", "", name, "", "", nullptr, nullptr, true});
    world->Step(30);
    EXPECT_EQ(Shown(confirm->msgLabel.get()), name) << "a missing key shows as itself";
    // With rich text off the tags stay visible as characters. The title is held to the same rule
    // as the message.
    EXPECT_FALSE(confirm->msgLabel->supportRichText());
    EXPECT_FALSE(confirm->titleLabel->supportRichText());
}

// Active() ends with the requested two seconds, while the object is switched off only after the
// fade. In steps: 101 is about 1.68 s and still active, 131 is about 2.18 s and no longer active,
// and by 161 the object is off.
TEST_F(CommonPopups, TheToastShowsAMissingKeyAsItselfForItsSeconds) {
    Game::GenericTip::Show("NO_SUCH_KEY", 2.0f);
    world->Step();
    ASSERT_TRUE(toast->tip->gameObject()->activeInHierarchy());
    EXPECT_EQ(toast->tip->Text(), "NO_SUCH_KEY");
    world->Step(100); // 1.67 s
    EXPECT_TRUE(toast->tip->Active());
    world->Step(30); // past 2 s: fading out
    EXPECT_FALSE(toast->tip->Active());
    world->Step(30);
    EXPECT_FALSE(toast->tip->gameObject()->activeSelf());
}

TEST_F(CommonPopups, TheToastFillsAValueAsTyped) {
    // The value itself looks like a placeholder. It must survive, which means the text is filled
    // in once and the result is not scanned again.
    Game::GenericTip::ShowFormat("GREETING", 2.0f, {"<b>{1}</b>"});
    world->Step();
    EXPECT_EQ(toast->tip->Text(), "Hello <b>{1}</b>!");
    EXPECT_FALSE(toast->tip->info->supportRichText());
    // The UI manager's call reaches the same toast and replaces the text while the first one is
    // still up. A value of "{0}" must stay as typed even though it matches the placeholder it
    // fills.
    Game::UIManager::ShowGeneralTipFormat("GREETING", {"{0}"});
    world->Step();
    EXPECT_EQ(toast->tip->Text(), "Hello {0}!");
}

// The backdrop cancels although this Show takes no click-away flag, in contrast to the confirm
// popup.
TEST_F(CommonPopups, ACardPopupHidesAnEmptyMessageAndAlwaysCancelsOnTheBackdrop) {
    bool cancelled = false;
    card->Show(CurrencyType::Gem, 100, "Gems", "", CurrencyType::Coin, 500, "", nullptr,
               [&] { cancelled = true; });
    world->Step(30);
    EXPECT_FALSE(card->msgLabel->gameObject()->activeSelf());
    EXPECT_FALSE(card->bpSources->activeSelf());
    card->backdropBtn->onClick.Invoke();
    EXPECT_TRUE(cancelled);
    // A second show with a message must bring the label back, so the hiding belongs to one show
    // and does not stick.
    card->Show("Title", "Message", CurrencyType::Coin, -1, "", nullptr, nullptr);
    world->Step(30);
    EXPECT_TRUE(card->msgLabel->gameObject()->activeSelf());
}

// A box's guarantees and the tags they should light. The title flag also stands for the container
// of the tags, as the two appear together.
struct GuaranteeCase {
    const char* name;
    // The first entry is the guaranteed number of rare cars; the epic tag depends on the entries
    // after it. The list may be shorter than the rarities, or empty.
    std::vector<int> guaranteedCars;
    bool title;
    bool rare;
    bool epic;
    // Checked even when the rare tag is hidden, because the label is filled in either way: no
    // guarantee gives "Rare: 0".
    std::string rareText;
};

class BoxGuarantees : public CommonPopups, public ::testing::WithParamInterface<GuaranteeCase> {
public:
    Game::BoxPopup* Box() { return box; }
};

TEST_P(BoxGuarantees, ShowTheTagsOfTheRaritiesItGuarantees) {
    const GuaranteeCase& c = GetParam();
    // Added for this test only, so that the label can be compared as a finished text such as
    // "Rare: 1".
    localization.translations["RARITY_RARE"] = "Rare";
    Game::BoxConfig config;
    config.type = Game::BoxType::Sponsored;
    config.coins = 500;
    config.cars = 2;
    config.parts = 3;
    config.guaranteedCars = c.guaranteedCars;
    bool bought = false;
    Box()->Show(
        config, CurrencyType::Gem, 20, [&] { bought = true; }, nullptr);
    world->Step(30);
    ASSERT_TRUE(Box()->IsVisible());
    EXPECT_EQ(Box()->guaranteedTitle->activeSelf(), c.title);
    EXPECT_EQ(Box()->guaranteedTags->activeSelf(), c.title);
    EXPECT_EQ(Box()->rareTag->activeSelf(), c.rare);
    EXPECT_EQ(Box()->epicTag->activeSelf(), c.epic);
    EXPECT_EQ(Shown(Box()->rareLabel.get()), c.rareText);
    // The title is set by key and the coins as literal text, which is why only the first carries
    // the prefix.
    EXPECT_EQ(Shown(Box()->titleLabel.get()), "key:BOX_6");
    EXPECT_EQ(Shown(Box()->coinsCounter.get()), "500");
    EXPECT_EQ(Box()->priceLabel->color(), Engine::Color::white()) << "50 gems pay 20";
    Box()->priceBtn->onClick.Invoke();
    EXPECT_TRUE(bought);
}

// A list of zeros and an empty list both mean no guarantee. {2} has no entry beyond the first and
// so gives the rare tag alone, while {0, 1, 4} has a zero in front and gives the epic tag alone.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxGuarantees,
    ::testing::Values(GuaranteeCase{"None", {0, 0}, false, false, false, "Rare: 0"},
                      GuaranteeCase{"RareOnly", {1, 0}, true, true, false, "Rare: 1"},
                      GuaranteeCase{"EmptyListIsNone", {}, false, false, false, "Rare: 0"},
                      GuaranteeCase{"OneEntryIsRareOnly", {2}, true, true, false, "Rare: 2"},
                      GuaranteeCase{"EpicOnly", {0, 1, 4}, true, false, true, "Rare: 0"}),
    [](const ::testing::TestParamInfo<GuaranteeCase>& param) { return std::string(param.param.name); });

} // namespace

namespace {

// The shop's confirmations through the UI manager's hooks: the card offer of an amount of coins and the
// box offer, each closed one way; confirm and cancel run once, and cancel however else it goes away.
struct OfferCloseCase {
    const char* name;
    bool boxOffer;
    // Takes the common base class, so the same ways of closing apply to the card popup and the box
    // popup.
    std::function<void(Game::PopupWindow&)> close;
    int confirmed;
    int cancelled;
};

class ShopOffers : public CommonPopups, public ::testing::WithParamInterface<OfferCloseCase> {
public:
    // Goes through the UIRequests hooks, as the shop does, instead of calling Show on the popup.
    // It returns the popup the fixture loaded, and the test's visibility check then confirms that
    // the hook showed that one.
    Game::PopupWindow* Offer(bool boxOffer, std::function<void()> onConfirm, std::function<void()> onCancel) {
        if (boxOffer) {
            Game::BoxConfig config;
            config.type = Game::BoxType::Normal;
            EXPECT_TRUE(Game::UIRequests::ShowBoxPopup(config, CurrencyType::Gem, 20, std::move(onConfirm),
                                                       std::move(onCancel)));
            return box;
        }
        Game::OfferRequest request;
        request.title = "SHOP_COIN_PACK_1";
        request.card = CurrencyType::Coin;
        request.amount = 1000;
        request.payment = CurrencyType::Gem;
        request.price = 20;
        request.onConfirm = std::move(onConfirm);
        request.onCancel = std::move(onCancel);
        // The request is moved in because it carries both callbacks. The hook has to report that
        // it took the request.
        EXPECT_TRUE(Game::UIRequests::ShowCardPopup(std::move(request)));
        return card;
    }
};

// Counts the calls instead of setting flags, so a callback that runs twice is caught as well as
// one that never runs.
TEST_P(ShopOffers, RunConfirmOrCancelOnceHoweverThePopupCloses) {
    const OfferCloseCase& c = GetParam();
    int confirmed = 0;
    int cancelled = 0;
    Game::PopupWindow* popup = Offer(c.boxOffer, [&] { ++confirmed; }, [&] { ++cancelled; });
    world->Step(30);
    ASSERT_TRUE(popup->IsVisible());
    c.close(*popup);
    // Leaves a full second for the popup to close, so a cancel that comes late, with the hiding,
    // is still counted.
    world->Step(60);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(confirmed, c.confirmed);
    EXPECT_EQ(cancelled, c.cancelled);
    // Shown again for something else, the popup runs nothing more of the closed offer.
    popup->Show(true);
    world->Step(30);
    popup->OnCancelClick();
    world->Step(2);
    EXPECT_EQ(confirmed, c.confirmed);
    EXPECT_EQ(cancelled, c.cancelled);
}

// OK gives 1 and 0: the hiding that follows it must not count as a cancel too. Closing without an
// answer gives 0 and 1, whether by the backdrop, the cancel button, Hide or HideWithoutTransition.
INSTANTIATE_TEST_SUITE_P(
    Closes, ShopOffers,
    ::testing::Values(
        OfferCloseCase{"CardOk", false, [](Game::PopupWindow& p) { p.OnOkClick(); }, 1, 0},
        OfferCloseCase{"CardBackdrop", false, [](Game::PopupWindow& p) { p.OnOutsideClick(); }, 0, 1},
        OfferCloseCase{"CardHiddenByAnotherScreen", false, [](Game::PopupWindow& p) { p.Hide(); }, 0, 1},
        OfferCloseCase{"BoxOk", true, [](Game::PopupWindow& p) { p.OnOkClick(); }, 1, 0},
        OfferCloseCase{"BoxCancel", true, [](Game::PopupWindow& p) { p.OnCancelClick(); }, 0, 1},
        OfferCloseCase{"BoxHiddenByAnotherScreen", true, [](Game::PopupWindow& p) { p.HideWithoutTransition(); },
                       0, 1}),
    [](const ::testing::TestParamInfo<OfferCloseCase>& param) { return std::string(param.param.name); });

TEST_F(ShopOffers, AnotherShowOfTheCardPopupCancelsTheOfferItReplaces) {
    int cancelled = 0;
    // The offer has no confirm callback, since only its cancel matters here.
    Offer(false, nullptr, [&] { ++cancelled; });
    world->Step(30);
    bool lockedOk = false;
    card->Show("CAR_LOCKED_TITLE", "", CurrencyType::Coin, -1, "", [&] { lockedOk = true; }, nullptr);
    // Checked before any step, so the old offer must be cancelled inside the new Show call and not
    // on a later frame.
    EXPECT_EQ(cancelled, 1) << "the offer it stood for is over";
    world->Step(30);
    ASSERT_TRUE(card->IsVisible());
    card->OnOkClick();
    EXPECT_TRUE(lockedOk) << "the new show keeps its own actions";
    // Accepting the new show must not touch the replaced offer again, so its count stays at 1.
    EXPECT_EQ(cancelled, 1);
}

} // namespace
