// The camera image effects on real frames read back headless: bloom's levels and glow, and the motion
// blur's pass-through and smear.
#include "engine/render/RenderTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "game/flow/GameManager.h"
#include "game/core/GameState.h"
#include "game/race/camera/BloomEffect.h"
#include "game/race/camera/FastMotionBlur.h"
#include "game/vehicles/PlayerCar.h"

#include <memory>

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector3;
using Engine::Testing::RenderTest;

// The four numbers are the height of the source, the iterations allowed, the levels expected and
// the height of the smallest level.
class BloomLevels : public RenderTest, public ::testing::WithParamInterface<std::tuple<int, int, int, int>> {};

// Each level halves the height, and the chain ends at the iteration limit or at the last height
// that is at least 2, whichever comes first. From 48 it goes 24, 12, 6, 3; the next would be 1, so
// 16 iterations still give 4 levels. From 64 it goes down to 2 in 5 levels.
TEST_P(BloomLevels, DownSamplesUntilTheHeightWouldFallBelowTwo) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    const auto [height, iterations, levels, smallest] = GetParam();
    auto* bloom = MakeCamera({0, 0, -5}, {0, 0, 0})->gameObject()->AddComponent<Game::BloomEffect>();
    // Switched off so that only the direct call below runs the effect and sets the figures that
    // are checked.
    bloom->SetEnabled(false);
    bloom->iterations = iterations;
    Engine::RenderTexture source(8, height, 0);
    Engine::RenderTexture destination(8, height, 0);
    bloom->OnRenderImage(&source, &destination);
    EXPECT_EQ(bloom->LastLevels(), levels);
    EXPECT_EQ(bloom->LastSmallestHeight(), smallest);
}

INSTANTIATE_TEST_SUITE_P(, BloomLevels,
                         ::testing::Values(std::make_tuple(6, 4, 1, 3), std::make_tuple(48, 4, 4, 3),
                                           std::make_tuple(48, 1, 1, 24), std::make_tuple(48, 16, 4, 3),
                                           std::make_tuple(64, 16, 5, 2)));

class Bloom : public RenderTest {
protected:
    // A white quad over the middle of a black view.
    void Scene(bool withBloom) {
        Engine::Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
        MakePrimitive(Engine::PrimitiveType::Quad, {0, 0, 0}, Color::white())->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        if (withBloom) {
            auto* bloom = camera->gameObject()->AddComponent<Game::BloomEffect>();
            // Half way between the black background and the white quad, so only the quad feeds the
            // glow.
            bloom->threshold = 0.5f;
        }
        RenderFrame();
    }
    // The quad's right edge along the middle row: the first column that is not white.
    int EdgeColumn() {
        // Starts in the middle, which the quad covers, and returns Width if no edge is found;
        // callers have to check for that before they read next to it.
        for (int x = Width / 2; x < Width; ++x)
            if (ScreenPixel(x, Height / 2).r < 128) return x;
        return Width;
    }
};

TEST_F(Bloom, GlowsJustOutsideABrightQuadAndLeavesItsInsideAlone) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    Scene(false);
    const int edge = EdgeColumn();
    // Keeps the column edge + 1 inside the picture. That column is used and not the edge itself,
    // which may be only partly covered by the quad.
    ASSERT_LT(edge, Width - 3);
    const Color32 plainOutside = ScreenPixel(edge + 1, Height / 2);
    const Color32 plainInside = ScreenPixel(Width / 2, Height / 2);
    const Color32 plainCorner = ScreenPixel(1, 1);

    // The old world is destroyed before the new one is built; assigning alone would have both
    // alive for a moment. The edge from the first picture is kept, since the glow could move the
    // one measured in the second.
    world.reset();
    world = std::make_unique<Engine::Testing::TestWorld>();
    Scene(true);
    const Color32 glowOutside = ScreenPixel(edge + 1, Height / 2);
    const Color32 glowInside = ScreenPixel(Width / 2, Height / 2);
    EXPECT_LE(plainOutside.r, 2) << "at background level without bloom";
    EXPECT_GT(glowOutside.r, plainOutside.r + 10) << "brighter with bloom";
    EXPECT_TRUE(Engine::Testing::Near(glowInside, plainInside, 1)) << "inside the quad the two agree";
    EXPECT_LE(plainCorner.r, 2);
}

