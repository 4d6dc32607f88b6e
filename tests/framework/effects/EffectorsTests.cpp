// The effector kinds: fades, scales, rotations through control points, shakes, slides, and the
// particle and sound effectors that fire once per rise of their curve.
#include "EffectsTestSupport.h"

#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/effectors/RotateEffector.h"
#include "framework/effects/effectors/SlideEffector.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"
#include "framework/effects/effectorsdata/PlayParticleEffectorData.h"
#include "framework/effects/effectorsdata/PlaySoundEffectorData.h"
#include "framework/effects/effectorsdata/RotateEffectorData.h"
#include "framework/effects/effectorsdata/ScaleEffectorData.h"
#include "framework/effects/effectorsdata/ShakeEffectorData.h"
#include "framework/effects/effectorsdata/SlideEffectorData.h"
#include "framework/kernel/LogCapture.h"

#include <array>
#include <cmath>

namespace Vantrel::Effects::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Checks what each effector kind writes to its target by setting an effect to a chosen progress,
// or by playing it, and reading back the transform, alpha, particle system or log. Small builders
// make the data entries, and Linear or WithCurve gives an entry the curve that turns progress into
// the effector's value. Alpha and particles are read straight after SetProgress, while the tests
// that read a transform run a Step first. Expected transforms are worked out against the resting
// pose, which is why tests set that pose before they make the effect.
Internal::RotateEffectorData Rotation(const Vector3& from, const Vector3& to) {
    Internal::RotateEffectorData d;
    d.SetStartRotation(from);
    d.SetTargetRotation(to);
    return d;
}

Internal::SlideEffectorData Slide(SlideDirection direction, bool offScreen, const Vector3& offset) {
    Internal::SlideEffectorData d;
    d.SetDirection(direction);
    d.SetOffScreen(offScreen);
    d.SetOffset(offset);
    d.SetCustomDirectionVector({});
    return d;
}

// An entry with its own curve through the given (time, value) keys, flat at every key.
template <class D>
Internal::EffectorData WithCurve(D entry, std::initializer_list<std::array<float, 2>> keys) {
    // The entry arrives as its own kind and leaves as the base type, which drops the derived
    // class. What the set-up needs must therefore be in the base's fields, such as the class name
    // and the value lists.
    entry.overrideAnimationCurve = true;
    std::vector<Engine::Keyframe> frames;
    for (const auto& k : keys)
        frames.push_back({k[0], k[1], 0.0f, 0.0f});
    entry.animationCurve = Engine::AnimationCurve(frames);
    return entry;
}

struct TurnCase {
    float t;
    float degrees;
};
// One case per checked angle, each on a new object, so no case depends on the progress set by
// another.
class FullTurn : public EffectsTest, public ::testing::WithParamInterface<TurnCase> {};

// A quaternion for 360 degrees is the same rotation as one for 0, so blending directly between the
// ends would not move at all. The turn is cut into four segments of 90 degrees, bounded by five
// control points, and each segment is short enough to have a clear direction.
TEST_P(FullTurn, ARotationFrom0To360TurnsAFullCircleThroughFourSegments) {
    Engine::GameObject* go = Engine::GameObject::Create("Turned");
    Effect* effect = MakeEffect(go, {Linear(Rotation({0, 0, 0}, {0, 0, 360}))});
    effect->Initialize();
    ASSERT_EQ(effect->GetEffector<RotateEffector>()->ControlPoints().size(), 5u);
    effect->SetProgress(GetParam().t);
    Step();
    const Quaternion actual = go->transform()->localRotation();
    EXPECT_LT(Quaternion::Angle(actual, Quaternion::Euler(0, 0, GetParam().degrees)), 0.05f);
}

// Three cases sit on control points and one on the end. The one at 0.625 lies in the middle of the
// third segment, 180 to 270, which gives 180 + 45 = 225.
INSTANTIATE_TEST_SUITE_P(, FullTurn,
                         ::testing::Values(TurnCase{0.25f, 90}, TurnCase{0.5f, 180}, TurnCase{0.625f, 225},
                                           TurnCase{0.75f, 270}, TurnCase{1.0f, 360}));

