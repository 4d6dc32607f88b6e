// A camera that keeps its view of a followed point clear, rendered headless and read back: a solid
// object in the way is left out of its image, while objects off the line, on other layers, see-through,
// or too large to leave out are drawn as ever, and another camera still sees what this one leaves out.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Shader.h"

namespace Engine::Testing {
namespace {

// A red target at the origin seen from 10 m behind, and a green block between them.
class SightLine : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!surface) return;
        camera = MakeCamera({0, 0, -10}, {0, 0, 0});
        MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::red());
        block = MakePrimitive(PrimitiveType::Cube, {0, 0, -5}, Color::green());
    }
    Engine::SightLine ToTarget() const {
        Engine::SightLine sight;
        sight.target = {0, 0, -1.5f}; // stops short of the target, as a follower leaves room for it
        sight.radius = 0.5f;
        sight.layers = ~(1 << 9);
        return sight;
    }
    Color32 Centre() {
        RenderFrame();
        return ScreenPixel(Width / 2, Height / 2);
    }

    Camera* camera = nullptr;
    GameObject* block = nullptr;
};

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};

TEST_F(SightLine, LeavesOutASolidObjectInTheWayUntilCleared) {
    EXPECT_TRUE(Near(Centre(), kGreen)) << "without a sight line the block hides the target";
    camera->SetSightLine(ToTarget());
    EXPECT_TRUE(Near(Centre(), kRed)) << "the block in the way is left out";
    camera->ClearSightLine();
    EXPECT_TRUE(Near(Centre(), kGreen));
}

struct KeptCase {
    const char* what;
    Vector3 position;
    Vector3 scale;
    int layer;
    const char* shader;
};

class SightLineKeeps : public SightLine, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(SightLineKeeps, WhatIsNotInTheWayOrMayNotBeLeftOut) {
    const KeptCase c = GetParam();
    block->transform()->SetPosition(c.position);
    block->transform()->SetLocalScale(c.scale);
    block->SetLayer(c.layer);
    block->GetComponent<MeshRenderer>()->sharedMaterial()->SetShader(Shader::Find(c.shader));
    RenderFrame();
    const Vector3 s = camera->WorldToScreenPoint(c.position);
    const Color32 before = ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    camera->SetSightLine(ToTarget());
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y)), before)) << c.what;
    EXPECT_GT(before.g, 100) << c.what << ": the block shows";
}

INSTANTIATE_TEST_SUITE_P(
    , SightLineKeeps,
    ::testing::Values(KeptCase{"off the line", {2.5f, 0, -5}, {1, 1, 1}, 0, "Engine/Unlit"},
                      KeptCase{"on a layer it may not leave out", {0, 0, -5}, {1, 1, 1}, 9, "Engine/Unlit"},
                      KeptCase{"see-through", {0, 0, -5}, {1, 1, 1}, 0, "Engine/Transparent"},
                      KeptCase{"wider than the largest it leaves out", {0, 0, -5}, {20, 1, 1}, 0, "Engine/Unlit"}));

TEST_F(SightLine, LeavesOutWhatComesCloseToTheCameraEvenOffTheLine) {
    // 1.5 m ahead of the camera and clear of the line by more than the radius: a wall across a
    // side of the view.
    block->transform()->SetPosition({1.05f, 0.0f, -8.0f});
    const Vector3 s = camera->WorldToScreenPoint({0.75f, 0.0f, -8.5f});
    const auto at = [&] {
        RenderFrame();
        return ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    Engine::SightLine sight = ToTarget();
    camera->SetSightLine(sight);
    EXPECT_GT(at().g, 100) << "off the line and no near radius: kept";
    sight.nearRadius = 2.0f;
    camera->SetSightLine(sight);
    EXPECT_LT(at().g, 50) << "within the near radius it is left out";
    EXPECT_TRUE(Near(Centre(), kRed));
}

TEST_F(SightLine, AnotherCameraStillSeesWhatOneLeavesOut) {
    camera->SetSightLine(ToTarget());
    camera->SetRect({0, 0, 0.5f, 1});
    Camera* other = MakeCamera({0, 0, -10}, {0, 0, 0});
    other->SetRect({0.5f, 0, 0.5f, 1});
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 4, Height / 2), kRed));
    EXPECT_TRUE(Near(ScreenPixel(3 * Width / 4, Height / 2), kGreen));
}

} // namespace
} // namespace Engine::Testing