class MotionBlur : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Without a surface the pointers stay null, so every test has to skip before it touches
        // the car, the camera or the blur.
        if (!surface) return;
        car = Engine::GameObject::Create("PlayerCar")->AddComponent<Game::PlayerCar>();
        camera = MakeCamera({0, 0, 0}, {0, 0, 1});
        camera->SetFarClipPlane(50.0f);
        // White over the left half of the view, 5 m away, on black.
        quad = MakePrimitive(Engine::PrimitiveType::Quad, {-5.0f, 0.0f, 5.0f}, Color::white());
        quad->transform()->SetLocalScale({10.0f, 10.0f, 1.0f});
        blur = camera->gameObject()->AddComponent<Game::FastMotionBlur>();
        blur->distance = 0.0f; // the whole way of the last frame
    }
    void TearDown() override {
        Game::GameManager::ChangeGameState(Game::GameState::Menu);
        RenderTest::TearDown();
    }
    // Pixels of the middle row that are neither black nor white.
    int Smeared() {
        // In a sharp picture the row jumps from white to black, with one mixed pixel at most; the
        // limits of 20 and 235 leave out small deviations from pure black and white.
        int count = 0;
        for (int x = 0; x < Width; ++x) {
            const int r = ScreenPixel(x, Height / 2).r;
            if (r > 20 && r < 235) ++count;
        }
        return count;
    }
    // Two frames with the camera turned between them by `degrees` about the vertical.
    int SmearAfterTurn(float degrees) {
        // The first two frames are drawn from the same view, so the blur has a previous frame that
        // equals the current one. Any smear in the third can then come only from the turn.
        RenderFrame();
        RenderFrame();
        camera->transform()->Rotate(Vector3::up(), degrees);
        RenderFrame();
        return Smeared();
    }

    Game::PlayerCar* car = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* quad = nullptr;
    Game::FastMotionBlur* blur = nullptr;
};

TEST_F(MotionBlur, ExcludedLayersStaySharp) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    Game::GameManager::ChangeGameState(Game::GameState::Gameplay);
    car->SetSpeed(80.0f);
    quad->SetLayer(8);
    // The mask has one bit for each layer, so layer 8 is 1 << 8. Speed, state and turn are those
    // that smear the edge in the gameplay test, which leaves the mask as the only difference.
    blur->excludeLayers = 1 << 8;
    EXPECT_LE(SmearAfterTurn(6.0f), 1);
}

TEST_F(MotionBlur, InGameplayATurningCameraSmearsAStaticEdge) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    Game::GameManager::ChangeGameState(Game::GameState::Gameplay);
    car->SetSpeed(80.0f);
    EXPECT_GE(SmearAfterTurn(6.0f), 3);
    EXPECT_EQ(camera->depthTextureMode(), Engine::DepthTextureMode::Depth) << "it asks for the depth texture";
}

// The blur needs gameplay, a moving car and a moving camera. Each case takes away just one of the
// three and keeps the other two, so a condition that is not checked shows up in its own case.
struct PassCase {
    const char* name;
    Game::GameState state;
    float speed;
    float turn;
};

class MotionBlurPasses : public MotionBlur, public ::testing::WithParamInterface<PassCase> {};

TEST_P(MotionBlurPasses, TheImagePassesUnchanged) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    const PassCase c = GetParam();
    Game::GameManager::ChangeGameState(c.state);
    car->SetSpeed(c.speed);
    EXPECT_LE(SmearAfterTurn(c.turn), 1) << "at most the edge's own pixel";
}

INSTANTIATE_TEST_SUITE_P(, MotionBlurPasses,
                         ::testing::Values(PassCase{"OutsideGameplay", Game::GameState::Countdown, 80.0f, 6.0f},
                                           PassCase{"CarStanding", Game::GameState::Gameplay, 0.0f, 6.0f},
                                           PassCase{"CameraStill", Game::GameState::Gameplay, 80.0f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MotionBlur, AResetForgetsThePreviousFrame) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    Game::GameManager::ChangeGameState(Game::GameState::Gameplay);
    car->SetSpeed(80.0f);
    RenderFrame();
    RenderFrame();
    camera->transform()->Rotate(Vector3::up(), 6.0f);
    // Sent between the turn and the frame, which is why SmearAfterTurn cannot be used here.
    // Without the event the same turn smears at least three pixels.
    Game::PlayerCar::OnReset.Invoke();
    RenderFrame();
    EXPECT_LE(Smeared(), 1) << "the frame after a teleport is not smeared";
}

} // namespace
