// The gift-code and name popups from their packaged templates against the local match service on
// loopback: what a code credits and when, used and unknown codes, two devices racing for one code, the
// service's rate limit; the name's price, the count of changes, refusals and the not-enough popup.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "framework/ui/InputField.h"
#include "game/menus/CdKeyPopup.h"
#include "game/menus/ChangeNamePopup.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/GenericTip.h"
#include "game/menus/InfoPopup.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/hud/AlphaTip.h"
#include "game/race/sound/SoundManager.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::CdKeyPopup;
using Game::ChangeNamePopup;
using Game::CurrencyType;
using Game::ShopSystem;

// Runs the popups against a real service in the same process. Requests travel through the client,
// so an answer arrives some frames after the click, and tests wait for it with PlayUntil before
// they look at the result.
class ServicePopups : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        // The service keeps its database in the test's folder and is given the path of a client
        // settings file there, which the client is pointed at below.
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = folder / "match.db", .clientConfig = folder / "match-client.json"});
        service->Start();
        // GIFT100 and GIFT2 share group 3, so redeeming one must block the other. SHARED has no
        // group, so a refusal of it comes from the service and not from the groups this device
        // remembers.
        for (const char* code : {"GIFT100,group=3,coins=100,gems=50,box=0,car=2", "GIFT2,group=3,coins=5",
                                 "SHARED,coins=30"})
            service->AddCdKey(*Servers::MatchService::ParseCdKey(code));
        // Set before the client component is created, so that it talks to this service from its
        // first request; the check on Host further down confirms it.
        Game::MatchClient::SetSettingsPath(folder / "match-client.json");
        CreateGame();
        // The packaged catalogue, with a box of type 0 that holds nothing: what a code credits is all
        // that changes the wallet.
        auto config = Game::DefaultGameConfiguration::Load();
        // An ordinary box could add coins or gems of its own, and the exact sums in the tests
        // would no longer hold.
        Game::BoxConfig bare;
        bare.type = static_cast<Game::BoxType>(0);
        config->boxes = {bare};
        Game::DefaultGameConfiguration::SetActive(config);
        Engine::GameObject::Create("MatchClient")->AddComponent<Game::MatchClient>();
        Engine::SceneFile::RegisterLoaders();
        toast = Load<Game::GenericTip>("UI/GenericTip");
        info = Load<Game::InfoPopup>("UI/InfoPopup");
        cdKey = Load<CdKeyPopup>("UI/CdKeyPopup");
        namePopup = Load<ChangeNamePopup>("UI/ChangeNamePopup");
        // The overlay is optional here: if the prefab does not load, counters stays null and the
        // test that counts bursts leaves that part out.
        if (auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Counters"))
            counters = Engine::Instantiate(*prefab);
        // Closed until shown, as the window service keeps the windows it preloads.
        for (Engine::Component* popup : std::vector<Engine::Component*>{cdKey, namePopup})
            if (popup) popup->gameObject()->SetActive(false);
        world->Step();
        ASSERT_EQ(Game::MatchClient::Host(), service->BaseUrl());
        // The event is static and outlives the fixture, while the handler writes to this fixture's
        // list, so TearDown has to remove it again.
        Game::BoxSystem::OnBoxOpen.Add(boxOpened);
    }
    // The order matters: waiting requests finish first, then the windows go, then the service they
    // talked to, and last the static state, which would otherwise reach the next test.
    void TearDown() override {
        // No answer may arrive once the world has gone.
        PlayUntil([] { return !CdKeyPopup::Requesting() && !ChangeNamePopup::Requesting(); });
        Game::BoxSystem::OnBoxOpen.Remove(boxOpened);
        for (Engine::Component* c : std::vector<Engine::Component*>{toast, info, cdKey, namePopup})
            if (c) Engine::Object::Destroy(c->gameObject());
        if (counters) Engine::Object::Destroy(counters);
        // One step lets the destruction requested above take place before the window list is
        // cleared and the service stops.
        world->Step();
        ui.windows.clear();
        Game::MatchClient::SetSettingsPath({});
        service.reset();
        // Whether a request is running and what has been used or changed is asked of the popup
        // classes, not of an object, so destroying the windows does not reset it.
        CdKeyPopup::ResetStaticState();
        ChangeNamePopup::ResetStaticState();
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) { return LoadWindow<T>(path); }
    // A failed ASSERT inside a helper leaves the helper alone; the test that called it goes on.
    void OpenCdKey() {
        cdKey->Show(true);
        world->Step(3);
        ASSERT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::CdKey);
    }
    // Types the code and presses the redeem button, then waits for the service.
    void Redeem(const std::string& code) {
        // For input that sends nothing, no request is ever running and the wait ends at once. The
        // extra step at the end lets the popup and the toast show the outcome.
        cdKey->inputField->SetText(code);
        cdKey->OnOkClick();
        PlayUntil([] { return !CdKeyPopup::Requesting(); });
        world->Step();
    }
    std::string Toast() const {
        // A hidden tip counts as empty, so text left over from an earlier message is not taken for
        // a new one.
        return toast->tip->gameObject()->activeInHierarchy() ? toast->tip->Text() : std::string();
    }
    // The gift-code requests the service saw that redeem a code.
    int Redeems() const {
        // Looking a code up and redeeming it use the same path. Requests whose body mentions the
        // used field are the redeeming ones, and the rest are left out.
        int count = 0;
        for (const auto& request : service->Requests("/cdKeys"))
            if (request.body.find("\"used\"") != std::string::npos) ++count;
        return count;
    }
    // The player registered with the service, with this name.
    Game::UserData Register(const std::string& name) {
        // The client first has to get an id from the service; the rename below is an update of
        // that user.
        PlayUntil([] { return Game::MatchSystem::User().id.has_value(); });
        bool done = false;
        Game::UserData user = Game::MatchSystem::User();
        user.username = name;
        // Success and failure both set the flag, so a refusal ends the wait too. The helper does
        // not report which it was; the returned user carries the name that holds.
        Game::MatchSystem::UpdateUser(user, [&] { done = true; }, [&](const Game::RequestError&) { done = true; });
        PlayUntil([&] { return done; });
        return Game::MatchSystem::User();
    }
    // With confirmation the popup asks the player to confirm a name and runs the callback
    // afterwards; without it, it offers a free or a paid change.
    void OpenName(bool confirmation, std::function<void()> callback = nullptr) {
        namePopup->Show(confirmation, std::move(callback));
        world->Step(3);
        ASSERT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::ChangeName);
    }
    // Unlike Redeem this does not wait, so a test can look at the gems and buttons while the
    // request is still under way.
    void Rename(const std::string& name) {
        namePopup->inputField->SetText(name);
        namePopup->OnEndEdit(name);
        namePopup->OnOkClick();
    }

    std::unique_ptr<Servers::MatchService> service;
    // The windows are plain pointers that stay null when a template does not load, which is why
    // SetUp and TearDown check them.
    Game::GenericTip* toast = nullptr;
    Game::InfoPopup* info = nullptr;
    CdKeyPopup* cdKey = nullptr;
    ChangeNamePopup* namePopup = nullptr;
    Engine::GameObject* counters = nullptr;
    // The boxes opened during the test, in order, each with the source it was opened for.
    std::vector<std::pair<Game::BoxType, std::string>> boxes;
    // Kept as a member so that the handler given to Add can be given to Remove as well.
    Engine::Event<Game::BoxType, const std::string&>::Handler boxOpened =
        [this](Game::BoxType type, const std::string& source) { boxes.emplace_back(type, source); };
};

