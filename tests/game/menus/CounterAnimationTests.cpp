// Flying reward icons over a canvas of the test's own, with the test's own counter icons and
// configurations: how many icons a number makes, the callback on the first arrival and on a stop, when
// the bursts stop counting as playing, a delay that holds every later burst, callbacks that start and
// stop bursts while the list is walked, a kind without a configuration, and a destination that goes away
// in flight; then frames read back headless with a coin burst in flight and after it.
#include "engine/ui/UITestSupport.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "framework/ui/HudWindow.h"
#include "game/core/UIRequests.h"
#include "game/menus/CounterAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::CounterAnimation;
using Type = Game::CounterAnimation::Type;

// Both colours share the same green, 0.8, so red and blue tell them apart. The frame test counts
// pixels near kCoinColor, and the gem counter stands inside the area it searches.
const Engine::Color kCoinColor{0.95f, 0.8f, 0.2f, 1.0f};
const Engine::Color kGemColor{0.3f, 0.8f, 1.0f, 1.0f};

// The overlay and its two kinds, coins and gems, each with a counter icon at the top right; bursts
// start from a slot at the bottom left.
template <class Base> class CounterScene : public Base {
protected:
    // Positions count from the middle of the 320 by 180 canvas. The coin counter at x 140 is
    // centred on pixel 300 and covers about 294 to 306, the gem counter at 110 covers about 264 to
    // 276, and the slot at (-120, -60) sits 40 pixels from the left edge. The pixel test relies on
    // these places, so move them together with its limits.
    void SetUp() override {
        this->screenWidth = 320;
        this->screenHeight = 180;
        Base::SetUp();
        // A fatal failure in the base's SetUp returns from that function alone, so it is checked
        // here before anything is built. GoogleTest still runs TearDown afterwards, which is why
        // canvas may be null there.
        if (::testing::Test::HasFatalFailure()) return;
        Engine::Time::SetTimeScale(1.0f);
        canvas = this->MakeCanvas("Counters canvas");
        coinIcon = this->MakeImage("CoinsIcon", canvas->transform(), {12, 12}, kCoinColor, {140, 70});
        gemIcon = this->MakeImage("GemsIcon", canvas->transform(), {12, 12}, kGemColor, {110, 70});
        from = this->MakeRect("Slot", canvas->transform(), {20, 20}, {-120, -60})->transform();
        Engine::RectTransform* overlayRect = this->MakeRect("Overlay", canvas->transform(), {320, 180});
        overlayRect->gameObject()->SetActive(false); // configured before it wakes
        overlay = overlayRect->gameObject()->AddComponent<CounterAnimation>();
        CounterAnimation::Config coins;
        coins.type = Type::Coins;
        coins.icon = coinIcon;
        coins.blastDirection = {1, 1, 0}; // a known spread: up and to the right
        coins.blastDistance = 30;
        // Gems start as a copy, so both kinds spread the same way and differ in type and icon
        // alone.
        CounterAnimation::Config gems = coins;
        gems.type = Type::Gems;
        gems.icon = gemIcon;
        // Stars stays out of the list on purpose: one test needs a kind without a configuration.
        overlay->configs = {coins, gems};
        overlayRect->gameObject()->SetActive(true);
        this->Step();
    }
    void TearDown() override {
        // The overlay's going ends its bursts and takes its configurations with it; the callbacks of the
        // bursts still flying refer to a finished test.
        for (const auto& animation : CounterAnimation::Animations())
            animation->callback = nullptr;
        // Overlay, counter icons and slot are all children of the canvas and go with it. This
        // comes after the callbacks are cleared, because ending a burst runs its callback, and
        // those callbacks write to locals of a test body that has already returned.
        if (canvas) Engine::Object::DestroyImmediate(canvas->gameObject());
        Base::TearDown();
    }

    // Starts a burst from the slot and returns its id. The counter behind calls is held as a plain
    // pointer, so it has to live until the burst ends or TearDown clears the callback; null means
    // nobody counts.
    int Play(Type type, int number, float delay = 0.0f, int* calls = nullptr) {
        // With a null destination the icons fly to the counter icon configured for their kind.
        return CounterAnimation::Play(type, number, delay, from, nullptr, [calls] {
            if (calls) ++*calls;
        });
    }
    // Finds a burst that is still listed, or returns null once it has ended. The returned shared
    // pointer keeps the burst alive, so a test that fetched it early can still read its icons and
    // restAmount after it has left the list.
    std::shared_ptr<CounterAnimation::Animation> Burst(int id) const {
        for (const auto& animation : CounterAnimation::Animations())
            if (animation->id == id) return animation;
        return nullptr;
    }
    // Steps until `done` holds, at most `frames` frames; the frames stepped.
    template <class Done> int StepUntil(Done done, int frames = 600) {
        int stepped = 0;
        // The condition is tested before the first step, so one that already holds costs no frame.
        // At 60 frames a second the default limit is ten seconds. Reaching the limit is not
        // reported as a failure, so callers check their condition again afterwards.
        while (!done() && stepped < frames) {
            this->Step();
            ++stepped;
        }
        return stepped;
    }

    // These are plain pointers into the scene, null until SetUp has made the objects.
    Engine::Canvas* canvas = nullptr;
    Engine::Image* coinIcon = nullptr;
    Engine::Image* gemIcon = nullptr;
    Engine::Transform* from = nullptr;
    CounterAnimation* overlay = nullptr;
};

