// The legacy animation player: curves of transforms and properties, wrap modes, speed, and the
// play, stop, rewind and sample calls.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// AnimationCurve::Linear takes start time, start value, end time and end value, so this wrapper
// fixes the start at 0 s. Linear(0, 10) reads 2.5 at 0.25 s.
AnimationCurve Linear(float from, float to, float duration = 1.0f) {
    return AnimationCurve::Linear(0.0f, from, duration, to);
}

// The curve climbs from 0 to 10 in one second, so x is ten times the clip's time, which the
// expected values below rely on. The empty path addresses the object that holds the Animation.
// Each call builds a new clip, so no two tests share one.
std::shared_ptr<AnimationClip> Slide(WrapMode wrap = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Slide";
    clip->wrapMode = wrap;
    clip->SetCurve("", "Transform", "localPosition.x", Linear(0, 10));
    return clip;
}

class AnimationPlayer : public ::testing::Test {
protected:
    // The world is a member, so it already exists when the object is created here.
    void SetUp() override {
        object = GameObject::Create("Animated");
        animation = object->AddComponent<Animation>();
        // Automatic play is turned off so that stepping the world cannot start a clip before the
        // test calls Play.
        animation->SetPlayAutomatically(false);
    }
    float X() const { return object->transform()->localPosition().x; }
    // Steps whole frames of 1/60 s.
    void Seconds(float s) { world.Step(static_cast<int>(s * 60.0f + 0.5f)); }