TEST_F(ServicePopups, AValidCodeCreditsEverythingOnceAndItsGroupIsRedeemedOnce) {
    const int coins = ShopSystem::Coins();
    const int gems = ShopSystem::Gems();
    std::shared_ptr<Game::CarModel> car = Game::CarSystem::GetCarModel(2);
    ASSERT_NE(car, nullptr) << "the configuration has a car 2";
    // The number is copied now, because the model may be the very object the code's reward
    // changes.
    const int blueprints = car->bpAmount;
    OpenCdKey();
    // The spaces around the code are part of the test: it must be accepted as if typed without
    // them.
    Redeem("  GIFT100 ");
    // Exactly 100 more, since the box that opens along with it is the empty one from SetUp.
    EXPECT_EQ(ShopSystem::Coins(), coins + 100);
    EXPECT_EQ(ShopSystem::Gems(), gems + 50);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, static_cast<Game::BoxType>(0));
    EXPECT_EQ(Game::CarSystem::GetCarModel(2)->bpAmount, blueprints + 1);
    EXPECT_EQ(CdKeyPopup::UsedCdKeyGroups(), std::vector<int>{3});
    EXPECT_EQ(Redeems(), 1);
    EXPECT_FALSE(cdKey->gameObject()->activeSelf()) << "closed as by OK";
    Game::SoundManager* sound = Game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying(Game::SoundManager::Sound::Coins));
    EXPECT_TRUE(sound->IsPlaying(Game::SoundManager::Sound::Gems));
    // One burst for coins and one for gems, however many icons each has. They are still listed
    // because just one step has passed since the answer.
    if (counters) {
        int coinBursts = 0;
        int gemBursts = 0;
        for (const auto& burst : Game::CounterAnimation::Animations()) {
            coinBursts += burst->type == Game::CounterType::Coins;
            gemBursts += burst->type == Game::CounterType::Gems;
        }
        EXPECT_EQ(coinBursts, 1);
        EXPECT_EQ(gemBursts, 1);
    }

    // Another code of the same group is never redeemed on this device.
    OpenCdKey();
    // This code has not been used itself, but its group 3 was recorded by the first one. The count
    // of redeeming requests stays at 1 and the 5 coins are not added.
    Redeem("GIFT2");
    EXPECT_EQ(Toast(), "CD_KEY_USED");
    EXPECT_EQ(Redeems(), 1);
    EXPECT_EQ(ShopSystem::Coins(), coins + 100);
}

