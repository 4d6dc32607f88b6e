// Clips that drive canvas UI (group alpha, graphic colours, image fill, rect placement), clips loaded
// from content and named by prefabs, and animations on unscaled time.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITestSupport.h"

#include <filesystem>
#include <functional>

namespace Engine::Testing {
namespace {

// With the default duration, Linear(0, 1) has the same value as the clip's time in seconds, so a
// test can read its expected value straight off the time.
AnimationCurve Linear(float from, float to, float duration = 1.0f) {
    return AnimationCurve::Linear(0.0f, from, duration, to);
}

// Counts the frames whose animated values it was told about.
class AppliedListener final : public UIBehaviour {
public:
    int applied = 0;

protected:
    // Hears of applied values through the behaviour's own callback, so the count shows how often
    // the player reports and not how many properties it wrote.
    void OnDidApplyAnimationProperties() override { ++applied; }
};

// --- read back ---------------------------------------------------------------------------------------

class CanvasAnimationPixels : public UIRenderTest {
protected:
    // The size is set in the constructor because the test framework runs that before any SetUp.
    // The centre of this screen is pixel (200, 50), from which the positions below are worked out.
    CanvasAnimationPixels() {
        screenWidth = 400;
        screenHeight = 100;
    }
    // Whole frames of 1/60 s.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    Color32 At(float x, float y) { return Pixel(static_cast<int>(x), static_cast<int>(y)); }
};

TEST_F(CanvasAnimationPixels, AClipFadesAGroupInAndSlidesAnImage) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {400, 100});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    // At x = -150 from the centre the 40 pixel box covers columns 30 to 70. It sits under the
    // panel, so the group's alpha of 0 hides it.
    Image* image = MakeImage("Box", panel->transform(), {40, 40}, Color::white(), {-150, 0});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Show";
    clip->SetCurve("", "CanvasGroup", "alpha", Linear(0, 1));
    clip->SetCurve("Box", "RectTransform", "anchoredPosition.x", Linear(-150, 50));
    auto* animation = panel->gameObject()->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->SetClip(clip);
    // Draws one frame with the clip set but not playing, to show that an idle player leaves the
    // alpha at 0.
    Step();
    ReadScreen();
    EXPECT_EQ(CountNot(0, 0, screenWidth, screenHeight, {0, 0, 0, 255}, 8), 0) << "hidden before it plays";

    ASSERT_TRUE(animation->Play());
    Seconds(0.5f);
    ReadScreen();
    // Half way: the box stands at x = -50 from the centre (pixel 150), half faded.
    EXPECT_NEAR(image->rectTransform()->anchoredPosition().x, -50.0f, 4.0f);
    // A white box at half alpha over black gives about 128. One frame changes alpha by 1/60, about
    // 4 levels, so 12 leaves room for a few frames.
    const Color32 half = At(150, 50);
    EXPECT_NEAR(half.r, 128, 12);
    EXPECT_NEAR(half.g, 128, 12);
    // Half way the box covers columns 130 to 170, so the screen must be black left of 120 and
    // right of 200. Pixels there would mean the box had been drawn at an old or a later place.
    EXPECT_EQ(CountNot(0, 0, 120, screenHeight, {0, 0, 0, 255}, 8), 0) << "nothing left at the start place";
    EXPECT_EQ(CountNot(200, 0, screenWidth, screenHeight, {0, 0, 0, 255}, 8), 0) << "nor at the end place";

    Seconds(0.5f);
    ReadScreen();
    EXPECT_TRUE(Near(At(250, 50), {255, 255, 255, 255})) << "the full box at its end place";
    // The box now covers 230 to 270. The counted square lies two pixels inside that, so soft edges
    // do not matter, and up to 7 of its 1296 pixels may differ.
    EXPECT_GT(CountPixels(232, 32, 268, 68, {255, 255, 255, 255}, 8), 36 * 36 - 8);
    EXPECT_EQ(CountNot(0, 0, 225, screenHeight, {0, 0, 0, 255}, 8), 0);
    // Sixty frames bring the clip just about to its end, so one more makes sure that it has passed
    // it and stopped.
    Step();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(image->rectTransform()->anchoredPosition().x, 50.0f, 1e-3f) << "the last pose stays";
}

