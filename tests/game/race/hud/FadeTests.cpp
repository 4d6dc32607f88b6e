// Fading panels and timed tips, on a world whose frames and real time the test steps: a fade takes the
// part of its duration that is left, a panel under a switched-off parent jumps, a fade cut short ends in
// its final state, ordinary tips hold the screen against continuous ones, and a held game freezes a tip's
// hide but not its fades or its zoom.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/race/hud/AlphaTip.h"
#include "game/race/hud/ZoomTip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Testing::TestWorld;

// Holds one parent object under which the tests build their elements, so switching that parent off
// takes a whole element out of the active hierarchy.
class Fades : public ::testing::Test {
protected:
    void SetUp() override { parent = Make("Parent", nullptr); }
    // The step lets the pending destruction run while the world still exists. The time scale is
    // global, and a test that holds the game sets it to 0, so it is put back even if that test
    // stopped early.
    void TearDown() override {
        Engine::Object::Destroy(parent);
        world.Step();
        Engine::Time::SetTimeScale(1.0f);
    }
    Engine::GameObject* Make(const char* name, Engine::GameObject* under) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        if (under) go->transform()->SetParent(under->transform(), false);
        return go;
    }
    // The rest position (10, 20) is written before the component is added, so it is in place
    // whenever the component looks for it. The slide and cut tests compare against these two
    // numbers.
    template <class T> T* MakeAnim(bool on) {
        auto* go = Make("Element", parent);
        Engine::RectTransform::Of(go->transform())->SetAnchoredPosition({10.0f, 20.0f});
        go->SetActive(on);
        return go->AddComponent<T>();
    }
    Vantrel::UI::Label* MakeLabel(Engine::GameObject* under) {
        auto* label = Make("Info", under)->AddComponent<Vantrel::UI::Label>();
        // The qualified name calls the text base class's own SetFont, whatever the label declares
        // under that name.
        label->Engine::Text::SetFont(Engine::Resources::Load<Engine::Font>("fonts/NotoSansCJK-Regular"));
        return label;
    }
    // Needs a CanvasGroup on the object. No test adds one, so the component under test has to have
    // provided it before this is called.
    static float Alpha(Engine::Component* c) { return c->GetComponent<Engine::CanvasGroup>()->alpha(); }
    // Steps frames until `done`, at most `limit` seconds; the real seconds it took.
    template <class F> double StepUntil(F done, double limit = 5.0) {
        // Measures real time, so the limit still ends the loop when the time scale is 0 and game
        // time stands still. On a timeout it returns roughly the limit, and the caller's next
        // check has to notice that the condition was not met.
        const double start = Engine::Time::realtimeSinceStartupAsDouble();
        while (!done() && Engine::Time::realtimeSinceStartupAsDouble() - start < limit)
            world.Step();
        return Engine::Time::realtimeSinceStartupAsDouble() - start;
    }

    // Some tests compare absolute clock readings with durations, so they rely on the clocks
    // starting at zero with this world.
    TestWorld world;
    Engine::GameObject* parent = nullptr;
};

TEST_F(Fades, AFadeInFromAnObjectThatIsOffStartsAtAlphaZeroAndTakesItsDuration) {
    auto* anim = MakeAnim<Game::AlphaAnim>(false);
    anim->duration = 0.5f;
    anim->SetActive(true, false);
    EXPECT_TRUE(anim->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(anim), 0.0f);
    // Three frames are 0.05 s, a tenth of the duration. The range is wide enough for easing but
    // excludes both a fade that has not started and one that jumped to the end.
    world.Step(3); // an eased fade: quick at first
    EXPECT_GT(Alpha(anim), 0.05f);
    EXPECT_LT(Alpha(anim), 0.6f);
    // 31 frames in all are about 0.517 s, just past the 0.5 s duration.
    world.Step(28);
    EXPECT_FLOAT_EQ(Alpha(anim), 1.0f) << "done once its duration has passed";
    EXPECT_TRUE(anim->Active());
}

TEST_F(Fades, HidingHalfWayThroughAFadeInTakesAboutHalfTheDuration) {
    auto* anim = MakeAnim<Game::AlphaAnim>(false);
    anim->duration = 1.0f;
    anim->SetActive(true, false);
    StepUntil([&] { return Alpha(anim) >= 0.5f; });
    const float reached = Alpha(anim);
    // Makes sure the fade in is still partial. From an alpha of 1 the hide would take the full
    // second and the timing check would prove nothing about shortened fades.
    ASSERT_LT(reached, 0.75f);
    anim->SetActive(false, false);
    const double took = StepUntil([&] { return !anim->gameObject()->activeSelf(); });
    // The hide takes the share of the duration that matches the alpha reached: from 0.52 with a
    // duration of 1 s, about 0.52 s.
    EXPECT_NEAR(took, reached * 1.0, 0.05);
    EXPECT_FLOAT_EQ(Alpha(anim), 0.0f);
    EXPECT_FALSE(anim->Active());
}