TEST_F(ServicePopups, AnUnknownCodeAndAnEmptyInputAreInvalid) {
    OpenCdKey();
    // Spaces alone are treated as no input at all.
    Redeem("   ");
    EXPECT_EQ(Toast(), "CD_KEY_INVALID");
    EXPECT_TRUE(service->Requests("/cdKeys").empty()) << "an empty input sends nothing";
    Redeem("NOPE");
    EXPECT_EQ(Toast(), "CD_KEY_INVALID");
    // One request, the lookup: a code the service does not know is not followed by an attempt to
    // redeem it.
    EXPECT_EQ(service->Requests("/cdKeys").size(), 1u);
    EXPECT_TRUE(cdKey->gameObject()->activeSelf()) << "the popup stays for another try";
}

TEST_F(ServicePopups, OfTwoDevicesRedeemingOneCodeOneIsCreditedAndTheOtherSeesItUsed) {
    // This device's redeem waits at the service while another device redeems the same code.
    Servers::MatchService::Fault lookup;
    // The faults are used up in the order of the requests: the lookup gets the first, left at its
    // defaults, and this device's redeem gets the second with a delay of 1.5 seconds. The other
    // device's request comes third and is answered without delay.
    Servers::MatchService::Fault slowRedeem;
    slowRedeem.delay = std::chrono::milliseconds(1500);
    service->AddFaults("/cdKeys", {lookup, slowRedeem});
    // The service may call the handler from a thread of its own, hence the atomic. The handler
    // shares ownership because the service keeps it until TearDown, after this body has returned.
    auto arrived = std::make_shared<std::atomic<int>>(0);
    service->OnRequest([arrived](const Servers::MatchService::LoggedRequest& request) {
        if (request.path == "/cdKeys") ++*arrived;
    });
    const int coins = ShopSystem::Coins();
    OpenCdKey();
    cdKey->inputField->SetText("SHARED");
    // Pressed directly, because Redeem would wait for the answer, and the other device has to act
    // before it comes.
    cdKey->OnOkClick();
    PlayUntil([&] { return arrived->load() >= 2; });
    ASSERT_EQ(arrived->load(), 2) << "the lookup and this device's redeem arrived";
    int otherCredited = 0;
    int otherRefused = 0;
    // Calls the client without the popup, so this redeem stands for another device and leaves the
    // popup's own state alone.
    Game::MatchClient::UseCdKey("SHARED", [&](const nlohmann::json&) { ++otherCredited; },
                                [&](const Game::RequestError&) { ++otherRefused; });
    // Both answers have to be in before the body returns, since the callbacks refer to its locals.
    PlayUntil([&] { return !CdKeyPopup::Requesting() && otherCredited + otherRefused > 0; });
    world->Step();
    EXPECT_EQ(otherCredited, 1) << "the other device's redeem came first";
    EXPECT_EQ(otherRefused, 0);
    EXPECT_EQ(Toast(), "CD_KEY_USED") << "the service's 409";
    EXPECT_EQ(ShopSystem::Coins(), coins) << "nothing is credited before the redeem succeeded";
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::CdKey) << "no upgrade popup";
}