// --- the binding table --------------------------------------------------------------------------------

class CanvasBindings : public UITest {};

// The first two fields are the names handed to SetCurve. The reader fetches the value through the
// component itself, so a binding that writes to the wrong place is noticed.
struct BindingCase {
    const char* type;
    const char* property;
    std::function<float(GameObject&)> read;
};

// Takes the getter as a member pointer so that one helper serves the size, position and anchor
// cases. Axis 0 gives x, anything else y.
float Rect(GameObject& go, Vector2 (RectTransform::*get)() const, int axis) {
    const Vector2 v = (RectTransform::Of(go.transform())->*get)();
    return axis == 0 ? v.x : v.y;
}

TEST_F(CanvasBindings, EachPropertyReadsHalfAtTheClipsMiddle) {
    // The "Graphic" row is read back through Image, which checks that a curve may name the base
    // type and still reach the derived component.
    const BindingCase cases[] = {
        {"CanvasGroup", "alpha", [](GameObject& go) { return go.GetComponent<CanvasGroup>()->alpha(); }},
        {"Image", "color.r", [](GameObject& go) { return go.GetComponent<Image>()->color().r; }},
        {"Image", "color.g", [](GameObject& go) { return go.GetComponent<Image>()->color().g; }},
        {"Image", "color.b", [](GameObject& go) { return go.GetComponent<Image>()->color().b; }},
        {"Graphic", "color.a", [](GameObject& go) { return go.GetComponent<Image>()->color().a; }},
        {"Image", "fillAmount", [](GameObject& go) { return go.GetComponent<Image>()->fillAmount(); }},
        {"RectTransform", "anchoredPosition.x", [](GameObject& go) { return Rect(go, &RectTransform::anchoredPosition, 0); }},
        {"RectTransform", "anchoredPosition.y", [](GameObject& go) { return Rect(go, &RectTransform::anchoredPosition, 1); }},
        {"RectTransform", "sizeDelta.x", [](GameObject& go) { return Rect(go, &RectTransform::sizeDelta, 0); }},
        {"RectTransform", "sizeDelta.y", [](GameObject& go) { return Rect(go, &RectTransform::sizeDelta, 1); }},
        {"RectTransform", "anchorMin.x", [](GameObject& go) { return Rect(go, &RectTransform::anchorMin, 0); }},
        {"RectTransform", "anchorMin.y", [](GameObject& go) { return Rect(go, &RectTransform::anchorMin, 1); }},
        {"RectTransform", "anchorMax.x", [](GameObject& go) { return Rect(go, &RectTransform::anchorMax, 0); }},
        {"RectTransform", "anchorMax.y", [](GameObject& go) { return Rect(go, &RectTransform::anchorMax, 1); }},
    };
    Canvas* canvas = MakeCanvas();
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.property);
        // Colour and group alpha start at 0.3, a value the curve does not have at either sampled
        // time, so a binding that does nothing fails the check.
        Image* image = MakeImage("Target", canvas->transform(), {10, 10}, Color(0.3f, 0.3f, 0.3f, 0.3f));
        image->SetType(Image::Type::Filled);
        image->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.3f);
        GameObject& go = *image->gameObject();
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Drive";
        clip->SetCurve("", c.type, c.property, Linear(0, 1));
        auto* animation = go.AddComponent<Animation>();
        animation->SetPlayAutomatically(false);
        animation->SetClip(clip);
        animation->Play();
        // Setting the time and sampling evaluates the curve exactly there without stepping the
        // world. That is why the tolerance can be far smaller than one frame's change.
        animation->GetState("Drive")->SetTime(0.5f);
        animation->Sample();
        EXPECT_NEAR(c.read(go), 0.5f, 1e-4f);
        // Sampling exactly at the clip's length must give the last key's value, 1, and not wrap
        // round to the first.
        animation->GetState("Drive")->SetTime(1.0f);
        animation->Sample();
        EXPECT_NEAR(c.read(go), 1.0f, 1e-4f);
        // Every row gets its own object, so a value left by one row cannot satisfy the next.
        GameObject::Destroy(&go);
        Step();
    }
}