using Counters = CounterScene<Engine::Testing::UITest>;

// ---- icon counts ------------------------------------------------------------------------------------------

struct CountCase {
    // The amount handed to Play, such as the coins a reward brings.
    int number;
    // How many icons should fly for that amount.
    int icons;
};

class CounterIcons : public Counters, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CounterIcons, ANumberMakesAClampedTenthOfItsIcons) {
    const int id = Play(Type::Coins, GetParam().number);
    const auto burst = Burst(id);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(static_cast<int>(burst->icons.size()), GetParam().icons);
    // restAmount counts the icons that have yet to arrive, so it starts equal to the number of
    // icons.
    EXPECT_EQ(burst->restAmount, GetParam().icons);
    for (const auto& icon : burst->icons) {
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->gameObject()->activeSelf());
        EXPECT_FALSE(icon->raycastTarget()) << "flying icons take no taps";
        EXPECT_EQ(icon->transform()->parent(), overlay->transform());
        EXPECT_FLOAT_EQ(icon->color().a, 0.0f) << "they fade in while they spread";
    }
    // An icon is named after its kind followed by an index that starts at 0.
    EXPECT_EQ(burst->icons.front()->gameObject()->name(), "Coins0");
}

// A tenth of the number, kept between 5 and 20: 3 would give less than one icon and is raised to
// 5, 55 gives 5.5 and makes 6, 100 makes 10, and 1000 and 10000 both stop at 20.
INSTANTIATE_TEST_SUITE_P(, CounterIcons,
                         ::testing::Values(CountCase{3, 5}, CountCase{55, 6}, CountCase{100, 10}, CountCase{1000, 20},
                                           CountCase{10000, 20}));

TEST_F(Counters, ANumberOfZeroOrLessRunsTheCallbackAtOnceAndStillTakesAnId) {
    int calls = 0;
    const int first = Play(Type::Coins, 0, 0.0f, &calls);
    // No frame has been stepped, so the callback ran inside Play itself.
    EXPECT_EQ(calls, 1);
    const int second = Play(Type::Coins, -4, 0.0f, &calls);
    EXPECT_EQ(calls, 2);
    // Ids go up by one even for a call that flies nothing, so a caller may hold an id that matches
    // no listed burst.
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(CounterAnimation::Animations().empty());
    EXPECT_FALSE(CounterAnimation::IsPlaying());
    EXPECT_EQ(Play(Type::Coins, 10), second + 1);
}