TEST_F(ServicePopups, TooManyLookupsShowTheConnectionPopup) {
    OpenCdKey();
    // NOPE0 to NOPE4 are five lookups the service still answers. The sixth, NOPE5, is turned down
    // by the rate limit, and the popup shows that as a connection problem, not as an invalid code.
    for (int i = 0; i < 5; ++i) Redeem("NOPE" + std::to_string(i));
    EXPECT_EQ(Toast(), "CD_KEY_INVALID");
    Redeem("NOPE5");
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::ConnectionError);
}

TEST_F(ServicePopups, TheFirstChangeIsFreeAndTheNextTakesGemsBeforeTheRequest) {
    Register("First");
    // A count of 0 means that no change has been made, which makes the next one free.
    ChangeNamePopup::SetUsernameUpdateTimes(0);
    ShopSystem::SetCurrency(CurrencyType::Gem, 150);
    OpenName(false);
    EXPECT_TRUE(namePopup->freeButton->activeSelf());
    EXPECT_FALSE(namePopup->changeButton->activeSelf());
    Rename("Second");
    EXPECT_TRUE(namePopup->loadingButton->activeSelf());
    // Still 150 while the request is under way: the free change takes nothing.
    EXPECT_EQ(ShopSystem::Gems(), 150);
    PlayUntil([] { return !ChangeNamePopup::Requesting(); });
    EXPECT_EQ(ChangeNamePopup::UsernameUpdateTimes(), 1);
    EXPECT_EQ(Game::MatchSystem::User().username, "Second");

    OpenName(false);
    EXPECT_TRUE(namePopup->changeButton->activeSelf());
    Rename("Third");
    // The count is now 1, so this change costs 100: 150 becomes 50 as soon as the button is
    // pressed, before a frame has been stepped.
    EXPECT_EQ(ShopSystem::Gems(), 50) << "taken before the request";
    PlayUntil([] { return !ChangeNamePopup::Requesting(); });
    EXPECT_EQ(ChangeNamePopup::UsernameUpdateTimes(), 2);
    // Checked again after the answer, so that success does not charge a second time.
    EXPECT_EQ(ShopSystem::Gems(), 50);
    EXPECT_EQ(Game::MatchSystem::User().username, "Third");
}