TEST_F(CanvasBindings, AListenerHearsOnceForEachAppliedFrameAndGraphicsRebuild) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Target", canvas->transform(), {10, 10}, Color::white());
    auto* listener = image->gameObject()->AddComponent<AppliedListener>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pulse";
    // Three properties of the one object: still one call a frame.
    clip->SetCurve("", "Image", "color.a", Linear(0, 1));
    clip->SetCurve("", "Image", "fillAmount", Linear(0, 1));
    clip->SetCurve("", "RectTransform", "sizeDelta.x", Linear(0, 100));
    auto* animation = image->gameObject()->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->SetClip(clip);
    // This frame lets the image build for the first time before the version is noted. It also
    // shows that a player which is not playing reports nothing.
    Step();
    EXPECT_EQ(listener->applied, 0);
    animation->Play();
    const std::uint32_t version = image->canvasRenderer()->version();
    // Five frames write three properties each, fifteen writes in all, yet the listener must count
    // 5.
    Step(5);
    EXPECT_EQ(listener->applied, 5);
    EXPECT_NE(image->canvasRenderer()->version(), version) << "the changed graphic was rebuilt";
    // A direct Sample applies values too, so it counts as one more call, outside any frame.
    animation->Sample();
    EXPECT_EQ(listener->applied, 6);
    animation->Stop();
    Step(3);
    EXPECT_EQ(listener->applied, 6) << "a stopped clip applies nothing";
}

// --- unscaled time ------------------------------------------------------------------------------------

TEST_F(CanvasBindings, AtTimeScaleZeroOnlyAnUnscaledAnimationMoves) {
    Canvas* canvas = MakeCanvas();
    // Makes one image with a one-second fill clip per update mode. The mode is set before Play, so
    // the two runs differ in nothing but their clock.
    auto make = [&](const std::string& name, AnimationUpdateMode mode) {
        Image* image = MakeImage(name, canvas->transform(), {10, 10}, Color::white());
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Fill";
        clip->SetCurve("", "Image", "fillAmount", Linear(0, 1));
        auto* animation = image->gameObject()->AddComponent<Animation>();
        animation->SetUpdateMode(mode);
        animation->SetClip(clip);
        animation->Play();
        return image;
    };
    Image* unscaled = make("Unscaled", AnimationUpdateMode::UnscaledTime);
    Image* scaled = make("Scaled", AnimationUpdateMode::Normal);
    Step(6);
    // After six frames at normal scale both fills have begun. This is the value at which the
    // scaled one must stay.
    const float held = scaled->fillAmount();
    Time::SetTimeScale(0.0f);
    // The unscaled clip has now had 66 frames, more than its 60, so it is full and has ended. The
    // scaled one got no time, and so neither moves nor ends.
    Step(60);
    // The time scale is static and would outlive this test, so it is put back to 1.
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(unscaled->fillAmount(), 1.0f);
    EXPECT_FALSE(unscaled->GetComponent<Animation>()->isPlaying());
    EXPECT_FLOAT_EQ(scaled->fillAmount(), held);
    EXPECT_TRUE(scaled->GetComponent<Animation>()->isPlaying());
}

// --- clips as content ---------------------------------------------------------------------------------

