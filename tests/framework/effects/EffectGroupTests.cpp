// Effect groups: a UI element's show and hide transition over its transition effects, turned around
// midway, superseded, stopped, done at once, and kept out of nested elements.
#include "EffectsTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/EffectGroup.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"
#include "framework/effects/effectorsdata/SlideEffectorData.h"
#include "framework/kernel/LogCapture.h"

namespace Vantrel::Effects::Testing {
namespace {

// Builds a small window on a canvas and drives its EffectGroup frame by frame, then checks the
// fade's alpha, the panel's height and which callback each request got. WindowTransition sets up
// the scene once per test, and an Outcome counts the ends of a request. Both transitions last one
// second at 60 frames a second and the fade is linear, so a frame count converts directly into an
// alpha: 30 frames give 0.5. Requests can end inside a group call as well as during Step, so
// several tests check the counts before stepping.
Internal::AlphaEffectorData Fade() {
    Internal::AlphaEffectorData d;
    d.SetStartAlpha(0);
    d.SetEndAlpha(1);
    return d;
}

// The offset is the place the panel starts from when the slide runs as a show transition: 50 units
// below rest, then up to 0. Off-screen mode is off, so the distance comes from the offset and not
// from the canvas size.
Internal::SlideEffectorData SlideUp() {
    Internal::SlideEffectorData d;
    d.SetDirection(SlideDirection::Bottom);
    d.SetOffScreen(false);
    d.SetOffset({0, -50, 0});
    d.SetCustomDirectionVector({});
    return d;
}

// Counts how a request ended.
struct Outcome {
    // Both callbacks capture this, so an Outcome must stay alive and in place until its request
    // has ended. The tests bring each request to an end before their locals go out of scope.
    int success = 0;
    int fail = 0;
    EffectGroup::Callback Success() {
        return [this] { ++success; };
    }
    EffectGroup::Callback Fail() {
        return [this] { ++fail; };
    }
};

// A window with a fade on itself (both transitions) and a slide on a panel below it (show only).
class WindowTransition : public EffectsTest {
protected:
    // The order matters: the element must exist before the group that takes it as root, and the
    // CanvasGroup is there before the fade that drives it.
    void SetUp() override {
        EffectsTest::SetUp();
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        window = Engine::RectTransform::Create("Window", canvas->transform());
        window->SetSizeDelta({100, 50});
        element = window->gameObject()->AddComponent<FakeElement>();
        fadeGroup = window->gameObject()->AddComponent<Engine::CanvasGroup>();
        fade = MakeEffect(window->gameObject(), {Linear(Fade())}, ControlMode::Transition);
        panel = Engine::RectTransform::Create("Panel", window->transform());
        panel->SetSizeDelta({20, 20});
        // This effect takes part in the show only, so a hide has to leave the panel where the show
        // put it.
        slide = MakeEffect(panel->gameObject(), {Linear(SlideUp())}, ControlMode::TransitionShow);
        group = std::make_unique<EffectGroup>(element);
        group->SetShowTransitionTime(1.0f);
        group->SetHideTransitionTime(1.0f);
        Step();
    }
    // Members are destroyed after TearDown has returned, so without this reset the group would
    // outlive whatever the base fixture takes down.
    void TearDown() override {
        group.reset();
        EffectsTest::TearDown();
    }
    // Steps until the group is idle; the frames it took.
    int StepUntilIdle(int limit = 1000) {
        // The limit keeps a group that never goes idle from hanging the run; in that case the
        // limit itself comes back, so callers also check the outcome.
        int frames = 0;
        while (group->CurrentTransitionMode() != EffectState::Idle && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    float PanelY() const { return panel->anchoredPosition().y; }

    Engine::RectTransform* window = nullptr;
    FakeElement* element = nullptr;
    Engine::CanvasGroup* fadeGroup = nullptr;
    Effect* fade = nullptr;
    Engine::RectTransform* panel = nullptr;
    Effect* slide = nullptr;
    // The only object the fixture owns; the raw pointers above refer to objects and components
    // created through the engine.
    std::unique_ptr<EffectGroup> group;
};

TEST_F(WindowTransition, TheShowFadesAndSlidesInAndTheHideFadesWhileTheSlideStays) {
    Outcome show;
    group->PlayShowTransition(show.Success(), show.Fail());
    // Half of the one-second show: alpha is 30/60 = 0.5 and the panel has covered half of its 50
    // units, from -50 to -25. The tolerances allow for nearly two frames, as one frame moves alpha
    // by 0.017 and the panel by 0.83.
    Step(30);
    EXPECT_NEAR(fadeGroup->alpha(), 0.5f, 0.03f);
    EXPECT_NEAR(PanelY(), -25.0f, 1.5f);
    StepUntilIdle();
    EXPECT_EQ(show.success, 1);
    EXPECT_EQ(show.fail, 0);
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), 1.0f);
    EXPECT_NEAR(PanelY(), 0.0f, 1e-3f);

