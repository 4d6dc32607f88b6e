// The league page and the league-ends popup from their packaged templates, over a real storage file:
// the locked panel's levels, the reward bands' headers between the member rows with their colours, the
// separator above an untimed player, and the popup's reveal order, its count to the coins and what its
// close flies to the top bar.
#include "framework/ui/UITestSupport.h"
#include "game/HeadlessPageTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarSystem.h"
#include "game/menus/LeaguePlayer.h"
#include "game/menus/LeaguePopup.h"
#include "game/menus/LeagueReward.h"
#include "game/menus/LeagueWindow.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/League.h"
#include "game/race/hud/AlphaTip.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::League;
using Game::LeaguePlayer;
using Game::LeagueWindow;
using nlohmann::json;

// Text joined stepwise: GCC 12 at -O3 misreads a literal added to a temporary string as an overlap.
std::string Joined(std::string head, const std::string& tail) {
    head += tail;
    return head;
}

// Corner 1 is the upper left and corner 0, used by Bottom, the lower left. World y grows upwards,
// so A stands above B when Bottom(A) is at least Top(B); the tests allow half a unit for rounding.
float Top(Engine::Component* component) {
    std::array<Engine::Vector3, 4> corners;
    component->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return corners[1].y;
}
float Bottom(Engine::Component* component) {
    std::array<Engine::Vector3, 4> corners;
    component->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return corners[0].y;
}

// The amount is the number of places the band covers, not a rank: 3 and then 5 cover places 1 to 3
// and 4 to 8. Promotion keeps its default, and tests that need it set it themselves.
League::Reward Band(int amount, int coins, bool superKey = false) {
    League::Reward band;
    band.amount = amount;
    band.coins = coins;
    band.superKey = superKey;
    return band;
}

class LeaguePage : public GameTesting::HeadlessPageTest {
protected:
    void SetUp() override {
        HeadlessPageTest::SetUp();
        storage.Open("league");
        Game::UIManager::ResetStaticState();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        // The default levels are replaced by eleven, where level n starts at 10 * n experience. A
        // gift of 40 then lands on index 4, which the page shows as level 5.
        config->expLevels.clear();
        for (int level = 0; level <= 10; ++level) config->expLevels.push_back({10 * level, {1.0f}, {1.0f}});
        config->league.unlockLevel = 9;
        // Tiers count from 0, so 3 is the top one. The popup tests use tier 1 for a plain
        // promotion and 3 for the top.
        config->league.tiersCount = 4;
        config->league.rewards = {Band(3, 500, true), Band(5, 100)};
        Game::CarConfig record;
        // Id 0 ties three things together: this record, the player's car below and the carType of
        // each ghost in ShowDivision.
        record.id = 0;
        record.basicPerf = {0.5f, 100, 20, 30};
        record.topPerf = {0.9f, 200, 40, 60};
        config->carSystem.cars.push_back(record);
        Game::DefaultGameConfiguration::SetActive(config);
        auto car = std::make_shared<Game::CarModel>();
        car->configId = 0;
        car->unlocked = true;
        Game::CarSystem::SetCars({car}, 0);
        // The id "me" is what marks the player's own ghost in ShowDivision; the other members get
        // ids such as "um0".
        Game::MatchSystem::SetUser({std::string("me"), std::string("d-me"), "Me"});
        savedCounter = Game::UIRequests::PlayCounter;
        // Stands in for the counter's flight: it records the call and reports completion at once,
        // so whatever waits for the flight goes on in the same call. The hook is static, so the
        // old one is kept for TearDown.
        Game::UIRequests::PlayCounter = [this](Game::CounterType type, int number, float, Engine::Transform* from,
                                               Engine::Transform*, std::function<void()> done) {
            flown.push_back({type, number, from});
            if (done) done();
            return 1;
        };
        Engine::SceneFile::RegisterLoaders();
    }
    void TearDown() override {
        Game::UIRequests::PlayCounter = savedCounter;
        League::ResetStaticState();
        Game::MatchSystem::ResetStaticState();
        // The cars refer to their config by id, so they are emptied while the config is still
        // active.
        Game::CarSystem::SetCars({}, 0);
        Game::UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(nullptr);
        storage.Close();
        UITest::TearDown();
    }

    void MakePage() {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/League");
        ASSERT_TRUE(prefab);
        Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
        page = root->GetComponent<LeagueWindow>();
        ASSERT_NE(page, nullptr);
        Step(2);
    }

