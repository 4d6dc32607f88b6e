// Effect playback: forward, reverse and turned around midway, loops, pause with the object, time scale,
// the shared definition and the effector set-up from the definition's entries.
#include "EffectsTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/effects/effectors/AlphaEffector.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"
#include "framework/kernel/LogCapture.h"

namespace Vantrel::Effects::Testing {
namespace {

// Plays one Effect frame by frame and compares its progress, state, events and the alpha it
// produces. Most tests use the Playback fixture, whose single linear fade from 0 to 1 makes alpha
// equal to forward progress; its play lasts one second, or 60 frames. A reverse play also counts
// its progress from 0 to 1, so the same alpha lies at one minus the forward progress. Finish
// events come from a frame step, not from the command that causes them. The last tests use the
// plain base fixture for effector set-up, refused commands, automatic start and tag lookup.
Internal::AlphaEffectorData Fade(float from, float to) {
    Internal::AlphaEffectorData d;
    d.SetStartAlpha(from);
    d.SetEndAlpha(to);
    return d;
}

// The handlers attached in SetUp count finished plays per direction, so a test can tell a play
// that finished from one that was stopped or turned around.
class Playback : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        go = Engine::GameObject::Create("Faded");
        group = go->AddComponent<Engine::CanvasGroup>();
        effect = MakeEffect(go, {Linear(Fade(0, 1))});
        effect->PlayFinished += [this] { ++forwardFinished; };
        effect->PlayReverseFinished += [this] { ++reverseFinished; };
    }
    // Steps until the effect stops playing; the frames it took.
    int StepUntilDone(int limit = 1000) {
        // Gives up at the limit so that a play that never ends fails its checks instead of
        // hanging.
        int frames = 0;
        while (effect->IsPlaying() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    Engine::GameObject* go = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Effect* effect = nullptr;
    int forwardFinished = 0;
    int reverseFinished = 0;
};

// The frame count has a tolerance of two because the starting and the finishing frame may each
// shift it by one.
TEST_F(Playback, APlayRunsItsDurationAndFinishesOnce) {
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->State(), EffectState::Forward);
    const int frames = StepUntilDone();
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_EQ(forwardFinished, 1);
    EXPECT_EQ(reverseFinished, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(effect->State(), EffectState::Idle);
}

// At forward progress 0.3 the alpha is 0.3. The reverse play has to begin at 0.7, where its alpha
// is 1 - 0.7 = 0.3, or the picture would jump.
TEST_F(Playback, AReverseMidwayContinuesFromTheMirroredPointWithoutAJump) {
    effect->Play();
    while (effect->Progress() < 0.3f)
        Step();
    const float progress = effect->Progress();
    const float alphaBefore = group->alpha();
    effect->PlayReverse();
    EXPECT_FLOAT_EQ(effect->Progress(), 1.0f - progress);
    // The command alone changes the progress count but not the picture; movement begins with the
    // next Step.
    EXPECT_FLOAT_EQ(group->alpha(), alphaBefore);
    Step();
    EXPECT_LT(group->alpha(), alphaBefore);
    EXPECT_NEAR(group->alpha(), alphaBefore, 2.0f / 60.0f + 1e-4f);
    StepUntilDone();
    EXPECT_EQ(reverseFinished, 1);
    // The forward play that was turned around never reached its end, so its finish event stays
    // unraised.
    EXPECT_EQ(forwardFinished, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// A Play that finds no host must not leave the effect marked as playing, or the second Play would
// have nothing to start.
TEST_F(Playback, WithoutTheEngineHostNothingPlaysAndALaterPlayTriesAgain) {
    StopCore();
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    Step(10);
    EXPECT_EQ(forwardFinished, 0);
    StartCore();
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    StepUntilDone();
    EXPECT_EQ(forwardFinished, 1);
}

TEST_F(Playback, APausedPlayContinuesWhereItStood) {
    effect->Play();
    Step(20);
    effect->Pause();
    const float progress = effect->Progress();
    Step(20);
    EXPECT_FLOAT_EQ(effect->Progress(), progress);
    // A paused effect keeps its direction instead of going idle, and the Play below continues it:
    // 20 frames are done, 40 remain.
    EXPECT_EQ(effect->State(), EffectState::Forward);
    effect->Play();
    EXPECT_NEAR(StepUntilDone(), 40, 2);
    EXPECT_EQ(forwardFinished, 1);
}

// Play on an effect that already runs forward is no restart, and it adds no second finish event.
TEST_F(Playback, PlayWhileAForwardPlayRunsKeepsItsProgress) {
    effect->Play();
    Step(20);
    const float progress = effect->Progress();
    effect->Play();
    EXPECT_FLOAT_EQ(effect->Progress(), progress);
    StepUntilDone();
    EXPECT_EQ(forwardFinished, 1);
}

TEST_F(Playback, ALoopWithThreePassesFinishesOnceAfterTheThird) {
    // A loop over the whole range, 0 to 1, with three passes. It comes after the behaviour the
    // effect already has, hence index 1 in the last check.
    effect->data.behaviour.push_back(Behaviour(BehaviourType::Loop, 0, 1, 3));
    effect->durationTime = 0.5f;
    effect->Play();
    int restarts = 0;
    float last = effect->Progress();
    int frames = 0;
    while (effect->IsPlaying() && frames < 1000) {
        Step();
        ++frames;
        // A drop in progress marks a new pass. The play must still be running, so that a change of
        // progress at the finish is not counted as a restart.
        if (effect->IsPlaying() && effect->Progress() < last) ++restarts;
        last = effect->Progress();
    }
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(forwardFinished, 1);
    // Three passes of 0.5 seconds make 1.5 seconds, or 90 frames; they have two restarts between
    // them.
    EXPECT_NEAR(frames, 90, 4);
    // The remaining passes are counted down in the effect's working list until none is left.
    EXPECT_EQ(effect->Behaviours().at(1).LoopCount, 0);
}

TEST_F(Playback, AnEndlessLoopFinishesAfterStopLoop) {
    // A count of 0 means a loop without end.
    effect->data.behaviour.push_back(Behaviour(BehaviourType::Loop, 0, 1, 0));
    effect->durationTime = 0.25f;
    effect->Play();
    // At 15 frames a pass this covers some 13 passes, none of which may raise the finish event.
    Step(200);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(forwardFinished, 0);
    effect->StopLoop();
    // StopLoop lets the current pass run out, so at most its 15 frames and one finishing frame
    // remain.
    EXPECT_LE(StepUntilDone(), 16);
    EXPECT_EQ(forwardFinished, 1);
}

// Deactivating the object acts like a pause and activating it like a resume, without any call on
// the effect. Of the 60 frames 15 are used, so 45 remain however long the object was off.
TEST_F(Playback, DisablingTheObjectPausesAndEnablingResumesAtTheSameProgress) {
    effect->Play();
    Step(15);
    go->SetActive(false);
    const float progress = effect->Progress();
    EXPECT_FALSE(effect->IsPlaying());
    Step(30);
    EXPECT_FLOAT_EQ(effect->Progress(), progress);
    go->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    const int frames = StepUntilDone();
    EXPECT_NEAR(frames, 60 - 15, 2);
    EXPECT_EQ(forwardFinished, 1);
}

struct TimeScaleCase {
    bool ignoreTimeScale;
    bool plays;
};
// Adds the parameter to the Playback fixture, so each case starts with a fresh effect.
class TimeScaleZero : public Playback, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScaleZero, OnlyAnEffectThatIgnoresTimeScaleKeepsPlaying) {
    effect->data.ignoreTimeScale = GetParam().ignoreTimeScale;
    Engine::Time::SetTimeScale(0.0f);
    effect->Play();
    const float started = effect->Progress();
    // With the scale at 0, only unscaled time advances: 30 frames give a progress of 0.5 to the
    // effect that ignores the scale and nothing to the other.
    Step(30);
    // Set back before the checks because the scale is global.
    Engine::Time::SetTimeScale(1.0f);
    if (GetParam().plays)
        EXPECT_NEAR(effect->Progress() - started, 0.5f, 0.02f);
    else
        EXPECT_FLOAT_EQ(effect->Progress(), started);
}

INSTANTIATE_TEST_SUITE_P(, TimeScaleZero,
                         ::testing::Values(TimeScaleCase{true, true}, TimeScaleCase{false, false}));

// An idle effect has no direction to repeat, so Restart falls back to a forward play. After one
// frame alpha is about 1/60, inside the bounds of 0 and 0.1.
TEST_F(Playback, RestartOnAnIdleEffectPlaysForward) {
    effect->Restart();
    EXPECT_EQ(effect->State(), EffectState::Forward);
    Step();
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 0.1f);
    StepUntilDone();
    EXPECT_EQ(forwardFinished, 1);
    EXPECT_EQ(reverseFinished, 0);
}

TEST_F(Playback, RestartDuringAReversePlayStartsTheReverseAgain) {
    // Skip on an idle effect puts it at its end, alpha 1, which is where a reverse play begins.
    effect->Skip();
    effect->PlayReverse();
    Step(30);
    effect->Restart();
    EXPECT_EQ(effect->State(), EffectState::Reverse);
    // Alpha had fallen to about 0.5; the restart brings it back to the reverse play's start. The
    // abandoned pass raises no event, so the count below ends at 1.
    EXPECT_NEAR(group->alpha(), 1.0f, 0.02f);
    StepUntilDone();
    EXPECT_EQ(reverseFinished, 1);
}

// Stop drops the play without an event, and the 100 frames after it would reveal a late one. Skip
// shows the end values inside the call but leaves the event to the next frame.
TEST_F(Playback, StopRaisesNothingAndSkipFinishesOnTheNextFrame) {
    effect->Play();
    Step(10);
    effect->Stop();
    Step(100);
    EXPECT_EQ(forwardFinished + reverseFinished, 0);
    EXPECT_EQ(effect->State(), EffectState::Idle);

    effect->Play();
    Step(5);
    effect->Skip();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(forwardFinished, 0);
    Step();
    EXPECT_EQ(forwardFinished, 1);
}

// As with Skip, the finish event waits for a frame, so handlers do not run inside Play.
TEST_F(Playback, AZeroDurationCompletesOnTheNextStep) {
    effect->durationTime = 0.0f;
    effect->Play();
    EXPECT_EQ(forwardFinished, 0);
    Step();
    EXPECT_EQ(forwardFinished, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(Playback, AFinishHandlerCanPlayBackAtOnce) {
    // Runs after the counting handler from SetUp and starts a new play while the finish event is
    // still being raised. The end of the old play must not reset the state the new one has just
    // set.
    effect->PlayFinished += [this] { effect->PlayReverse(); };
    effect->Play();
    EXPECT_NEAR(StepUntilDone(), 120, 3); // one routine after the other, no idle frame between
    EXPECT_EQ(forwardFinished, 1);
    EXPECT_EQ(reverseFinished, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// The start values are applied inside the call, without a Step.
TEST_F(Playback, ResetEffectPutsTheEffectorsAtTheStart) {
    effect->Skip();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    effect->ResetEffect();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(Playback, OverlappingBehavioursAreDrivenByTheFirstInVisitingOrder) {
    // A second behaviour plays backwards over the same window; forward the first wins, in reverse the last.
    effect->data.behaviour.push_back(Behaviour(BehaviourType::PlayReverse));
    effect->Initialize();
    // The first behaviour gives 0.25 here and the reversed one would give 0.75, so the value tells
    // which of the two drove the fade.
    effect->SetProgress(0.25f);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-4f);
    effect->Skip();
    effect->PlayReverse();
    EXPECT_NEAR(group->alpha(), 0.0f, 0.02f); // the reversed behaviour at its start shows 1 - 1
}

// Several effects may hold the same definition, so a duration set on one must stay with that
// effect. It reads 0.5 afterwards, while the definition still says 2.
TEST_F(Playback, ADurationOverrideDoesNotWriteTheSharedDefinition) {
    auto shared = std::make_shared<Internal::EffectDataContainer>();
    shared->data = std::make_unique<Internal::EffectData>();
    shared->data->durationTime = 2.0f;
    shared->data->reverseDurationTimeEqual = false;
    shared->data->reverseDurationTime = 3.0f;
    effect->container = shared;
    // With the override off, both durations are read from the definition.
    effect->overrideDataTime = false;
    EXPECT_FLOAT_EQ(effect->DurationTime(), 2.0f);
    EXPECT_FLOAT_EQ(effect->ReverseDurationTime(), 3.0f);
    effect->SetDurationTime(0.5f);
    EXPECT_FLOAT_EQ(effect->DurationTime(), 0.5f);
    // Setting the forward duration leaves the separate reverse duration at 3.
    EXPECT_FLOAT_EQ(effect->ReverseDurationTime(), 3.0f);
    EXPECT_FLOAT_EQ(shared->data->durationTime, 2.0f);
}

// The effect's own 0.5 seconds win over the 5 in its data, in reverse too: 30 frames instead of
// 300.
TEST_F(Playback, WithOverrideTheReversePlayTakesTheForwardDuration) {
    effect->data.durationTime = 5.0f;
    effect->durationTime = 0.5f;
    effect->Skip();
    effect->PlayReverse();
    EXPECT_NEAR(StepUntilDone(), 30, 2);
}

// The play is timed by the effect itself, not by its behaviours, so it finishes even with nothing
// to drive. An alpha of 0.7 is neither end of the fade and would show a write.
TEST_F(Playback, WithoutBehavioursNothingIsAppliedAndThePlayStillFinishes) {
    effect->data.behaviour.clear();
    group->SetAlpha(0.7f);
    effect->Play();
    StepUntilDone();
    EXPECT_EQ(forwardFinished, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.7f);
}

// Only the fade entry may become an effector; a kind that names some other class and the abstract
// base are each refused with one log line. The valid entry stands between the two, so a refusal
// must not end the set-up of those that follow.
TEST_F(EffectsTest, EffectorsComeOnlyFromTheKnownDataKinds) {
    Engine::GameObject* go = Engine::GameObject::Create("Faded");
    go->AddComponent<Engine::CanvasGroup>();
    Internal::EffectorData unknown;
    unknown.instanceTypeClass = "Vantrel.Effects.Effect";
    Internal::EffectorData base; // names the abstract base kind
    Effect* effect = MakeEffect(go, {unknown, Fade(1, 0), base});
    Vantrel::Testing::LogCapture log;
    effect->Initialize();
    EXPECT_NE(effect->GetEffector<AlphaEffector>(), nullptr);
    std::vector<Effector*> effectors;
    go->GetComponents(effectors);
    EXPECT_EQ(effectors.size(), 1u);
    EXPECT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines())
        EXPECT_EQ(
            line.text.rfind("Can't instantiate effector for data. The effector type is not supported.", 0),
            0u);
}

// Such an effect is driven by its group, so its own commands are refused. Each refused command
// logs one line: one for Play, one for Stop.
TEST_F(EffectsTest, ATransitionEffectRefusesPlayCommands) {
    Engine::GameObject* go = Engine::GameObject::Create("Faded");
    go->AddComponent<Engine::CanvasGroup>();
    Effect* effect = MakeEffect(go, {Fade(0, 1)}, ControlMode::Transition);
    Vantrel::Testing::LogCapture log;
    effect->Play();
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(
        log.Lines()[0].text,
        "Can't execute Effect command for independent effects, because it's a transition effect instance");
}

TEST_F(EffectsTest, PlayAutomaticallyStartsWithTheComponent) {
    Engine::GameObject* go = Engine::GameObject::Create("Faded");
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    Effect* effect = MakeEffect(go, {Linear(Fade(0, 1))});
    // Set after the component is added but before the first frame, which is early enough for the
    // automatic start.
    effect->playAutomatically = true;
    // One frame to start and 30 to run, which is half of the second.
    Step(31);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.03f);
}

// The lookup stays on the given object: the child's tag is not found through its parent, and the
// result is null.
TEST_F(EffectsTest, GetEffectWithTagLooksAtTheObjectOnly) {
    Engine::GameObject* go = Engine::GameObject::Create("Tagged");
    Effect* first = go->AddComponent<Effect>();
    Effect* second = go->AddComponent<Effect>();
    second->effectTag = "Pulse";
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    child->transform()->SetParent(go->transform());
    child->AddComponent<Effect>()->effectTag = "Glow";
    EXPECT_EQ(Effect::GetEffectWithTag(go, "Pulse"), second);
    EXPECT_EQ(Effect::GetEffectWithTag(go, ""), first);
    EXPECT_EQ(Effect::GetEffectWithTag(go, "Glow"), nullptr);
}

} // namespace
} // namespace Vantrel::Effects::Testing