    Outcome hide;
    group->PlayHideTransition(hide.Success(), hide.Fail());
    Step(30);
    EXPECT_NEAR(fadeGroup->alpha(), 0.5f, 0.03f);
    // Had the hide driven the slide as well, the panel would be near -25 here.
    EXPECT_NEAR(PanelY(), 0.0f, 1e-3f);
    StepUntilIdle();
    EXPECT_EQ(hide.success, 1);
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), 0.0f);
    EXPECT_NEAR(PanelY(), 0.0f, 1e-3f);
}

// Turning around must not make the picture jump. A show at 0.3 has alpha 0.3; the hide runs alpha
// from 1 to 0, so it has to enter at 0.7 to show the same 0.3.
TEST_F(WindowTransition, AHideDuringAShowContinuesFromTheMirroredPointAndFailsTheShowOnce) {
    Outcome show, hide;
    group->PlayShowTransition(show.Success(), show.Fail());
    while (group->Progress() < 0.3f)
        Step();
    const float progress = group->Progress();
    const float alpha = fadeGroup->alpha();
    group->PlayHideTransition(hide.Success(), hide.Fail());
    // The superseded request fails inside the PlayHideTransition call, before another frame runs.
    EXPECT_EQ(show.fail, 1);
    EXPECT_FLOAT_EQ(group->Progress(), 1.0f - progress);
    Step();
    EXPECT_LT(fadeGroup->alpha(), alpha);
    // One frame changes alpha by 1/60; the bound of one and a half frames would catch a hide that
    // began from full alpha.
    EXPECT_NEAR(fadeGroup->alpha(), alpha, 1.5f / 60.0f);
    const int frames = StepUntilIdle();
    // From 0.7 to 1 there are 0.3 seconds left, about 18 frames, one of which has already been
    // stepped.
    EXPECT_NEAR(frames, 0.3f * 60, 2);
    EXPECT_EQ(show.success, 0);
    EXPECT_EQ(show.fail, 1);
    EXPECT_EQ(hide.success, 1);
    EXPECT_EQ(hide.fail, 0);
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), 0.0f);
}

// A repeated request in the same direction takes over the running transition: the progress of
// about 20/60 is kept, and only the callbacks change hands.
TEST_F(WindowTransition, ASecondShowContinuesTheFirstAndTheFirstRequestFails) {
    Outcome first, second;
    group->PlayShowTransition(first.Success(), first.Fail());
    Step(20);
    const float progress = group->Progress();
    group->PlayShowTransition(second.Success(), second.Fail());
    EXPECT_FLOAT_EQ(group->Progress(), progress);
    EXPECT_EQ(first.fail, 1);
    StepUntilIdle();
    EXPECT_EQ(first.success, 0);
    EXPECT_EQ(second.success, 1);
    EXPECT_EQ(second.fail, 0);
}