    // A stored division of members with these times (0: none), the player at `player`, and the page's
    // division view drawn from it.
    void ShowDivision(const std::vector<double>& times, int player) {
        // The members are written in the order given and sorted later by the league, so an index
        // passed in here is not yet a place in the ranking. The division goes through the real
        // parser, not through hand-made objects.
        json players = json::array();
        for (std::size_t i = 0; i < times.size(); ++i) {
            const bool own = static_cast<int>(i) == player;
            const std::string n = Joined("m", std::to_string(i));
            json ghost = {{"_id", Joined("g", n)}, {"user", own ? std::string("me") : Joined("u", n)},
                          {"username", own ? std::string("Me") : n}, {"map", 1}, {"track", 0}, {"version", 1}, {"time", times[i]},
                          {"carType", 0}, {"stars", 1},
                          {"potential", 100 + static_cast<int>(i)}, {"data", json::array()},
                          {"visuals", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}};
            json entry = json::object();
            entry["ghost"] = std::move(ghost);
            players.push_back(std::move(entry));
        }
        // The end of the cycle lies far ahead, so the division counts as running: the page offers
        // the race button and not the claim button.
        const json division = {{"_id", "div1"}, {"map", 1}, {"track", 0}, {"cycleEnd", "2099-01-01T00:00:00Z"},
                               {"players", players}};
        League::SetCurrentDivision(League::Division::Parse(division));
        ASSERT_NE(League::CurrentDivision(), nullptr);
        // The league stays closed, so only a test opens the division view.
        page->matchPanel->SetActive(true);
        page->lockedPanel->SetActive(false);
        // Raised by hand, since the division was set directly. The page redraws on it, and the
        // steps after it let the layout settle before positions are read.
        League::OnDivisionUpdate.Invoke();
        Step(3);
    }

    // Indexed by place after sorting. The at() throws when a row is missing, so a short list fails
    // the test and does not read past the end.
    LeaguePlayer* Row(int i) const { return page->PlayerWidgets().at(static_cast<std::size_t>(i)).get(); }
    Game::LeagueReward* Header(int b) const { return page->RewardWidgets().at(static_cast<std::size_t>(b)).get(); }
    static int Sibling(Engine::Component* c) { return c->transform()->GetSiblingIndex(); }

    // One entry for each counter flight asked for, in the order of the calls.
    struct Flown {
        Game::CounterType type;
        int number;
        Engine::Transform* from;
    };

    // The midpoint of two opposite corners, which is right for any pivot; the object's own
    // position would be the pivot's.
    static Engine::Vector3 Centre(Engine::Component* component) {
        std::array<Engine::Vector3, 4> corners;
        component->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }

    StorageTesting::TemporaryStorage storage;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    LeagueWindow* page = nullptr;
    std::vector<Flown> flown;
    decltype(Game::UIRequests::PlayCounter) savedCounter;
};

TEST_F(LeaguePage, TheLockedPanelShowsThePlayersLevelAndTheOpeningLevel) {
    // Index 4 is shown as "5" and the unlock level 9 as "10", because the page counts levels from
    // 1 and the config from 0.
    Game::ExpSystem::AddExp(40);
    ASSERT_EQ(Game::ExpSystem::CurrentId(), 4);
    MakePage();
    EXPECT_TRUE(page->lockedPanel->activeSelf());
    EXPECT_FALSE(page->matchPanel->activeSelf());
    EXPECT_EQ(page->currentLevel->text(), "5");
    ASSERT_FALSE(page->unlockTip->Parameters().empty());
    EXPECT_EQ(page->unlockTip->Parameters()[0], "10");
    // No step follows, so the label must change within the call that adds the experience and not
    // at a later frame.
    Game::ExpSystem::AddExp(10);
    EXPECT_EQ(page->currentLevel->text(), "6") << "a level change redraws the locked panel";
}