TEST_F(Counters, AKindWithoutAConfigurationRunsTheCallbackAtOnceWithAWarning) {
    // The capture has to exist before Play, which logs the warning during the call.
    Engine::Testing::LogCapture log;
    int calls = 0;
    Play(Type::Stars, 50, 0.0f, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CounterAnimation::Animations().empty());
    // A fatal check, since the next line reads the first entry.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("Stars"), std::string::npos) << log.Warnings()[0];
}

TEST_F(Counters, TheLayersBelowFlyIconsThroughTheUIRequests) {
    int calls = 0;
    const int id = Game::UIRequests::FlyCounter(Type::Gems, 30, 0.0f, from, nullptr, [&] { ++calls; });
    // The id returned by the request is the overlay's own, so the burst can be looked up with it.
    ASSERT_NE(Burst(id), nullptr);
    EXPECT_TRUE(Game::UIRequests::CounterPlaying());
    // Stopping by kind runs the callback at once, without a step.
    Game::UIRequests::StopCounters(Type::Gems);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CounterAnimation::Animations().empty());
}

// ---- the flight -------------------------------------------------------------------------------------------

TEST_F(Counters, TheCallbackRunsOnTheFirstArrivalAndOnceMoreWhenTheBurstIsStopped) {
    int calls = 0;
    const int id = Play(Type::Coins, 100, 0.0f, &calls);
    const auto burst = Burst(id);
    ASSERT_NE(burst, nullptr);
    // 100 coins make ten icons, and this is the place they fly to.
    const Engine::Vector3 home = coinIcon->transform()->position();
    StepUntil([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(burst->restAmount, 9) << "the first icon has arrived, the others fly on";
    EXPECT_FALSE(burst->icons[0]->gameObject()->activeSelf()) << "an icon that arrived goes back to its pool";
    EXPECT_LT((burst->icons[1]->transform()->position() - home).magnitude(), 5.0f) << "the next one is close";
    // The callback has already run for the first arrival, and Stop runs it again. A callback that
    // must act once has to guard against that itself.
    CounterAnimation::Stop(id);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Burst(id), nullptr);
    for (const auto& icon : burst->icons)
        EXPECT_FALSE(icon->gameObject()->activeSelf());

    // Left to the end, a burst runs its callback once.
    int laterCalls = 0;
    const int later = Play(Type::Coins, 50, 0.0f, &laterCalls);
    // Waits for the burst to leave the list, not for its callback, so that the arrivals after the
    // first get their chance to call it a second time.
    StepUntil([&] { return Burst(later) == nullptr; });
    EXPECT_EQ(Burst(later), nullptr);
    EXPECT_EQ(laterCalls, 1);
}

TEST_F(Counters, IsPlayingEndsWhenEveryBurstHasDeliveredItsFirstIcon) {
    int coinCalls = 0, gemCalls = 0;
    Play(Type::Coins, 100, 0.0f, &coinCalls);
    Play(Type::Gems, 200, 0.0f, &gemCalls);
    EXPECT_TRUE(CounterAnimation::IsPlaying());
    EXPECT_TRUE(CounterAnimation::IsPlaying(Type::Coins));
    EXPECT_FALSE(CounterAnimation::IsPlaying(Type::Stars));
    // Ten coins and twenty gems are in flight. Playing ends at the first arrival of both bursts,
    // while the list keeps them until their last icons are home, so an empty list and IsPlaying
    // being false are different conditions.
    StepUntil([&] { return coinCalls > 0 && gemCalls > 0; });
    ASSERT_EQ(coinCalls, 1);
    ASSERT_EQ(gemCalls, 1);
    EXPECT_FALSE(CounterAnimation::IsPlaying());
    EXPECT_FALSE(CounterAnimation::IsPlaying(Type::Gems));
    EXPECT_EQ(CounterAnimation::Animations().size(), 2u) << "icons still fly";
}

TEST_F(Counters, ABurstWithADelayHoldsEveryBurstListedAfterItUntilItsStart) {
    // The coins are listed first and carry the delay; the gems behind them ask for none.
    Play(Type::Coins, 50, 0.5f);
    const auto held = Burst(Play(Type::Gems, 50));
    ASSERT_NE(held, nullptr);
    const Engine::Vector3 origin = from->position();
    // At 20 frames the half second is not over, so the gems must still lie exactly on the slot and
    // be fully transparent.
    Step(20); // a third of a second
    for (const auto& icon : held->icons) {
        EXPECT_EQ(icon->transform()->position(), origin);
        EXPECT_FLOAT_EQ(icon->color().a, 0.0f);
    }
    // Forty more frames bring the total to one second, well past the delay. Exact comparison is
    // enough here, because the first movement of the icon ends the wait.
    StepUntil([&] { return held->icons[0]->transform()->position() != origin; }, 40);
    // The gems had no delay of their own, so the half second they waited comes from the coins
    // ahead of them.
    EXPECT_GE(Engine::Time::realtimeSinceStartup() - held->startTime, 0.5f);
    EXPECT_GT(held->icons[0]->color().a, 0.0f);
}

TEST_F(Counters, AnIconWhoseDestinationWentAwayGoesHomeAndCountsAsArrived) {
    Engine::Transform* slot = MakeRect("Target", canvas->transform(), {10, 10}, {0, 70})->transform();
    int calls = 0;
    // 70 gems make seven icons, and a destination is passed here instead of the counter icon.
    const int id = CounterAnimation::Play(Type::Gems, 70, from, slot, [&] { ++calls; });
    const auto burst = Burst(id);
    ASSERT_NE(burst, nullptr);
    Step(8);
    // Makes sure the destination is destroyed while the icons are still on their way; after an
    // arrival the test would prove nothing.
    ASSERT_EQ(calls, 0);
    Engine::Object::DestroyImmediate(slot->gameObject());
    // Fifteen frames are a quarter of a second, just longer than that fifth, so the last icon has
    // also set out and noticed the loss.
    Step(15); // the last icons leave a fifth of a second after the first
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Burst(id), nullptr);
    for (const auto& icon : burst->icons)
        EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(Counters, ABurstStartedAfterAnEarlierOneEndedTakesNoIconAnotherStillHolds) {
    const auto first = Burst(Play(Type::Coins, 10));
    // It is listed behind the first burst, so its delay does not hold that one back. It does hold
    // the burst started below, whose icons are taken at Play all the same.
    const auto waiting = Burst(Play(Type::Coins, 10, 1.0f)); // still flying when the next one starts
    // The first burst has to be over, with its icons back in the pool, before the next one asks
    // for icons. That is the moment when a wrong choice could hand out one that the waiting burst
    // holds.
    StepUntil([&] { return Burst(first->id) == nullptr; });
    ASSERT_EQ(Burst(first->id), nullptr);
    const auto next = Burst(Play(Type::Coins, 10));
    ASSERT_NE(next, nullptr);
    for (const auto& icon : next->icons)
        for (const auto& other : waiting->icons)
            EXPECT_NE(icon.get(), other.get()) << icon->gameObject()->name();
}

// ---- callbacks that change the list ------------------------------------------------------------------------

TEST_F(Counters, ACallbackThatStartsABurstAndStopsAnotherLeavesBothListsConsistent) {
    // The callback below captures these by reference. It runs in a later step, by which time
    // stopped holds the id of the second burst.
    int started = -1, stopped = -1, startedCalls = 0, stoppedCalls = 0, firstCalls = 0;
    // The first burst's callback starts one and stops the one listed after it, in the middle of a walk.
    CounterAnimation::Play(Type::Coins, 10, from, nullptr, [&] {
        ++firstCalls;
        started = Play(Type::Gems, 40, 0.0f, &startedCalls);
        CounterAnimation::Stop(stopped);
    });
    // Play puts a new burst at the end of the list, so the last entry is the one just started.
    const auto coins = CounterAnimation::Animations().back();
    stopped = Play(Type::Gems, 200, 0.0f, &stoppedCalls);
    // Kept so that its icons can be checked after Stop has taken the burst off the list.
    const auto stoppedBurst = Burst(stopped);
    // The coins land first: they spread onto their counter.
    for (Engine::Vector3& spread : coins->blastPositions)
        spread = coinIcon->transform()->position();
    // The order of landing matters: had the gems arrived first, their callback would have run once
    // for that and once more for the stop, and stoppedCalls would be 2.
    StepUntil([&] { return firstCalls > 0; });
    ASSERT_EQ(firstCalls, 1);
    EXPECT_EQ(stoppedCalls, 1) << "stopped: its callback ran once";
    EXPECT_EQ(Burst(stopped), nullptr);
    for (const auto& icon : stoppedBurst->icons)
        EXPECT_FALSE(icon->gameObject()->activeSelf());
    const auto startedBurst = Burst(started);
    ASSERT_NE(startedBurst, nullptr);
    // The new burst joined the list during the walk and must be whole: no icon has been counted as
    // arrived, and none was switched off by the stop beside it.
    EXPECT_EQ(startedBurst->restAmount, static_cast<int>(startedBurst->icons.size()));
    for (const auto& icon : startedBurst->icons)
        EXPECT_TRUE(icon->gameObject()->activeSelf());

    // The remaining coins and the burst the callback started both fly to their end, which shows
    // that the list still works after being changed in mid-walk.
    StepUntil([&] { return CounterAnimation::Animations().empty(); });
    EXPECT_TRUE(CounterAnimation::Animations().empty());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(startedCalls, 1);
    EXPECT_EQ(stoppedCalls, 1) << "a stopped burst is not touched again";
}

TEST_F(Counters, ACallbackThatStopsItsOwnBurstRunsOnceMoreAndEndsIt) {
    int calls = 0;
    // Declared before Play so the callback can refer to it; the real id is stored when Play
    // returns, before a step can run the callback.
    int id = -1;
    // The first arrival makes calls 1 and stops the burst, Stop runs the callback again inside the
    // first call, and that run sees 2 and does not stop again. Without the comparison the two
    // would call each other.
    id = CounterAnimation::Play(Type::Coins, 100, from, nullptr, [&] {
        if (++calls == 1) CounterAnimation::Stop(id);
    });
    const auto burst = Burst(id);
    StepUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Burst(id), nullptr);
    // One more second, in which an icon left flying would arrive and call again.
    Step(60);
    EXPECT_EQ(calls, 2);
    for (const auto& icon : burst->icons)
        EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(Counters, StopAllRunsEveryCallbackOnceAndKeepsTheBurstsACallbackStarts) {
    int a = 0, b = 0, started = -1;
    Play(Type::Coins, 10, 0.0f, &a);
    // This callback starts a burst while Stop is still going through the list. The new burst must
    // neither be stopped by that same call nor be lost when the stopped ones are removed.
    CounterAnimation::Play(Type::Gems, 10, from, nullptr, [&] {
        ++b;
        started = Play(Type::Coins, 10);
    });
    CounterAnimation::Stop();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    ASSERT_EQ(CounterAnimation::Animations().size(), 1u);
    EXPECT_EQ(CounterAnimation::Animations().front()->id, started);
}

// ---- the packaged overlay -------------------------------------------------------------------------------

TEST(PackagedCounters, EveryKindFliesToItsTopBarIconInTheMenuOverlay) {
    Engine::Testing::TestWorld world;
    // The loaders have to be registered before the prefab is asked for.
    Engine::SceneFile::RegisterLoaders();
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Counters");
    ASSERT_TRUE(prefab);
    Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
    world.Step();
    auto* overlay = root->GetComponentInChildren<CounterAnimation>(true);
    ASSERT_NE(overlay, nullptr);
    // The overlay may come inside a window that starts hidden. Showing it without a transition
    // makes it active without waiting for an animation, so one step is enough.
    if (!overlay->gameObject()->activeInHierarchy()) {
        auto* window = root->GetComponent<Vantrel::UI::HudWindow>();
        ASSERT_NE(window, nullptr);
        window->ShowWithoutTransition();
        world.Step();
    }
    ASSERT_EQ(CounterAnimation::Instance(), overlay);
    for (Type type : {Type::Coins, Type::Gems, Type::NormalKeys, Type::SuperKeys, Type::Exps, Type::Cups, Type::Flags,
                      Type::Stars}) {
        const CounterAnimation::Config* config = CounterAnimation::GetConfig(type);
        ASSERT_NE(config, nullptr) << static_cast<int>(type);
        ASSERT_TRUE(config->icon);
        EXPECT_EQ(config->icon->transform()->parent()->gameObject()->name(), "TopBar");
        // Ties the packaged object names to the enumerators: Coins needs an object called
        // CoinsIcon. Renaming either side breaks this.
        EXPECT_EQ(config->icon->gameObject()->name(), std::string(Engine::EnumName(type)) + "Icon");
        EXPECT_TRUE(config->particle);
    }
    int calls = 0;
    Engine::Transform* slot = root->transform();
    CounterAnimation::Play(Type::Cups, 30, slot, [&] { ++calls; });
    // The limit of 300 frames keeps a burst that does not finish from hanging the test; the check
    // on the list below then fails.
    for (int frame = 0; frame < 300 && !CounterAnimation::Animations().empty(); ++frame) world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CounterAnimation::Animations().empty());
    // Destroyed by hand while the world still exists, so that the lookup below runs after the
    // overlay has gone.
    Engine::Object::DestroyImmediate(canvas->gameObject());
    EXPECT_EQ(CounterAnimation::GetConfig(Type::Coins), nullptr) << "the configurations go with their overlay";
}