// The fail callback calls back into the group while PlayHideTransition is still replacing the
// show. That inner stop must neither report the failed show as a success as well nor end the hide
// that is about to run.
TEST_F(WindowTransition, ATerminationThatStopsTheGroupFromAFailCallbackReportsNoSuccess) {
    Outcome show, hide;
    group->PlayShowTransition(show.Success(), [&] {
        ++show.fail;
        group->StopTransition();
    });
    Step(10);
    group->PlayHideTransition(hide.Success(), hide.Fail());
    StepUntilIdle();
    EXPECT_EQ(show.fail, 1);
    EXPECT_EQ(show.success, 0);
    EXPECT_EQ(hide.success, 1);
    // Alpha was about 10/60 at the turn, so reaching 0 shows that the hide really played to its
    // end.
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), 0.0f);
}

// A single frame of 0.5 seconds may advance the transition by 0.1 at most. With a one-second show
// that is a progress of 0.1, where the raw frame time would give 0.5.
TEST_F(WindowTransition, ALongFrameCountsAsATenthOfASecond) {
    group->PlayShowTransition({}, {});
    const float started = group->Progress();
    Step(1, 0.5);
    EXPECT_NEAR(group->Progress() - started, 0.1f, 1e-5f);
}

TEST_F(WindowTransition, TransitionsRunOnUnscaledTime) {
    Engine::Time::SetTimeScale(0.0f);
    Outcome show;
    group->PlayShowTransition(show.Success(), show.Fail());
    // A limit of 100 frames leaves room for the 60 the show needs, yet ends the loop if the zero
    // time scale were to hold the group still.
    StepUntilIdle(100);
    // The time scale is global, so it is set back before the check.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(show.success, 1);
}

// Stopping counts as success even though the end values were not reached; ResetStatus, in
// contrast, fails the request.
TEST_F(WindowTransition, StopTransitionHalfwayLeavesTheEffectsHalfwayAndReportsSuccess) {
    Outcome show;
    group->PlayShowTransition(show.Success(), show.Fail());
    Step(30);
    group->StopTransition();
    const float alpha = fadeGroup->alpha();
    // Longer than the 30 frames the show had left, so a routine that was still running would have
    // moved alpha.
    Step(60);
    EXPECT_EQ(show.success, 1);
    EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), alpha);
    EXPECT_NEAR(alpha, 0.5f, 0.03f);
}

// The pending show gets its success inside the immediate call, with no Step between, and gets it
// only once.
TEST_F(WindowTransition, AnImmediateShowDuringAShowCompletesItOnce) {
    Outcome show;
    int completions = 0;
    group->PlayShowTransition([&] { ++completions; }, show.Fail());
    Step(10);
    group->PlayImmediateShowTransition();
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), 1.0f);
    // A hide right after must not be cut short by the show's stale routine.
    Outcome hide;
    group->PlayHideTransition(hide.Success(), hide.Fail());
    Step(30);
    EXPECT_NEAR(fadeGroup->alpha(), 0.5f, 0.03f);
    // The hide runs for about 60 frames in all, past the 50 the interrupted show had left, so a
    // second completion would be counted by now.
    StepUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(hide.success, 1);
}

// An immediate request in the opposite direction fails the pending one, whereas an immediate show
// during a show completes it.
TEST_F(WindowTransition, AnImmediateHideDuringAShowFailsTheShow) {
    Outcome show;
    group->PlayShowTransition(show.Success(), show.Fail());
    Step(10);
    group->PlayImmediateHideTransition();
    Step(60);
    EXPECT_EQ(show.fail, 1);
    EXPECT_EQ(show.success, 0);
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), 0.0f);
}

TEST_F(WindowTransition, ResetStatusGoesIdleAndFailsThePendingRequest) {
    Outcome show;
    group->PlayShowTransition(show.Success(), show.Fail());
    Step(10);
    group->ResetStatus();
    // Well past the 50 frames that were left, so a late success from the dropped show would be
    // seen.
    Step(100);
    EXPECT_EQ(show.fail, 1);
    EXPECT_EQ(show.success, 0);
    EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
}

