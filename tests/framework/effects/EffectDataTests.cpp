// Effect definitions: the progress mapping, behaviour windows, deep copies, and how effector data is
// handed to and checked by the effectors.
#include "EffectsTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "framework/effects/effectors/AlphaEffector.h"
#include "framework/effects/effectors/ScaleEffector.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"
#include "framework/effects/effectorsdata/ScaleEffectorData.h"
#include "framework/effects/internal/EffectBehaviour.h"
#include "framework/effects/internal/Math.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"

#include <cmath>

namespace Vantrel::Effects::Testing {
namespace {

struct LerpCase {
    float baseMin, baseMax, targetMin, targetMax, t;
    bool clamp;
    float expected;
};
class TransformedLerp : public ::testing::TestWithParam<LerpCase> {};

// The result is the share of the base range covered by t, carried over to the target range. For
// 0.2 to 0.6 and t = 0.4 that is 0.2 / 0.4 = 0.5. Clamping holds the share between 0 and 1: t =
// 0.9 would give 1.75 and gives 1, while the unclamped t = 1 gives 0.8 / 0.4 = 2. In the widened
// empty range, 0.0005 / 0.001 is 0.5.
TEST_P(TransformedLerp, MapsTheBaseRangeOntoTheTarget) {
    const LerpCase& c = GetParam();
    EXPECT_NEAR(Internal::Math::TransformedLerp(c.baseMin, c.baseMax, c.targetMin, c.targetMax, c.t, c.clamp),
                c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(, TransformedLerp,
                         ::testing::Values(LerpCase{0.2f, 0.6f, 0, 1, 0.4f, true, 0.5f},
                                           LerpCase{0.2f, 0.6f, 0, 1, 0.9f, true, 1.0f},
                                           LerpCase{0.2f, 0.6f, 0, 1, 0.0f, true, 0.0f},
                                           LerpCase{0.2f, 0.6f, 0, 1, 1.0f, false, 2.0f},
                                           LerpCase{0, 1, 10, 20, 0.25f, true, 12.5f},
                                           // an empty range is widened by 0.001
                                           LerpCase{0.5f, 0.5f, 0, 1, 0.5005f, true, 0.5f}));

TEST(EffectBehaviourWindow, AnEmptyWindowJumpsFromZeroToOneAsTheProgressPassesIt) {
    Internal::BehaviourData data;
    data.lifetimeStart = 0.5f;
    data.lifetimeEnd = 0.5f;
    Internal::EffectBehaviour behaviour(&data);
    behaviour.Resolve(0.49f);
    EXPECT_FLOAT_EQ(behaviour.Progress, 0.0f);
    behaviour.Resolve(0.502f);
    EXPECT_FLOAT_EQ(behaviour.Progress, 1.0f);
    // Progress has just gone from 0 to 1, so there is work to do. At 0.9 it is still 1, and with
    // no change since the last step the behaviour is skipped.
    EXPECT_TRUE(behaviour.ShouldProcess());
    behaviour.Resolve(0.9f);
    EXPECT_FALSE(behaviour.ShouldProcess());
}

TEST(EffectBehaviourWindow, ANaNProgressCountsAsNoChange) {
    Internal::BehaviourData data;
    Internal::EffectBehaviour behaviour(&data);
    // Comparisons such as < and > with NaN are false, so a test for change has to come out as "no
    // change" here and must not start the effectors.
    behaviour.lastProgress = std::nanf("");
    EXPECT_FALSE(behaviour.ShouldProcess());
}

// The clone takes over the time scale flag, the behaviours and the effector entries, but not every
// field. A duration of 4 comes back as 1, reverseDurationTimeEqual as true and editorPriority as
// false, and callers that need the source's values have to set them again.
TEST(EffectDefinition, MemberwiseCloneCopiesDeeplyAndKeepsDefaultDurations) {
    Internal::EffectData source;
    source.ignoreTimeScale = false;
    source.durationTime = 4.0f;
    source.reverseDurationTimeEqual = false;
    Internal::BehaviourData b;
    b.behaviour = BehaviourType::Loop;
    b.lifetimeStart = 0.1f;
    b.loopCount = 3;
    b.editorPriority = true;
    source.behaviour.push_back(b);
    Internal::AlphaEffectorData fade;
    fade.SetStartAlpha(0.25f);
    fade.SetEndAlpha(0.75f);
    source.effectorData.push_back(fade);

    Internal::EffectData copy = source.MemberwiseClone();
    EXPECT_FALSE(copy.ignoreTimeScale);
    EXPECT_FLOAT_EQ(copy.durationTime, 1.0f);
    EXPECT_TRUE(copy.reverseDurationTimeEqual);
    ASSERT_EQ(copy.behaviour.size(), 1u);
    EXPECT_EQ(copy.behaviour[0].behaviour, BehaviourType::Loop);
    EXPECT_EQ(copy.behaviour[0].loopCount, 3);
    EXPECT_FALSE(copy.behaviour[0].editorPriority);
    ASSERT_EQ(copy.effectorData.size(), 1u);
    EXPECT_EQ(copy.effectorData[0].instanceTypeClass, "Vantrel.Effects.Internal.AlphaEffectorData");
    // The source is changed only after cloning. If the two shared storage, the copy would show 9
    // in place of 0.25 and a third key on its curve.
    source.effectorData[0].floatValues[0] = 9.0f;
    source.mainEffectCurve.AddKey(0.5f, 7.0f);
    EXPECT_FLOAT_EQ(copy.effectorData[0].floatValues[0], 0.25f);
    EXPECT_EQ(copy.mainEffectCurve.length(), 2);
}

TEST(EffectDefinition, TheDefaultCurvesAreSquareAndSmoothStep) {
    Internal::EffectData data;
    Internal::EffectorData entry;
    // At 0.5 the two curves give 0.25 and 0.5, and at 0.8 they give 0.64 and 0.896. Points between
    // the ends are needed because both curves agree at 0 and 1.
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_NEAR(data.mainEffectCurve.Evaluate(t), t * t, 1e-4f);
        EXPECT_NEAR(entry.animationCurve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-4f);
    }
}

TEST_F(EffectsTest, EffectorsGoOnTheTargetObjectWhenOneIsSet) {
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    auto* group = target->AddComponent<Engine::CanvasGroup>();
    Internal::AlphaEffectorData fade;
    fade.SetStartAlpha(0.2f);
    fade.SetEndAlpha(1);
    Effect* effect = MakeEffect(owner, {fade});
    // Set before Initialize, which is the step that puts the effectors on an object. The canvas
    // group is on the target only, so its alpha shows where the effector went.
    effect->targetObject = target;
    effect->Initialize();
    EXPECT_EQ(owner->GetComponent<AlphaEffector>(), nullptr);
    EXPECT_NE(target->GetComponent<AlphaEffector>(), nullptr);
    EXPECT_EQ(effect->ExecutingObject(), target);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f); // set up in its start state
}

TEST_F(EffectsTest, AnEffectorRefusesMissingOrMismatchedData) {
    Engine::GameObject* go = Engine::GameObject::Create("Faded");
    auto* alpha = go->AddComponent<AlphaEffector>();
    Vantrel::Testing::LogCapture log;
    // Both refusals return false and log their own message: one for no data, one for data of
    // another effector. Data stays null after each of them, and processing has to cope with that.
    EXPECT_FALSE(alpha->AssignData(nullptr));
    EXPECT_TRUE(
        log.Contains("The assigned data is null. Effector can't work properly w/o it. It won't be created."));
    EXPECT_FALSE(alpha->AssignData(std::make_unique<Internal::ScaleEffectorData>()));
    EXPECT_TRUE(log.Contains("The assigned data can't be cast to AlphaEffectorData. Assuming defaults."));
    EXPECT_EQ(alpha->Data, nullptr);
    alpha->ProcessPlayForward(0.5f, false); // does nothing without usable data
}

TEST_F(EffectsTest, AFailingEffectorGoesToTheErrorPolicyAndSkipsTheRestOfThePass) {
    Engine::GameObject* go = Engine::GameObject::Create("Broken");
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.6f);
    Internal::ScaleEffectorData broken; // no values at all: reading its parameters fails
    Internal::AlphaEffectorData fade;
    fade.SetStartAlpha(0);
    fade.SetEndAlpha(1);
    // The broken entry comes first, so the fade behind it is reached only if the pass goes on
    // after the failure.
    Effect* effect = MakeEffect(go, {broken, Linear(fade)});
    int reported = 0;
    auto count = [&](const std::exception&) { ++reported; };
    // The handler is kept because it is needed to unsubscribe. The lambda refers to a local
    // counter, so it must be removed before the test returns; EXPECT_THROW catches the exception,
    // so the removal runs on both paths.
    const auto handler = Exceptions::WouldThrow += count;
    Vantrel::Testing::LogCapture quiet;
    // The policy throws or only reports, as the configuration says; either way the pass ends there.
    if (Exceptions::ThrowExceptions()) {
        EXPECT_THROW(effect->SetProgress(0.5f), Exception);
    } else {
        effect->SetProgress(0.5f);
        EXPECT_GE(reported, 1);
    }
    Exceptions::WouldThrow -= handler;
    // The fade runs from 0 to 1, so an alpha still at the 0.6 set by hand shows that it was never
    // applied.
    EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
}

} // namespace
} // namespace Vantrel::Effects::Testing