TEST_F(LeaguePage, BandHeadersStandAboveTheirRowsInTheirColours) {
    MakePage();
    ShowDivision({10, 11, 12, 13, 14, 15, 16, 17}, 2);
    ASSERT_EQ(page->RewardWidgets().size(), 2u);
    ASSERT_EQ(page->PlayerWidgets().size(), 8u);
    // Headers and rows share one parent, and the sibling order is the order on the page: header 0,
    // rows at 1 to 3, header 1 at 4, rows at 5 to 9. Row i is therefore shifted by the number of
    // headers above it, one or two.
    EXPECT_EQ(Sibling(Header(0)), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Sibling(Row(i)), i + 1) << i;
    EXPECT_EQ(Sibling(Header(1)), 4);
    for (int i = 3; i < 8; ++i) EXPECT_EQ(Sibling(Row(i)), i + 2) << i;
    // Laid out top to bottom.
    EXPECT_GE(Bottom(Header(0)) + 0.5f, Top(Row(0)));
    EXPECT_GE(Bottom(Row(2)) + 0.5f, Top(Header(1)));
    EXPECT_GE(Bottom(Header(1)) + 0.5f, Top(Row(3)));
    const auto& colours = Row(0)->rankingColors;
    ASSERT_GE(colours.size(), 3u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Row(i)->rankingIcon->color(), colours[i < 3 ? 0 : 1]) << i;
        EXPECT_EQ(Row(i)->rankingLabel->text(), std::to_string(i + 1));
    }
    EXPECT_TRUE(Header(0)->superKeyIcon->activeSelf());
    EXPECT_FALSE(Header(1)->superKeyIcon->activeSelf());
    EXPECT_EQ(Header(0)->coinsAmount->text(), "500");
    EXPECT_FALSE(page->separator->gameObject()->activeSelf());
    EXPECT_TRUE(Row(2)->highlighter->activeSelf());
    EXPECT_FALSE(Row(1)->highlighter->activeSelf());
    EXPECT_TRUE(page->raceButton->activeSelf());
    EXPECT_FALSE(page->claimButton->activeSelf());

    // Drawn: each row in view shows its band's colour on its place's disc, beside the number.
    ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for this test";
    Step(2);
    const std::vector<Engine::Color32> frame = Frame();
    std::array<Engine::Vector3, 4> view;
    page->scrollHelper->GetComponent<Engine::RectTransform>()->GetWorldCorners(view);
    int checked = 0;
    for (int i = 0; i < 8; ++i) {
        const Engine::Vector3 centre = Centre(Row(i)->rankingIcon.get());
        // Rows too close to the edge of the scroll view may be cut off, so a row is sampled just
        // when its centre lies at least 40 inside.
        if (centre.y < view[0].y + 40 || centre.y > view[1].y - 40) continue; // scrolled out of view
        // The number stands in the middle of the disc, so the sample is taken 26 to the left,
        // where the plain band colour shows.
        const int x = static_cast<int>(centre.x) - 26;
        const int y = static_cast<int>(centre.y);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << i;
        const Engine::Color32 seen = frame[static_cast<std::size_t>(y * kWidth + x)];
        const Engine::Color& want = colours[i < 3 ? 0 : 1];
        EXPECT_NEAR(seen.r, want.r * 255.0f, 10) << "row " << i;
        EXPECT_NEAR(seen.g, want.g * 255.0f, 10) << "row " << i;
        EXPECT_NEAR(seen.b, want.b * 255.0f, 10) << "row " << i;
        ++checked;
    }
    // Keeps the loop from passing because it skipped every row.
    EXPECT_GE(checked, 5) << "most rows are in view";
}

TEST_F(LeaguePage, AnUntimedPlayerHasTheSeparatorJustAboveItsRow) {
    MakePage();
    // The player is entered third but has no time, so the order becomes 10, 11, 12 and then the
    // player, at index 3.
    ShowDivision({10, 11, 0, 12}, 2);
    const auto division = League::CurrentDivision();
    ASSERT_EQ(division->PlayerIndex(), 3) << "untimed members sort last";
    ASSERT_TRUE(page->separator->gameObject()->activeSelf());
    EXPECT_EQ(Sibling(page->separator.get()) + 1, Sibling(Row(3)));
    EXPECT_GE(Bottom(page->separator.get()) + 0.5f, Top(Row(3)));
    // By place alone, row 3 would fall in the second band and take colour 1. A missing time
    // overrides that and gives colour 2.
    EXPECT_EQ(Row(3)->rankingIcon->color(), Row(3)->rankingColors[2]) << "the colour of members without a time";
    EXPECT_FALSE(Row(3)->timeLabel->enabled());
    EXPECT_TRUE(Row(0)->timeLabel->enabled());
}

TEST_F(LeaguePage, ARowShowsAnotherPlayersNameAsTyped) {
    MakePage();
    // The player is the second member, so row 0 is someone else. Rich text has to be off there, or
    // tags typed into a name would change how the row is drawn.
    ShowDivision({10, 11}, 1);
    EXPECT_EQ(Row(0)->nameLabel->text(), "m0");
    EXPECT_FALSE(Row(0)->nameLabel->supportRichText());
}