class ClipContent : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The test's name is part of the folder's name, which keeps the tests of this fixture
        // apart on disk. Anything left there by an earlier run is removed before the files are
        // written.
        root = std::filesystem::temp_directory_path() /
               ("racer-clips-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        // The first curve is a straight line, 0.2 + 0.4 t, so fill is 0.6 at 1 s. The property
        // "glow" is there on purpose: no binding knows it, and the tests check that it does not
        // stop the other curves. The last curve carries a weighted tangent, so its value half way
        // is not simply 50.
        Put("Animations/Grow.anim.json", R"({
            "length": 2, "frameRate": 30, "wrapMode": "Once",
            "curves": [
              {"path": "Bar", "type": "Image", "property": "fillAmount",
               "keys": [{"time": 0, "value": 0.2, "outTangent": 0.4}, {"time": 2, "value": 1, "inTangent": 0.4}]},
              {"path": "Bar", "type": "Image", "property": "glow",
               "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 1}]},
              {"path": "", "type": "RectTransform", "property": "anchoredPosition.y",
               "keys": [{"time": 0, "value": 0, "outTangent": 0, "outWeight": 0.5, "weightedMode": 2},
                        {"time": 2, "value": 100, "inTangent": 0}]}
            ]})");
        // Leaves out path, length, wrap mode and tangents to exercise the loader's defaults.
        // Without a path the curve drives the object that holds the Animation.
        Put("Animations/Wide.anim.json", R"({"curves": [{"type": "RectTransform", "property": "sizeDelta.x",
            "keys": [{"time": 0, "value": 100}, {"time": 0.5, "value": 300}]}]})");
        // Resources are named without their file endings. Grow is the automatic clip and Wide an
        // additional one. The child has to be called "Bar", because Grow's curves find it by that
        // path.
        Put("UI/Meter.prefab.json", R"({
            "name": "Meter",
            "components": [
              {"type": "Engine.RectTransform", "fields": {"_sizeDelta": {"x": 100, "y": 20}}},
              {"type": "Engine.Animation", "fields": {"_clip": {"resource": "Animations/Grow"},
                                                      "_clips": [{"resource": "Animations/Wide"}],
                                                      "_playAutomatically": true}}],
            "children": [{"name": "Bar", "components": [
              {"type": "Engine.RectTransform", "fields": {}},
              {"type": "Engine.Image", "fields": {"_type": "Filled"}}]}]})");
        Put("UI/Broken.prefab.json", R"({
            "name": "Broken",
            "components": [
              {"type": "Engine.RectTransform", "fields": {}},
              {"type": "Engine.Animation", "fields": {"_clips": [{"resource": "Animations/Missing"}]}}]})");
        // The root is set once the files are in place, so lookups in the tests find the whole
        // content.
        Resources::SetContentRoot(root);
    }
    // Undoes SetUp in reverse: the content root lets go of the folder before it is deleted, and
    // the base class comes last.
    void TearDown() override {
        Resources::SetContentRoot({});
        std::filesystem::remove_all(root);
        UITest::TearDown();
    }
    // A failed ASSERT returns from this helper only. The test is marked as failed, but the caller
    // carries on with its next line.
    void Put(const std::string& path, const std::string& text) {
        ASSERT_TRUE(Files::WriteText(root / path, text));
    }
    std::filesystem::path root;
};