TEST_F(EffectsTest, ARotationBelowOneSixtyDegreesIsOneSegment) {
    Engine::GameObject* go = Engine::GameObject::Create("Turned");
    // The resting rotation must be in place before Initialize, since the effect's rotation is
    // applied on top of it.
    go->transform()->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    Effect* effect = MakeEffect(go, {Linear(Rotation({0, 0, 0}, {0, 150, 0}))});
    effect->Initialize();
    // A turn of 150 degrees needs no point between its ends: two control points, one segment.
    EXPECT_EQ(effect->GetEffector<RotateEffector>()->ControlPoints().size(), 2u);
    effect->SetProgress(1.0f);
    Step();
    // Relative to the resting rotation: the rest on the left.
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(),
                                Quaternion::Euler(10, 0, 0) * Quaternion::Euler(0, 150, 0)),
              0.05f);
}

// With both targets on one object the CanvasGroup takes the fade. The image must keep its own
// alpha, or the two would multiply and the element would look fainter than asked.
TEST_F(EffectsTest, AFadeOnAnObjectWithACanvasGroupAndAnImageFadesTheGroup) {
    Engine::RectTransform* rt = Engine::RectTransform::Create("Faded");
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    auto* group = rt->gameObject()->AddComponent<Engine::CanvasGroup>();
    Internal::AlphaEffectorData fade;
    fade.SetStartAlpha(1);
    fade.SetEndAlpha(0);
    Effect* effect = MakeEffect(rt->gameObject(), {Linear(fade)});
    // A linear fade from 1 to 0 at 0.75 leaves 0.25.
    effect->SetProgress(0.75f);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(EffectsTest, AnOvershootingCurveScalesBeyondItsEndButNeverFadesBeyondIt) {
    Engine::GameObject* go = Engine::GameObject::Create("Bouncy");
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    Internal::ScaleEffectorData scale;
    scale.SetUnifiedFrom(1);
    scale.SetUnifiedTo(2);
    scale.SetUseUnifiedScale(true);
    scale.SetUseRelativeScale(false);
    Internal::AlphaEffectorData fade;
    fade.SetStartAlpha(0);
    fade.SetEndAlpha(1);
    // Peaks at 1.5 halfway through, beyond the end value of 1, and then settles.
    const std::initializer_list<std::array<float, 2>> overshoot{{0, 0}, {0.5f, 1.5f}, {1, 1}};
    Effect* effect = MakeEffect(go, {WithCurve(scale, overshoot), WithCurve(fade, overshoot)});
    effect->SetProgress(0.5f);
    Step();
    // The scale follows the overshoot: 1 + 1.5 * (2 - 1) = 2.5. The fade would reach 1.5 by the
    // same sum but is held at 1.
    EXPECT_NEAR(go->transform()->localScale().x, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(EffectsTest, ARelativeScaleIsAFactorOnTheRestingScale) {
    Engine::GameObject* go = Engine::GameObject::Create("Scaled");
    go->transform()->SetLocalScale({2, 2, 2});
    Internal::ScaleEffectorData scale;
    // Zeros that would show at once: if the unified values were used by mistake, the object would
    // shrink to nothing.
    scale.SetUnifiedFrom(0);
    scale.SetUnifiedTo(0);
    scale.SetUseUnifiedScale(false);
    scale.SetUseRelativeScale(true);
    scale.SetCustomFrom({1, 1, 1});
    scale.SetCustomTo({0.5f, 1, 3});
    Effect* effect = MakeEffect(go, {Linear(scale)});
    effect->SetProgress(1.0f);
    Step();
    const Vector3 s = go->transform()->localScale();
    // The resting scale of 2 times the factors 0.5, 1 and 3 gives 1, 2 and 6, axis by axis.
    EXPECT_NEAR(s.x, 1.0f, 1e-4f);
    EXPECT_NEAR(s.y, 2.0f, 1e-4f);
    EXPECT_NEAR(s.z, 6.0f, 1e-4f);
}

TEST_F(EffectsTest, UseRelativeScaleReadsAsFalseForOlderData) {
    Internal::ScaleEffectorData scale;
    // Older data holds one integer, without a place for the relative flag. Reading the flag must
    // not run past the end; it extends the list to two values and yields false.
    scale.intValues = {1};
    EXPECT_FALSE(scale.UseRelativeScale());
    EXPECT_EQ(scale.intValues.size(), 2u);
}

TEST_F(EffectsTest, AShakeStaysWithinItsAmplitudeDiesDownAndEndsAtRest) {
    Engine::GameObject* go = Engine::GameObject::Create("Shaken");
    const Vector3 rest{5, 5, 5};
    go->transform()->SetLocalPosition(rest);
    Internal::ShakeEffectorData shake;
    shake.SetOctaveCount(4);
    shake.SetPositionAmplitude({10, 10, 10});
    shake.SetRotationAmplitude({0, 0, 30});
    Effect* effect = MakeEffect(go, {Linear(shake)});
    effect->Play();
    float largest = 0.0f;
    float largestLastQuarter = 0.0f;
    // The play takes about 60 frames; the bound of 70 ends the loop even if the effect were to
    // keep playing, and the check after it would then fail.
    for (int frame = 0; frame < 70 && effect->IsPlaying(); ++frame) {
        Step();
        const Vector3 offset = go->transform()->localPosition() - rest;
        for (int axis = 0; axis < 3; ++axis) {
            // The amplitude is a limit per axis on the distance from rest, so each axis is tested
            // by itself and not the length of the offset.
            ASSERT_LE(std::fabs(offset[axis]), 10.0f + 1e-3f);
            largest = std::max(largest, std::fabs(offset[axis]));
            // Collects the frames past 0.8 of the play, where the shake must have died down to
            // half its amplitude or less, that is 5.
            if (effect->Progress() > 0.8f)
                largestLastQuarter = std::max(largestLastQuarter, std::fabs(offset[axis]));
        }
    }
    EXPECT_FALSE(effect->IsPlaying());
    // Guards against an empty pass: a shake that never moved would satisfy the upper limits.
    EXPECT_GT(largest, 0.5f);
    EXPECT_LE(largestLastQuarter, 10.0f * 0.5f + 1e-3f);
    // The end must be the resting position itself, with no leftover offset, or repeated shakes
    // would make the object drift.
    const Vector3 end = go->transform()->localPosition();
    EXPECT_NEAR(end.x, rest.x, 1e-4f);
    EXPECT_NEAR(end.y, rest.y, 1e-4f);
    EXPECT_NEAR(end.z, rest.z, 1e-4f);
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), Quaternion::identity()), 0.01f);
}

