// Graphics: rebuilding only when marked dirty, mesh effects reworking geometry, cross-fades over time
// and the shine sweep.
#include "engine/ui/UITestSupport.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/VertexHelper.h"

namespace Engine::Testing {
namespace {

// Counts its geometry rebuilds.
class CountingGraphic final : public MaskableGraphic {
public:
    int builds = 0;

protected:
    // Counts first and then lets the base class build its usual mesh, so tests can check the
    // vertices as well as the count.
    void OnPopulateMesh(VertexHelper& vh) override {
        ++builds;
        MaskableGraphic::OnPopulateMesh(vh);
    }
};

class Graphics : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(Graphics, GeometryIsRebuiltOncePerChangeAndNotOtherwise) {
    RectTransform* rt = MakeRect("Graphic", canvas->transform(), {20, 10});
    auto* g = rt->gameObject()->AddComponent<CountingGraphic>();
    Step(3);
    // The new graphic starts out dirty and is built in the first frame; the two frames after it
    // add nothing.
    EXPECT_EQ(g->builds, 1);
    g->SetColor(Color::red());
    g->SetColor(Color::blue()); // two changes in one frame: one rebuild
    Step(2);
    EXPECT_EQ(g->builds, 2);
    rt->SetSizeDelta({30, 10});
    Step();
    EXPECT_EQ(g->builds, 3);
    EXPECT_EQ(g->canvasRenderer()->vertices().size(), 4u);
    // Vertex 2 is the top right corner. With the pivot in the middle, a width of 30 puts it at 30
    // / 2 = 15.
    EXPECT_FLOAT_EQ(g->canvasRenderer()->vertices()[2].position.x, 15.0f);
    g->SetEnabled(false);
    // Disabling empties the renderer and drops the depth to -1 at once, before any Step().
    EXPECT_TRUE(g->canvasRenderer()->vertices().empty());
    EXPECT_EQ(g->depth(), -1);
}

TEST_F(Graphics, ShadowAddsAnOffsetCopyUnderTheGraphic) {
    Image* image = MakeImage("Image", canvas->transform(), {20, 10}, Color::white());
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({3, -2});
    shadow->SetEffectColor({0, 0, 0, 0.5f});
    Step();
    const auto& v = image->canvasRenderer()->vertices();
    ASSERT_EQ(v.size(), 12u); // two triangles of three, twice
    // The first copy is the shadow, drawn first: moved and darkened.
    EXPECT_FLOAT_EQ(v[0].position.x, -10.0f + 3.0f);
    EXPECT_FLOAT_EQ(v[0].position.y, -5.0f - 2.0f);
    EXPECT_EQ(v[0].color.r, 0);
    // The effect's alpha of 0.5 is stored as a byte: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(v[0].color.a, 128);
    EXPECT_FLOAT_EQ(v[6].position.x, -10.0f);
    EXPECT_EQ(v[6].color.r, 255);
    shadow->SetEnabled(false);
    Step();
    // A plain quad shares its corners through indices and needs 4 vertices. An active effect works
    // on separate triangles, 6 vertices per copy, which is why the count was 12 before.
    EXPECT_EQ(image->canvasRenderer()->vertices().size(), 4u);
}

TEST_F(Graphics, OutlineSurroundsTheGraphicWithFourDiagonalCopies) {
    Image* image = MakeImage("Image", canvas->transform(), {20, 10}, Color::white());
    image->gameObject()->AddComponent<Outline>()->SetEffectDistance({2, 2});
    Step();
    const auto& v = image->canvasRenderer()->vertices();
    ASSERT_EQ(v.size(), 30u); // five copies of six
    // Every sixth vertex starts a new copy, and each one is that copy's bottom left corner.
    // Unmoved it lies at (-10, -5), so a shift of (2, 2) gives (-8, -3) and one of (-2, -2) gives
    // (-12, -7).
    const float firstX[5] = {v[0].position.x, v[6].position.x, v[12].position.x, v[18].position.x, v[24].position.x};
    const float firstY[5] = {v[0].position.y, v[6].position.y, v[12].position.y, v[18].position.y, v[24].position.y};
    EXPECT_FLOAT_EQ(firstX[0], -8.0f);
    EXPECT_FLOAT_EQ(firstY[0], -3.0f);
    EXPECT_FLOAT_EQ(firstX[1], -8.0f);
    EXPECT_FLOAT_EQ(firstY[1], -7.0f);
    EXPECT_FLOAT_EQ(firstX[2], -12.0f);
    EXPECT_FLOAT_EQ(firstX[3], -12.0f);
    EXPECT_FLOAT_EQ(firstY[3], -7.0f);
    // The graphic itself comes last, on top.
    EXPECT_FLOAT_EQ(firstX[4], -10.0f);
    EXPECT_FLOAT_EQ(firstY[4], -5.0f);
}

TEST_F(Graphics, CrossFadeAlphaReachesItsTargetAfterTheDuration) {
    Image* image = MakeImage("Image", canvas->transform(), {20, 10}, Color::white());
    image->CrossFadeAlpha(0.0f, 0.5f, true);
    Step(15); // a quarter of a second
    EXPECT_NEAR(image->canvasRenderer()->GetAlpha(), 0.5f, 0.05f);
    // This makes 35 frames in all, past the 30 that half a second takes, so the fade has ended and
    // the alpha is exactly 0.
    Step(20);
    EXPECT_FLOAT_EQ(image->canvasRenderer()->GetAlpha(), 0.0f);
    EXPECT_EQ(image->color(), Color::white()); // the graphic's own colour is untouched
    // A duration of zero sets the alpha directly, so the check needs no Step().
    image->CrossFadeAlpha(1.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(image->canvasRenderer()->GetAlpha(), 1.0f);
}

TEST_F(Graphics, CrossFadeFollowsScaledTimeUnlessItIgnoresTimeScale) {
    Image* scaled = MakeImage("Scaled", canvas->transform(), {20, 10}, Color::white());
    Image* real = MakeImage("Real", canvas->transform(), {20, 10}, Color::white());
    // The time scale is global state and has to be put back at the end, or later tests would run
    // with time stopped. EXPECT checks do not leave the test on failure, so the reset is still
    // reached.
    Time::SetTimeScale(0.0f);
    scaled->CrossFadeAlpha(0.0f, 0.2f, false);
    real->CrossFadeAlpha(0.0f, 0.2f, true);
    // 20 frames are a third of a second, longer than the 0.2 second fade, so the fade on real time
    // finishes while the scaled one has not moved.
    Step(20);
    EXPECT_FLOAT_EQ(scaled->canvasRenderer()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(real->canvasRenderer()->GetAlpha(), 0.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(Graphics, VertexHelperBuildsQuadsAndStreams) {
    VertexHelper vh;
    std::array<UIVertex, 4> quad;
    // Each corner's x is its own index, so the stream below shows which corner went where.
    for (int i = 0; i < 4; ++i) quad[static_cast<size_t>(i)].position = {static_cast<float>(i), 0, 0};
    vh.AddUIVertexQuad(quad);
    EXPECT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // The quad is split into corners 0, 1, 2 and 2, 3, 0, so entry 3 repeats corner 2 and entry 5
    // returns to corner 0.
    EXPECT_FLOAT_EQ(stream[3].position.x, 2.0f);
    EXPECT_FLOAT_EQ(stream[5].position.x, 0.0f);
    vh.Clear();
    // A triangle stream is added as it stands: repeated corners are not merged, giving 6 vertices
    // with indices running from 0 to 5. Without the Clear() the quad's 4 vertices would be counted
    // too.
    vh.AddUIVertexTriangleStream(stream);
    EXPECT_EQ(vh.currentVertCount(), 6);
    EXPECT_EQ(vh.indices()[5], 5);
}

TEST_F(Graphics, ShineSweepsOnceAndStopsWithOrWithoutReset) {
    Image* image = MakeImage("Banner", canvas->transform(), {100, 20}, Color::white());
    auto* shine = image->gameObject()->AddComponent<ShineEffect>();
    shine->SetDuration(0.5f);
    Step();
    EXPECT_EQ(image->canvasRenderer()->material()->shader()->name(), "UI/Shine");
    // The sweep runs across the graphic: left edge 0, right edge 1.
    const auto& v = image->canvasRenderer()->vertices();
    EXPECT_FLOAT_EQ(v[0].uv1.x, 0.0f);
    EXPECT_FLOAT_EQ(v[2].uv1.x, 1.0f);
    shine->Play();
    Step(15);
    // 15 frames are a quarter of a second, half of the 0.5 second duration.
    EXPECT_NEAR(shine->location(), 0.5f, 0.05f);
    // Stopping without a reset freezes the sweep where it is, and the frames that follow do not
    // move it.
    shine->Stop(false);
    Step(5);
    EXPECT_NEAR(shine->location(), 0.5f, 0.05f);
    // Play(false) carries on from the held location. The 30 frames would cover a whole sweep, so
    // the remaining half is sure to finish, and the location rests at 1 instead of starting again.
    shine->Play(false);
    Step(30);
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_FLOAT_EQ(shine->location(), 1.0f);
    shine->Play();
    Step(3);
    // Stopping with a reset sends the sweep back to 0 and writes that to the material at once,
    // without waiting for a frame.
    shine->Stop(true);
    EXPECT_FLOAT_EQ(shine->location(), 0.0f);
    EXPECT_FLOAT_EQ(image->canvasRenderer()->material()->GetFloat("_ShineLocation"), 0.0f);
    // The material is swapped back during the next frame, so the Step() has to come before the
    // shader is checked.
    shine->SetEnabled(false);
    Step();
    EXPECT_EQ(image->canvasRenderer()->material()->shader()->name(), "UI/Default");
}

} // namespace
} // namespace Engine::Testing