    Testing::TestWorld world;
    GameObject* object = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationPlayer, PlaysACurveOverTime) {
    animation->SetClip(Slide());
    EXPECT_TRUE(animation->Play());
    EXPECT_TRUE(animation->isPlaying());
    // Thirty frames reach the middle of the clip. One frame moves x by 10 / 60, about 0.17, so the
    // tolerance of 0.2 allows for being one frame off.
    Seconds(0.5f);
    EXPECT_NEAR(X(), 5.0f, 0.2f);
    EXPECT_NEAR(animation->GetState("Slide")->normalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimationPlayer, OnceStopsAtTheEndLeavingTheLastPose) {
    animation->SetClip(Slide(WrapMode::Once));
    animation->Play();
    Seconds(1.5f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(X(), 10.0f);
    // Ending a Once clip puts the state's time back to 0 while the object keeps x = 10, so the
    // time does not tell which pose is showing.
    EXPECT_FLOAT_EQ(animation->GetState("Slide")->time(), 0.0f);
}

// One run of the clip: after the given seconds of play the object should stand at x, and the
// player should report playing or not.
struct WrapCase {
    WrapMode mode;
    float seconds;
    float x;
    bool playing;
};

class WrapModes : public AnimationPlayer, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModes, ContinuePastTheEndAsTheirModeSays) {
    animation->SetClip(Slide(GetParam().mode));
    animation->Play();
    Seconds(GetParam().seconds);
    EXPECT_NEAR(X(), GetParam().x, 0.25f);
    EXPECT_EQ(animation->isPlaying(), GetParam().playing);
}

// Loop folds 1.25 s to 0.25 s, so x is 2.5. PingPong at 1.25 s is on its way back at 0.75 s,
// giving 7.5, and at 2.25 s runs forward again at 0.25 s, giving 2.5. ClampForever holds 10 and
// still counts as playing two seconds after the end.
INSTANTIATE_TEST_SUITE_P(, WrapModes,
                         ::testing::Values(WrapCase{WrapMode::Loop, 1.25f, 2.5f, true},
                                           WrapCase{WrapMode::PingPong, 1.25f, 7.5f, true},
                                           WrapCase{WrapMode::PingPong, 2.25f, 2.5f, true},
                                           WrapCase{WrapMode::ClampForever, 3.0f, 10.0f, true}));

TEST_F(AnimationPlayer, TheAnimationsWrapModeAppliesWhereTheStateSaysDefault) {
    animation->SetClip(Slide(WrapMode::Once));
    // The clip says Once, but the player's Loop decides: 1.5 s folds to 0.5 s and x is 5. Under
    // Once the same run would have stopped at 10.
    animation->SetWrapMode(WrapMode::Loop);
    animation->Play();
    Seconds(1.5f);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(X(), 5.0f, 0.25f);
}

TEST_F(AnimationPlayer, SpeedScalesTheClip) {
    animation->SetClip(Slide());
    // The state is there as soon as the clip is set, so its speed can be chosen before Play. At
    // speed 2, 0.25 s of world time covers 0.5 s of the clip. Each frame now moves x by a third,
    // hence the wider tolerance.
    animation->GetState("Slide")->SetSpeed(2.0f);
    animation->Play();
    Seconds(0.25f);
    EXPECT_NEAR(X(), 5.0f, 0.4f);
}

TEST_F(AnimationPlayer, RewindSampleAndStopPutTheFirstFrameBack) {
    animation->SetClip(Slide(WrapMode::Loop));
    animation->Play();
    Seconds(0.5f);
    // The order matters: Rewind takes the state back to the start, Sample writes the pose for that
    // time to the object, and Stop ends playback. x stood near 5 before, so an exact 0 shows that
    // the first frame was really written.
    animation->Rewind();
    animation->Sample();
    animation->Stop();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(animation->isPlaying());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "a stopped animation leaves the object alone";
}

TEST_F(AnimationPlayer, PlayingANamedClipStopsTheOthers) {
    // The second argument is the name the clip is played by, here different from the clip's own
    // name "Slide". The lift clip below is given no name of its own at all.
    animation->AddClip(Slide(WrapMode::Loop), "slide");
    auto lift = std::make_shared<AnimationClip>();
    lift->wrapMode = WrapMode::Loop;
    lift->SetCurve("", "Transform", "localPosition.y", Linear(0, 4));
    animation->AddClip(lift, "lift");
    EXPECT_EQ(animation->GetClipCount(), 2);
    animation->Play("slide");
    Seconds(0.5f);
    EXPECT_TRUE(animation->Play("lift"));
    EXPECT_FALSE(animation->IsPlaying("slide"));
    EXPECT_TRUE(animation->IsPlaying("lift"));
    // An unknown name only returns false. It does not disturb the running clip, which is why y
    // still reaches 2, half of 4, after the next half second.
    EXPECT_FALSE(animation->Play("missing"));
    Seconds(0.5f);
    EXPECT_NEAR(object->transform()->localPosition().y, 2.0f, 0.2f);
}

TEST_F(AnimationPlayer, PlaysAutomaticallyWhenAsked) {
    GameObject* other = GameObject::Create("Auto");
    Animation* automatic = other->AddComponent<Animation>();
    // SetPlayAutomatically is not called here, so this also checks that automatic play is on by
    // default.
    automatic->SetClip(Slide(WrapMode::Loop));
    world.Step(2);
    EXPECT_TRUE(automatic->isPlaying());
}

TEST_F(AnimationPlayer, DrivesChildrenByPathAndRotationScaleAndActivity) {
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(object->transform());
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetParent(arm->transform());
    auto clip = std::make_shared<AnimationClip>();
    clip->wrapMode = WrapMode::ClampForever;
    // Paths are child names below the animated object, joined by slashes.
    clip->SetCurve("Arm", "Transform", "localEulerAngles.y", Linear(0, 90));
    clip->SetCurve("Arm/Hand", "Transform", "localScale.x", Linear(1, 3));
    // Constant takes start time, end time and value, so this holds "active" at 0 and switches the
    // hand off from the first applied frame. Its scale must still reach 3, so curves have to go on
    // writing to an inactive object.
    clip->SetCurve("Arm/Hand", "GameObject", "active", AnimationCurve::Constant(0, 1, 0));
    animation->AddClip(clip, "wave");
    animation->Play("wave");
    Seconds(1.0f);
    EXPECT_NEAR(arm->transform()->localEulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(hand->transform()->localScale().x, 3.0f, 0.05f);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(AnimationPlayer, QuaternionCurvesAreNormalised) {
    auto clip = std::make_shared<AnimationClip>();
    // y and w are both 1, which is a quaternion of length 1.414. Scaled to unit length each
    // becomes 0.7071, a turn of 90 degrees about y.
    clip->SetCurve("", "Transform", "localRotation.y", AnimationCurve::Constant(0, 1, 1));
    clip->SetCurve("", "Transform", "localRotation.w", AnimationCurve::Constant(0, 1, 1));
    animation->AddClip(clip, "turn");
    animation->Play("turn");
    // Sample applies the pose at once, with no world step in between.
    animation->Sample();
    const Quaternion q = object->transform()->localRotation();
    EXPECT_NEAR(q.y, 0.70710678f, 1e-5f);
    EXPECT_NEAR(object->transform()->localEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(AnimationPlayer, DrivesComponentPropertiesThroughTheBindings) {
    Light* light = object->AddComponent<Light>();
    auto* renderer = object->AddComponent<MeshRenderer>();
    auto clip = std::make_shared<AnimationClip>();
    clip->wrapMode = WrapMode::ClampForever;
    clip->SetCurve("", "Light", "intensity", Linear(0, 2));
    clip->SetCurve("", "Light", "color.g", AnimationCurve::Constant(0, 1, 0.25f));
    // What follows "material." names a shader property, and a closing ".a" drives a single channel
    // of a colour. The values are read back from the renderer's property block.
    clip->SetCurve("", "MeshRenderer", "material._Alpha", Linear(1, 0));
    clip->SetCurve("", "MeshRenderer", "material._TintColor.a", AnimationCurve::Constant(0, 1, 0.5f));
    animation->AddClip(clip, "fade");
    animation->Play("fade");
    Seconds(1.0f);
    EXPECT_NEAR(light->intensity(), 2.0f, 0.02f);
    EXPECT_FLOAT_EQ(light->color().g, 0.25f);
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_NEAR(block.GetFloat("_Alpha"), 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(block.GetColor("_TintColor").a, 0.5f);
}

TEST(AnimationBindingTable, GamesAddTheirOwnProperties) {
    Testing::TestWorld world;
    struct Gauge final : Component {
        float level = 0.0f;
    };
    // The setter returns whether the component took the value. A component of another type makes
    // the cast null, and the setter answers false without writing.
    AnimationBindings::Register("Gauge", "level", [](Component& c, float v) {
        auto* gauge = dynamic_cast<Gauge*>(&c);
        if (gauge) gauge->level = v;
        return gauge != nullptr;
    });
    GameObject* go = GameObject::Create("Gauge");
    Gauge* gauge = go->AddComponent<Gauge>();
    auto binding = AnimationBindings::Find("Gauge", "level");
    ASSERT_TRUE(binding);
    EXPECT_TRUE(AnimationBindings::Apply(binding, *go, 0.75f));
    EXPECT_FLOAT_EQ(gauge->level, 0.75f);
    EXPECT_FALSE(AnimationBindings::Find("Gauge", "nothing"));
    // The "material." prefix with no property name after it finds no binding.
    EXPECT_FALSE(AnimationBindings::Find("Renderer", "material."));
}

TEST(AnimationClipCurves, LengthIsTheLastKeyAndEmptyCurvesRemove) {
    AnimationClip clip;
    clip.SetCurve("", "Transform", "localPosition.x", Linear(0, 1, 2.0f));
    clip.SetCurve("A", "Transform", "localScale.y", Linear(0, 1, 3.5f));
    EXPECT_FLOAT_EQ(clip.length(), 3.5f);
    // An empty curve for the same path, type and property removes the one set before. The length
    // was the later of the last keys, 2 and 3.5, and so falls back to 2.
    clip.SetCurve("A", "Transform", "localScale.y", AnimationCurve());
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
    EXPECT_EQ(clip.curves().size(), 1u);
}

} // namespace
} // namespace Engine