// An independent slide leaves its resting place and ends at the offset; as a show transition it
// goes the other way, from the offset to rest. The entry has no Linear around it, so only the two
// ends are checked.
TEST_F(EffectsTest, AnIndependentSlideMovesAwayByItsOffsetAndBack) {
    Engine::GameObject* go = Engine::GameObject::Create("Slid");
    Effect* effect = MakeEffect(go, {Slide(SlideDirection::Top, false, {0, 100, 0})});
    effect->Play();
    // Ten frames more than the play needs, so the end has been reached for certain.
    Step(70);
    EXPECT_NEAR(go->transform()->localPosition().y, 100.0f, 1e-3f);
    effect->PlayReverse();
    Step(70);
    EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 1e-3f);
}

// The window of 40 by 20 sits in the middle of a canvas of 200 by 100, so at rest it spans 80 to
// 120 across and 40 to 60 up. The expected corners below follow from these numbers.
class OffScreenSlide : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        window = Engine::RectTransform::Create("Window", canvas->transform());
        window->SetSizeDelta({40, 20});
        window->SetAnchoredPosition({0, 0});
        Step();
    }
    // Index 0 is the bottom left corner and index 2 the top right one.
    std::array<Vector3, 4> Corners() {
        std::array<Vector3, 4> corners;
        window->GetWorldCorners(corners);
        return corners;
    }
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* window = nullptr;
};

TEST_F(OffScreenSlide, ASlideFromTheLeftStartsWithItsRightSideAtTheCanvasEdge) {
    Effect* effect = MakeEffect(window->gameObject(), {Linear(Slide(SlideDirection::Left, true, {}))},
                                ControlMode::Transition);
    // The effect is first put halfway, so the start position is then reached from a moved window
    // and not from its rest.
    effect->SetProgress(0.5f);
    effect->SetProgress(0.0f);
    Step();
    // The window moves left by 120, its right side going from 120 to 0: just out of sight and no
    // further.
    EXPECT_NEAR(Corners()[2].x, 0.0f, 0.01f);  // right side at the left edge
    EXPECT_NEAR(Corners()[0].y, 40.0f, 0.01f); // height unchanged
    effect->SetProgress(1.0f);
    Step();
    EXPECT_NEAR(Corners()[0].x, 80.0f, 0.01f); // back at rest
}

TEST_F(OffScreenSlide, ASlideToTheTopRightGoesPastBothEdges) {
    Effect* effect = MakeEffect(window->gameObject(), {Linear(Slide(SlideDirection::TopRight, true, {}))},
                                ControlMode::Transition);
    effect->SetProgress(0.5f);
    effect->SetProgress(0.0f);
    Step();
    // The bottom left corner lands on the canvas's top right corner. Each axis covers its own
    // distance, 120 across and 60 up; one shared distance would miss one of the edges.
    EXPECT_NEAR(Corners()[0].x, 200.0f, 0.01f);
    EXPECT_NEAR(Corners()[0].y, 100.0f, 0.01f);
}