TEST_F(ClipContent, LoadsTheClipsFieldsAndKeys) {
    ASSERT_TRUE(Resources::Exists("Animations/Grow", ResourceKind::AnimationClip));
    EXPECT_FALSE(Resources::Exists("Animations/Missing", ResourceKind::AnimationClip));
    LogCapture log;
    const auto clip = Resources::Load<AnimationClip>("Animations/Grow");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Grow");
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_FLOAT_EQ(clip->frameRate, 30.0f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Once);
    // The curve with the unknown property is kept, and the log stays empty below: names are not
    // checked on loading but are reported when the clip is put to use.
    ASSERT_EQ(clip->curves().size(), 3u);
    const AnimationClip::Curve& fill = clip->curves()[0];
    EXPECT_EQ(fill.path, "Bar");
    EXPECT_EQ(fill.type, "Image");
    EXPECT_EQ(fill.property, "fillAmount");
    ASSERT_EQ(fill.curve.length(), 2);
    EXPECT_FLOAT_EQ(fill.curve[0].outTangent, 0.4f);
    EXPECT_FLOAT_EQ(fill.curve[1].inTangent, 0.4f);
    EXPECT_FLOAT_EQ(fill.curve.Evaluate(1.0f), 0.6f); // tangents of the straight line
    const AnimationClip::Curve& rise = clip->curves()[2];
    // The file gives the mode as a number, and 2 has to arrive as Out, the mode that weights the
    // outgoing tangent.
    EXPECT_EQ(rise.curve[0].weightedMode, WeightedMode::Out);
    EXPECT_FLOAT_EQ(rise.curve[0].outWeight, 0.5f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ClipContent, APrefabsClipPlaysAfterInstantiateAndRewindSampleStop) {
    const auto prefab = Resources::Load<Prefab>("UI/Meter");
    ASSERT_TRUE(prefab);
    Canvas* canvas = MakeCanvas();
    // Capture starts before Instantiate, since the automatic clip may report its unknown property
    // as soon as it starts.
    LogCapture log;
    GameObject* meter = Instantiate(prefab, canvas->transform());
    ASSERT_TRUE(meter);
    auto* animation = meter->GetComponent<Animation>();
    ASSERT_TRUE(animation && animation->clip());
    Image* bar = meter->transform()->Find("Bar")->gameObject()->GetComponent<Image>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(animation->IsPlaying("Grow"));
    Step(60); // 1 s of the 2 s clip
    EXPECT_NEAR(bar->fillAmount(), 0.6f, 0.01f);
    // The bound is loose because this curve is eased and weighted. It only has to show that the
    // root moves along with the child.
    EXPECT_GT(RectTransform::Of(meter->transform())->anchoredPosition().y, 10.0f);

    // The unknown property is named with its clip, and the others still played.
    bool named = false;
    // One message has to carry both the clip's and the property's name, so that whoever reads the
    // log can find the curve.
    for (const std::string& e : log.Errors())
        named = named || (e.find("Grow") != std::string::npos && e.find("glow") != std::string::npos);
    EXPECT_TRUE(named);

    animation->Rewind();
    animation->Sample();
    // Back at time 0 the first keys apply: fill 0.2, not 0, and y 0.
    EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-4f);
    EXPECT_NEAR(RectTransform::Of(meter->transform())->anchoredPosition().y, 0.0f, 1e-4f);
    animation->Stop();
    Step(30);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-4f) << "a stopped clip holds the sampled values";

    // The other clip the prefab names plays by its name.
    ASSERT_NE(animation->GetState("Wide"), nullptr);
    // The automatic clip and the listed one both count.
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_TRUE(animation->Play("Wide"));
    // Forty frames are about 0.67 s, past the clip's last key at 0.5 s, so the width has settled
    // at 300.
    Step(40);
    EXPECT_NEAR(RectTransform::Of(meter->transform())->sizeDelta().x, 300.0f, 1e-3f);

    // Enabling the object again starts the automatic clip again.
    meter->SetActive(false);
    meter->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("Grow"));
}

TEST_F(ClipContent, AMissingClipIsLoggedByItsPathAndLeavesTheFieldEmpty) {
    const auto prefab = Resources::Load<Prefab>("UI/Broken");
    ASSERT_TRUE(prefab);
    LogCapture log;
    GameObject* broken = Instantiate(prefab);
    ASSERT_TRUE(broken);
    // The object is still created. The entry that could not be loaded is not counted as a clip.
    EXPECT_EQ(broken->GetComponent<Animation>()->GetClipCount(), 0);
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find("Animations/Missing") != std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace
} // namespace Engine::Testing