// ---- frames read back --------------------------------------------------------------------------------------

using CounterPixels = CounterScene<Engine::Testing::UIRenderTest>;

TEST_F(CounterPixels, ACoinBurstInFlightShowsCoinPixelsOnTheWayAndNoneOnceItHasEnded) {
    // The way from the slot (bottom left) to the counter (top right), without the counter itself.
    const auto coinsOnTheWay = [this] {
        ReadScreen();
        // The area ends at x 285, left of the coin counter, which begins near 294. The check at
        // the end looks from 290 to 320 and finds that counter alone.
        return CountPixels(0, 0, 285, 180, Engine::Color32::FromColor(kCoinColor), 30);
    };
    Step();
    // A baseline: without it, coin-coloured pixels from something else could pass for icons in
    // flight.
    EXPECT_EQ(coinsOnTheWay(), 0) << "nothing flies yet";
    int calls = 0;
    Play(Type::Coins, 100, 0.0f, &calls);
    // Twelve frames are a fifth of a second: long enough for icons to fade in and leave the slot,
    // too short for the first to arrive.
    Step(12);
    ASSERT_EQ(calls, 0) << "still in flight";
    EXPECT_GT(coinsOnTheWay(), 30);
    StepUntil([] { return CounterAnimation::Animations().empty(); });
    ASSERT_EQ(calls, 1);
    Step();
    EXPECT_EQ(coinsOnTheWay(), 0) << "every icon went back to its pool";
    // The counter itself still shows.
    EXPECT_GT(CountPixels(290, 0, 320, 180, Engine::Color32::FromColor(kCoinColor), 30), 20);
}

} // namespace