// Keys of the curve as (time, value) pairs and the number of bursts expected over one pass.
struct FireCase {
    std::vector<std::array<float, 2>> curve;
    int fires;
};
class FiresPerRise : public EffectsTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FiresPerRise, AParticleBurstFiresEachTimeItsCurveRisesAboveZero) {
    Engine::GameObject* sparks = Engine::GameObject::Create("Sparks");
    auto* system = sparks->AddComponent<Engine::ParticleSystem>();
    // Stopped first, so that a playing system found later was started by the effector.
    system->Stop();
    Internal::PlayParticleEffectorData burst;
    burst.SetParticleSystemObject(sparks);
    // Converted to the base type, as the curve fields and the stored values are all that the
    // effect receives.
    Internal::EffectorData entry = burst;
    entry.overrideAnimationCurve = true;
    std::vector<Engine::Keyframe> keys;
    for (const auto& k : GetParam().curve)
        keys.push_back({k[0], k[1], 0.0f, 0.0f});
    entry.animationCurve = Engine::AnimationCurve(keys);
    Effect* effect = MakeEffect(Engine::GameObject::Create("Burst"), {entry});
    int fires = 0;
    // Walks the progress in 40 steps of 0.025, fine enough to see the curve at zero between two
    // rises.
    for (int i = 1; i <= 40; ++i) {
        effect->SetProgress(static_cast<float>(i) / 40.0f);
        if (system->isPlaying()) {
            ++fires;
            // Stopped and cleared after each burst; otherwise the system would still be playing at
            // the next step and one burst would be counted many times.
            system->Stop();
            system->Clear();
        }
    }
    EXPECT_EQ(fires, GetParam().fires);
}

// The first curve returns to 0 between 0.5 and 0.7 and rises again, so it fires twice. The second
// dips only to 0.2, which is still above zero, and fires once. The third never rises.
INSTANTIATE_TEST_SUITE_P(, FiresPerRise,
                         ::testing::Values(FireCase{{{0, 0}, {0.3f, 1}, {0.5f, 0}, {0.7f, 0}, {1, 1}}, 2},
                                           FireCase{{{0, 0}, {0.3f, 1}, {0.5f, 0.2f}, {1, 1}}, 1},
                                           FireCase{{{0, 0}, {1, 0}}, 0}));

TEST_F(EffectsTest, ASoundWithoutAKeyOrServicePlaysNothing) {
    Internal::PlaySoundEffectorData sound;
    sound.SetSoundKey("");
    Effect* effect = MakeEffect(Engine::GameObject::Create("Quiet"), {Linear(sound)});
    // Capturing starts after the effect is made, so the message has to come from driving the
    // effect.
    Vantrel::Testing::LogCapture log;
    effect->SetProgress(0.5f);
    EXPECT_TRUE(log.Contains("Audio key is not filled"));
}

TEST_F(EffectsTest, AParticleEffectorPlaysItsSystemAndResetStopsIt) {
    Engine::GameObject* sparks = Engine::GameObject::Create("Sparks");
    auto* system = sparks->AddComponent<Engine::ParticleSystem>();
    system->Stop();
    Internal::PlayParticleEffectorData burst;
    burst.SetParticleSystemObject(sparks);
    Effect* effect = MakeEffect(Engine::GameObject::Create("Burst"), {Linear(burst)});
    effect->SetProgress(0.5f);
    EXPECT_TRUE(system->isPlaying());
    // Reset also reaches effectors that started something outside the effect: the system must not
    // go on playing by itself.
    effect->ResetEffect();
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(EffectsTest, AParticleEffectorWithoutItsObjectReportsIt) {
    Internal::PlayParticleEffectorData burst;
    // Puts an empty reference straight into the value list, so the entry has a slot for the object
    // but nothing in it. Driving the effect must then report the gap in the log and carry on.
    burst.objectValues.push_back(Engine::Ref<Engine::Object>());
    Effect* effect = MakeEffect(Engine::GameObject::Create("Burst"), {Linear(burst)});
    Vantrel::Testing::LogCapture log;
    effect->SetProgress(0.5f);
    EXPECT_TRUE(log.Contains("Particle system object is null"));
}

} // namespace
} // namespace Vantrel::Effects::Testing