// The widget carries an element of its own, which makes it the border for the window's group:
// neither the effect on the widget itself nor the one on a child below it may be collected.
TEST_F(WindowTransition, EffectsOfANestedElementAreNotDrivenByTheParentGroup) {
    Engine::RectTransform* widget = Engine::RectTransform::Create("Widget", window->transform());
    widget->gameObject()->AddComponent<FakeElement>();
    auto* widgetGroup = widget->gameObject()->AddComponent<Engine::CanvasGroup>();
    // A value that is neither end of the fade, so being driven to 0 or 1 would show.
    widgetGroup->SetAlpha(0.3f);
    Effect* nested = MakeEffect(widget->gameObject(), {Linear(Fade())}, ControlMode::Transition);
    Engine::RectTransform* inner = Engine::RectTransform::Create("Inner", widget->transform());
    Effect* deeper = MakeEffect(inner->gameObject(), {Linear(Fade())}, ControlMode::Transition);
    group->PlayShowTransition({}, {});
    StepUntilIdle();
    for (const auto& held : group->Effects()) {
        EXPECT_NE(held.get(), nested);
        EXPECT_NE(held.get(), deeper);
    }
    // Just the fade and the slide from the fixture.
    EXPECT_EQ(group->Effects().size(), 2u);
    EXPECT_FLOAT_EQ(widgetGroup->alpha(), 0.3f);
}

// No control mode is passed here, which makes the effect independent. It sits on the same panel as
// the slide, so its mode alone keeps it out. The list is filled when the transition starts, so no
// Step is needed.
TEST_F(WindowTransition, IndependentEffectsAreNeverCollected) {
    Effect* own = MakeEffect(panel->gameObject(), {Linear(Fade())});
    group->PlayShowTransition({}, {});
    for (const auto& held : group->Effects())
        EXPECT_NE(held.get(), own);
}

// Effects are collected again at a later start, not just at the first. The newcomer is appended
// behind the two already held.
TEST_F(WindowTransition, ALaterStartPicksUpEveryNewTransitionEffect) {
    group->PlayImmediateShowTransition();
    EXPECT_EQ(group->Effects().size(), 2u);
    Engine::RectTransform* late = Engine::RectTransform::Create("Late", window->transform());
    auto* lateGroup = late->gameObject()->AddComponent<Engine::CanvasGroup>();
    Effect* added = MakeEffect(late->gameObject(), {Linear(Fade())}, ControlMode::TransitionHide);
    group->PlayHideTransition({}, {});
    // An assertion that ends the test, because back() on an empty list would be undefined.
    ASSERT_EQ(group->Effects().size(), 3u);
    EXPECT_EQ(group->Effects().back().get(), added);
    StepUntilIdle();
    EXPECT_FLOAT_EQ(lateGroup->alpha(), 0.0f);
}

// Only the element component is destroyed; the window and its effects remain. The request fails
// inside the call, leaves the group idle and writes one log line.
TEST_F(WindowTransition, AGroupWhoseRootIsGoneFailsAtOnce) {
    Engine::Object::DestroyImmediate(element);
    Outcome show;
    Vantrel::Testing::LogCapture log;
    group->PlayShowTransition(show.Success(), show.Fail());
    EXPECT_EQ(show.fail, 1);
    EXPECT_EQ(show.success, 0);
    EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Even without any duration the success does not arrive inside the call: the caller gets control
// back first and the next frame applies the end values.
TEST_F(WindowTransition, AZeroTransitionTimeCompletesOnTheNextStep) {
    group->SetShowTransitionTime(0.0f);
    Outcome show;
    group->PlayShowTransition(show.Success(), show.Fail());
    EXPECT_EQ(show.success, 0);
    Step();
    EXPECT_EQ(show.success, 1);
    EXPECT_FLOAT_EQ(fadeGroup->alpha(), 1.0f);
}

} // namespace
} // namespace Vantrel::Effects::Testing