TEST_F(ServicePopups, ARefusedNameGivesTheGemsBack) {
    // Another player holds the name.
    bool taken = false;
    // No id and a different device, so to the service this is another player, who gets the name
    // first. The wait below makes sure that has happened before this player asks for it.
    Game::MatchClient::UpdateUser({std::nullopt, std::string("other-device"), "Taken"},
                                  [&](const nlohmann::json&) { taken = true; },
                                  [&](const Game::RequestError&) { taken = true; });
    PlayUntil([&] { return taken; });
    Register("Mine");
    // With one change already made, this one has a price and there is something to give back.
    ChangeNamePopup::SetUsernameUpdateTimes(1);
    ShopSystem::SetCurrency(CurrencyType::Gem, 150);
    OpenName(false);
    Rename("Taken");
    // The 100 gems are gone while the answer is awaited; the refusal then brings 50 back to 150
    // and leaves the count of changes at 1.
    EXPECT_EQ(ShopSystem::Gems(), 50);
    PlayUntil([] { return !ChangeNamePopup::Requesting(); });
    world->Step();
    EXPECT_EQ(Toast(), "INVALID_NAME");
    EXPECT_EQ(ShopSystem::Gems(), 150) << "a failed rename costs nothing";
    EXPECT_EQ(ChangeNamePopup::UsernameUpdateTimes(), 1);
    EXPECT_EQ(Game::MatchSystem::User().username, "Mine");
    EXPECT_TRUE(namePopup->changeButton->activeSelf()) << "the buttons are back";
}

TEST_F(ServicePopups, TheUnchangedNameOfARegisteredUserSendsNothingAndConfirms) {
    Register("Keeper");
    // Taken after Register, whose own requests would otherwise be counted.
    const std::size_t requests = service->Requests("/users").size();
    // Before a name has been confirmed the count is -1. Confirming moves it to 0, so the first
    // real change afterwards is still free.
    ASSERT_EQ(ChangeNamePopup::UsernameUpdateTimes(), -1);
    int confirmed = 0;
    OpenName(true, [&] { ++confirmed; });
    EXPECT_TRUE(namePopup->okButton->activeSelf());
    EXPECT_EQ(namePopup->EnteredName(), "Keeper");
    // The text is left as the popup filled it in, which makes the entered name equal to the
    // registered one.
    namePopup->OnOkClick();
    world->Step(3);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(ChangeNamePopup::UsernameUpdateTimes(), 0);
    EXPECT_EQ(service->Requests("/users").size(), requests);
}

TEST_F(ServicePopups, EmojiAndAngleBracketsAreRemovedAtOnce) {
    OpenName(false);
    // The four escaped bytes are one emoji in UTF-8. A hex escape takes in each hex digit that
    // follows it, so the character after the last byte must not be one; here it is an angle
    // bracket, below the letter z.
    namePopup->inputField->SetText("Ab<c\xF0\x9F\x98\x80>d");
    EXPECT_EQ(namePopup->inputField->text(), "Abcd");
    EXPECT_EQ(namePopup->EnteredName(), "Abcd");
    // CleanName leaves the spaces at both ends; it takes out the brackets and the emoji alone.
    EXPECT_EQ(ChangeNamePopup::CleanName(" x<y>\xF0\x9F\x98\x80z "), " xyz ");
}

TEST_F(ServicePopups, TooFewGemsOpenTheNotEnoughPopup) {
    Register("Poor");
    ChangeNamePopup::SetUsernameUpdateTimes(1);
    // 10 gems against a price of 100. The popup must notice this before it takes gems or sends
    // anything, so both the balance and the number of requests stay as they were.
    ShopSystem::SetCurrency(CurrencyType::Gem, 10);
    const std::size_t requests = service->Requests("/users").size();
    OpenName(false);
    Rename("Richer");
    world->Step(3);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::NotEnoughCurrencies);
    EXPECT_EQ(ShopSystem::Gems(), 10);
    EXPECT_EQ(service->Requests("/users").size(), requests);
}

TEST_F(ServicePopups, AnEmptyNameIsTooShort) {
    OpenName(false);
    // Three spaces are not a name: they count as empty, and the length check refuses them.
    Rename("   ");
    world->Step();
    EXPECT_EQ(Toast(), "NAME_TOO_SHORT");
}

} // namespace