TEST_F(LeaguePage, TheLeagueEndsPopupRevealsInOrderThenFliesTheRewards) {
    const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/LeaguePopup");
    ASSERT_TRUE(prefab);
    FillCanvasWithRoot();
    Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
    auto* popup = root->GetComponent<Game::LeaguePopup>();
    ASSERT_NE(popup, nullptr);
    BindInstantly(popup);
    // One tier below the top or lower, so that the promotion gives the plain text and not the one
    // for the top tier.
    League::SetCurrentTier(1);
    League::Reward band = Band(1, 500, true);
    band.promote = true;
    popup->Show(1, band);
    popup->ShowWithoutTransition();
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::LeagueEnds);
    EXPECT_FALSE(popup->closeBtn->IsInteractable());
    std::map<std::string, int> firstShown;
    const std::map<std::string, Engine::Component*> parts = {
        {"title", popup->title.get()},          {"position", popup->position.get()},
        {"tier", popup->tier.get()},            {"coins", popup->coinsReward.get()},
        {"gems", popup->gemsReward.get()},      {"normalKey", popup->normalKeyReward.get()},
        {"superKey", popup->superKeyReward.get()}};
    int closable = -1;
    float coinsWhenKeyShows = -1;
    for (int frame = 0; frame < 300; ++frame) {
        // Visibility is asked through the hierarchy, since a part can be active itself under a
        // parent that is still hidden. Each part keeps the first frame it was seen in, and frame 0
        // is the state before any step.
        for (const auto& [name, part] : parts)
            if (part->gameObject()->activeInHierarchy() && !firstShown.contains(name)) {
                firstShown[name] = frame;
                // Sampled in the frame the key first appears. Read after the loop, the amount
                // would be 500 even if the key had come too early.
                if (name == "superKey") coinsWhenKeyShows = popup->coinsAmount->Value();
            }
        if (closable < 0 && popup->closeBtn->IsInteractable()) closable = frame;
        Step();
    }
    for (const char* name : {"title", "position", "tier", "coins", "superKey"})
        ASSERT_TRUE(firstShown.contains(name)) << name << " never shows";
    // The band gives coins and a super key, so the other two rewards must stay hidden through the
    // whole reveal and not merely come late.
    EXPECT_FALSE(firstShown.contains("gems"));
    EXPECT_FALSE(firstShown.contains("normalKey"));
    EXPECT_LT(firstShown["title"], firstShown["position"]);
    EXPECT_EQ(firstShown["position"], firstShown["tier"]);
    EXPECT_LT(firstShown["position"], firstShown["coins"]);
    EXPECT_LT(firstShown["coins"], firstShown["superKey"]);
    // Closing becomes possible after the last reward shows, so a player cannot dismiss the popup
    // halfway through the reveal.
    EXPECT_GT(closable, firstShown["superKey"]);
    EXPECT_FLOAT_EQ(coinsWhenKeyShows, 500.0f) << "the coins have counted up before the key shows";
    EXPECT_EQ(popup->position->Text(), "1");
    EXPECT_EQ(popup->tierTip->LocaleKey(), "LEAGUE_PROMOTED");
    // Drawn: the revealed coins' icon in its gold, where the flight to the top bar starts.
    if (surface) {
        const std::vector<Engine::Color32> frame = Frame();
        const Engine::Vector3 coin = Centre(popup->coinsIcon->GetComponent<Engine::RectTransform>());
        const Engine::Color32 seen =
            frame[static_cast<std::size_t>(static_cast<int>(coin.y) * kWidth + static_cast<int>(coin.x))];
        EXPECT_GT(seen.r, 200) << "gold";
        EXPECT_GT(seen.g, 170) << "gold";
        EXPECT_LT(seen.b, 110) << "gold";
    }

    // Closing is what sends the rewards off. Just the two that the band holds may fly, coins
    // first, each with its own amount.
    popup->HideWithoutTransition();
    Step(2);
    ASSERT_EQ(flown.size(), 2u);
    EXPECT_EQ(flown[0].type, Game::CounterType::Coins);
    EXPECT_EQ(flown[0].number, 500);
    EXPECT_EQ(flown[0].from, popup->coinsIcon.get());
    EXPECT_EQ(flown[1].type, Game::CounterType::SuperKeys);
    EXPECT_EQ(flown[1].number, 1);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
    // The popup drops its reward after the flight, so nothing is left that a second close could
    // send again.
    EXPECT_FALSE(popup->Reward().has_value());
}

TEST_F(LeaguePage, TheTopTierReachedSaysSoNotPromoted) {
    const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/LeaguePopup");
    ASSERT_TRUE(prefab);
    Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
    auto* popup = root->GetComponent<Game::LeaguePopup>();
    ASSERT_NE(popup, nullptr);
    BindInstantly(popup);
    League::Reward band = Band(1, 500, true);
    band.promote = true;
    // The tier is set before Show, which takes it as the one reached. With promote true as in the
    // test above, the tier alone changes the text: 3 is the last of four.
    League::SetCurrentTier(3);
    popup->Show(1, band);
    EXPECT_EQ(popup->tierTip->LocaleKey(), "LEAGUE_REACHED_TOP");
    League::SetCurrentTier(0);
    band.promote = false;
    // Shown again without a hide in between: the tip has to follow the new band and tier within
    // the call, with nothing left of the first showing.
    popup->Show(1, band);
    EXPECT_EQ(popup->tierTip->LocaleKey(), "LEAGUE_STAY");
}

} // namespace