TEST_F(Fades, HidingAnObjectThatIsOffChangesNothing) {
    auto* anim = MakeAnim<Game::AlphaAnim>(false);
    // Sets the requested state without switching the object on, so Active() and activeSelf()
    // disagree from here on. A hide that did not stop early for an object that is off would turn
    // the request to false.
    anim->SetActiveState(true);
    anim->SetActive(false, false);
    EXPECT_TRUE(anim->Active()) << "the state asked for before stays";
    EXPECT_FALSE(anim->gameObject()->activeSelf());
}

TEST_F(Fades, ShowingUnderAnInactiveParentSetsAlphaOneAtOnce) {
    auto* anim = MakeAnim<Game::AlphaAnim>(false);
    anim->duration = 1.0f;
    // Under an inactive parent the element gets no frames to fade in, so the request has to reach
    // its end state within the call, despite the 1 s duration.
    parent->SetActive(false);
    anim->SetActive(true, false);
    EXPECT_TRUE(anim->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(anim), 1.0f);
    EXPECT_TRUE(anim->Active());
}

struct CutCase {
    const char* name;
    bool showing; // the fade cut short shows the element, else hides it
    float alpha;  // where it rests
};

// Combines the fixture above with a test parameter, so one test body runs for both directions.
class FadeCut : public Fades, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FadeCut, DisablingMidFadeLeavesItsEndAlphaFullScaleAndRestPosition) {
    const CutCase& c = GetParam();
    // The element begins in the opposite state, off for a show and on for a hide, so that the
    // request really starts a fade.
    auto* anim = MakeAnim<Game::AlphaAnim>(!c.showing);
    anim->duration = 1.0f;
    anim->scale = {0.5f, 0.5f};
    anim->offset = {0.0f, 100.0f};
    anim->SetActive(c.showing, false);
    // Twenty frames are a third of a second, so the 1 s fade is cut well before its end.
    world.Step(20);
    auto* rect = Engine::RectTransform::Of(anim->transform());
    ASSERT_NE(rect->anchoredPosition().y, 20.0f) << "the element is under way";
    // Switching the parent off makes the element inactive without a call to the animation itself,
    // so the clean-up has to come from the component being disabled.
    parent->SetActive(false);
    EXPECT_FLOAT_EQ(Alpha(anim), c.alpha);
    EXPECT_FLOAT_EQ(anim->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(anim->transform()->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.0f);
    parent->SetActive(true);
    // Two seconds, twice the fade's length, so any remainder of it would have shown by now.
    world.Step(120);
    EXPECT_FLOAT_EQ(Alpha(anim), c.alpha) << "nothing of the fade carries on";
}

INSTANTIATE_TEST_SUITE_P(Directions, FadeCut,
                         ::testing::Values(CutCase{"Showing", true, 1.0f}, CutCase{"Hiding", false, 0.0f}),
                         [](const ::testing::TestParamInfo<CutCase>& param) {
                             // The case name becomes the end of the test name, so it has to
                             // consist of characters that GoogleTest accepts there.
                             return std::string(param.param.name);
                         });

TEST_F(Fades, ASlideInStartsAnOffsetAwayAndAHideSlidesOnOrBack) {
    for (bool reverse : {false, true}) {
        auto* anim = MakeAnim<Game::AlphaAnim>(false);
        anim->offset = {0.0f, 100.0f};
        anim->offsetReverse = reverse;
        auto* rect = Engine::RectTransform::Of(anim->transform());
        anim->SetActive(true, false);
        // 20 - 100 = -80.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -80.0f) << "starts at rest - offset";
        // Waits for an alpha of exactly 1, which the fade has to set at its end; a value that
        // merely came close would run into the time limit.
        StepUntil([&] { return Alpha(anim) == 1.0f; });
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.0f);
        anim->SetActive(false, false);
        world.Step(2);
        const float y = rect->anchoredPosition().y;
        // Without the reverse flag the hide carries on in the direction of the slide in, above 20;
        // with it the element turns back towards -80.
        EXPECT_TRUE(reverse ? y < 20.0f : y > 20.0f) << "reverse " << reverse << " at " << y;
        StepUntil([&] { return !anim->gameObject()->activeSelf(); });
        anim->SetActive(true, true);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.0f) << "back at rest when shown at once";
        Engine::Object::Destroy(anim->gameObject());
        world.Step();
    }
}

TEST_F(Fades, AnOrdinaryTipKeepsTheScreenUntilItHides) {
    auto* tip = MakeAnim<Game::AlphaTip>(false);
    tip->info = MakeLabel(tip->gameObject());
    tip->ShowText("A", 2.0f);
    world.Step(10);
    // Refused because A is an ordinary tip still on screen: neither its text nor its remaining
    // time may change.
    tip->ShowContinuousText("B", 1.0f);
    EXPECT_EQ(tip->Text(), "A");
    StepUntil([&] { return !tip->gameObject()->activeSelf(); });
    // A counts 2 s from its show at time zero, then needs one fade duration to disappear. Had B
    // taken over, the hide would have come about a second earlier.
    EXPECT_NEAR(Engine::Time::time(), 2.0 + tip->duration, 0.1) << "A hid on its own time";
    tip->ShowContinuousText("B", 1.0f);
    EXPECT_EQ(tip->Text(), "B");
    tip->ShowContinuousText("C", 1.0f);
    EXPECT_EQ(tip->Text(), "C") << "continuous tips replace each other";
}

TEST_F(Fades, ASecondShowWhileShownRestartsTheHideWithoutFadingAgain) {
    auto* tip = MakeAnim<Game::AlphaTip>(false);
    tip->ShowText("A", 0.0f);
    world.Step(60);
    EXPECT_TRUE(tip->gameObject()->activeSelf()) << "0 s: until hidden";
    ASSERT_FLOAT_EQ(Alpha(tip), 1.0f);
    const float shownAt = Engine::Time::time();
    // The tip is fully visible, so this schedules a hide 3 s from now and leaves alpha at 1; a
    // restarted fade would drop it to 0.
    tip->Show(3.0f);
    EXPECT_FLOAT_EQ(Alpha(tip), 1.0f);
    // The first frame below 1 marks the start of the hide, so the fade's own length does not enter
    // the measured time.
    StepUntil([&] { return Alpha(tip) < 1.0f; });
    EXPECT_NEAR(Engine::Time::time() - shownAt, 3.0, 0.05);
}

TEST_F(Fades, ATipSwitchedOffDropsItsScheduledHide) {
    auto* tip = MakeAnim<Game::AlphaTip>(false);
    tip->ShowText("A", 1.0f);
    world.Step(10);
    // After ten frames the hide set for 1 s is still pending. The 120 frames below run past that
    // moment, so a hide that survived would switch the tip off again.
    tip->gameObject()->SetActive(false);
    tip->SetActive(true, true);
    world.Step(120);
    EXPECT_TRUE(tip->gameObject()->activeSelf()) << "the hide of the earlier show never runs";
    EXPECT_TRUE(tip->Active());
    tip->ShowText("B", 1.0f);
    Engine::Object::Destroy(tip->gameObject());
    world.Step(120); // the scheduled hide of a destroyed tip never runs
}

TEST_F(Fades, AHeldGameFreezesTheHideButNotTheFadeOrTheZoom) {
    auto* tip = MakeAnim<Game::ZoomTip>(false);
    tip->info = MakeLabel(tip->gameObject());
    Engine::GameObject* shadowObject = Make("Shadow", tip->gameObject());
    shadowObject->SetActive(false);
    auto* shadow = shadowObject->AddComponent<Engine::Text>();
    tip->zoomShadow = shadow;
    // Held before the tip is shown, so no game time passes until the hold ends. That makes the
    // expected hide time at the end simply 1 s plus the fade.
    Engine::Time::SetTimeScale(0.0f);
    tip->Show("WIN", 1.0f);
    EXPECT_EQ(tip->Text(), "WIN");
    EXPECT_EQ(shadow->text(), "WIN");
    StepUntil([&] { return Alpha(tip) == 1.0f; });
    EXPECT_NEAR(Engine::Time::realtimeSinceStartupAsDouble(), tip->duration, 0.05) << "faded in while held";
    StepUntil([&] { return shadowObject->activeSelf(); });
    EXPECT_NEAR(Engine::Time::realtimeSinceStartupAsDouble(), tip->duration, 0.05)
        << "the zoom starts once the tip has faded in";
    // A quarter of a second into the zoom the shadow has grown past 1.2 and faded below 0.8.
    world.Step(15);
    EXPECT_GT(shadow->transform()->localScale().x, 1.2f);
    EXPECT_LT(shadow->color().a, 0.8f);
    StepUntil([&] { return !shadowObject->activeSelf(); });
    EXPECT_NEAR(Engine::Time::realtimeSinceStartupAsDouble(), tip->duration + tip->zoomDuration, 0.05);
    // Five real seconds, far more than the 1 s the tip was given, yet game time has not moved.
    world.Step(300);
    EXPECT_TRUE(tip->gameObject()->activeSelf()) << "the hide waits for game time";
    EXPECT_FLOAT_EQ(Alpha(tip), 1.0f);
    Engine::Time::SetTimeScale(1.0f);
    StepUntil([&] { return !tip->gameObject()->activeSelf(); });
    // Game time starts from 0 when the hold ends, so the tip is gone at 1 s plus one fade
    // duration.
    EXPECT_NEAR(Engine::Time::time(), 1.0 + tip->duration, 0.05);
}

TEST_F(Fades, AZoomTipShownThroughAnAlphaTipHasNoZoom) {
    auto* tip = MakeAnim<Game::ZoomTip>(false);
    Engine::GameObject* shadowObject = Make("Shadow", tip->gameObject());
    shadowObject->SetActive(false);
    tip->zoomShadow = shadowObject->AddComponent<Engine::Text>();
    // The cast selects the base class's Show, which takes a time and no text. The zoom belongs to
    // the derived Show, so the shadow stays off through a whole second.
    static_cast<Game::AlphaTip*>(tip)->Show(1.0f);
    world.Step(60);
    EXPECT_FALSE(shadowObject->activeSelf());
}

} // namespace
