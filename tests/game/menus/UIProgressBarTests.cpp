// The progress bar over a real canvas: what one change draws (anchors by direction, the full sprite, a
// cycled value, a mask), and how an animated change waits its delay in game time, eases and ends on its
// target, also when it was made while the bar was inactive.
#include "engine/ui/UITestSupport.h"

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "game/menus/UIProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Vector2;
using Game::UIProgressBar;

class ProgressBar : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::Canvas* canvas = MakeCanvas();
        Engine::Image* track = MakeImage("Bar", canvas->transform(), {100, 10}, Engine::Color::black());
        fill = MakeImage("Fill", track->transform(), {0, 0}, Engine::Color::white());
        fillRect = fill->GetComponent<Engine::RectTransform>();
        fillRect->SetAnchorMin({0.3f, 0.2f});
        fillRect->SetAnchorMax({0.3f, 0.9f});
        fill->gameObject()->SetActive(false);
        bar = track->gameObject()->AddComponent<UIProgressBar>();
        bar->fillImage = fill;
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        UITest::TearDown();
    }

    Engine::Image* fill = nullptr;
    Engine::RectTransform* fillRect = nullptr;
    UIProgressBar* bar = nullptr;
};

// One change drawn at once, with the bar set up for the case.
struct DrawCase {
    const char* name;
    UIProgressBar::Direction direction;
    bool cycled;
    bool sprites;
    float value;
    Vector2 anchorMin; // expected
    Vector2 anchorMax;
    bool fullSprite;   // the full sprite shows (when both sprites are set)
};

class ProgressBarDraws : public ProgressBar, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ProgressBarDraws, MovesTheRightAnchorsAndSwitchesTheFillOn) {
    const DrawCase& c = GetParam();
    bar->direction = c.direction;
    bar->cycledValue = c.cycled;
    auto fillSprite = std::make_shared<Engine::Sprite>();
    auto fullSprite = std::make_shared<Engine::Sprite>();
    if (c.sprites) {
        bar->fillSprite = fillSprite;
        bar->fullSprite = fullSprite;
    }
    bar->UpdateFill(c.value, false, 0.0f);
    EXPECT_TRUE(fill->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fillRect->anchorMin().x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(fillRect->anchorMin().y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().y, c.anchorMax.y);
    if (c.sprites) {
        EXPECT_EQ(fill->sprite(), c.fullSprite ? fullSprite : fillSprite);
    }
    EXPECT_FALSE(bar->Animating());
}

INSTANTIATE_TEST_SUITE_P(
    , ProgressBarDraws,
    ::testing::Values(
        // The other axis keeps what the template gave it (y 0.2 .. 0.9, x 0.3 .. 0.3).
        DrawCase{"HalfLeftToRight", UIProgressBar::Direction::LeftToRight, false, false, 0.5f, {0, 0.2f}, {0.5f, 0.9f}, false},
        DrawCase{"EmptyStillSwitchesOn", UIProgressBar::Direction::LeftToRight, false, false, 0.0f, {0, 0.2f}, {0, 0.9f}, false},
        DrawCase{"RightToLeft", UIProgressBar::Direction::RightToLeft, false, false, 0.25f, {0.75f, 0.2f}, {1, 0.9f}, false},
        DrawCase{"BottomToTop", UIProgressBar::Direction::BottomToTop, false, false, 0.25f, {0.3f, 0}, {0.3f, 0.25f}, false},
        DrawCase{"TopToBottom", UIProgressBar::Direction::TopToBottom, false, false, 0.25f, {0.3f, 0.75f}, {0.3f, 1}, false},
        DrawCase{"OverFullIsFull", UIProgressBar::Direction::LeftToRight, false, true, 1.3f, {0, 0.2f}, {1, 0.9f}, true},
        DrawCase{"OverFullCycles", UIProgressBar::Direction::LeftToRight, true, true, 1.3f, {0, 0.2f}, {0.3f, 0.9f}, false},
        DrawCase{"BelowFullShowsTheFillSprite", UIProgressBar::Direction::LeftToRight, false, true, 0.99f, {0, 0.2f}, {0.99f, 0.9f}, false},
        DrawCase{"UnknownDirectionOnlySwitchesOn", static_cast<UIProgressBar::Direction>(7), false, false, 0.5f, {0.3f, 0.2f}, {0.3f, 0.9f}, false}),
    [](const ::testing::TestParamInfo<DrawCase>& param) { return std::string(param.param.name); });

TEST_F(ProgressBar, WithAMaskOnlyTheMasksFillAmountChanges) {
    Engine::Image* mask = MakeImage("Mask", bar->transform(), {100, 10}, Engine::Color::white());
    mask->SetType(Engine::Image::Type::Filled);
    bar->maskImage = mask;
    bar->UpdateFill(0.6f, false, 0.0f);
    EXPECT_FLOAT_EQ(mask->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(fillRect->anchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.3f);
    EXPECT_FALSE(fill->gameObject()->activeSelf()) << "the fill itself is left alone";
}

TEST_F(ProgressBar, AnAnimatedChangeWaitsItsDelayInGameTimeThenEasesOntoItsTarget) {
    bar->UpdateFill(0.2f, false, 0.0f);
    bar->UpdateFill(0.8f, true, 1.0f);
    EXPECT_FLOAT_EQ(bar->DrawnValue(), 0.2f);
    // A paused game holds the delay.
    Engine::Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.2f);
    Engine::Time::SetTimeScale(1.0f);
    Step(55); // just under one second of game time
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.2f);
    Step(10);
    const float first = fillRect->anchorMax().x;
    EXPECT_GT(first, 0.2f);
    EXPECT_LT(first, 0.8f);
    // Each frame closes 7 x the frame time of the gap.
    float previous = bar->DrawnValue();
    Step();
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(bar->DrawnValue(), previous + (0.8f - previous) * 7.0f * frame, 1e-4f);
    for (int i = 0; i < 120 && bar->Animating(); ++i) Step();
    EXPECT_FALSE(bar->Animating());
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.8f) << "ends exactly on the target";
}

TEST_F(ProgressBar, AChangeMadeWhileInactiveIsDrawnAtOnceAndEasesFromItsStartWhenEnabled) {
    bar->gameObject()->SetActive(false);
    bar->AnimateFromTo(0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 1.0f);
    EXPECT_FALSE(bar->Animating());
    bar->gameObject()->SetActive(true);
    EXPECT_TRUE(bar->Animating());
    EXPECT_LT(bar->DrawnValue(), 0.5f) << "the change starts again from 0";
    for (int i = 0; i < 120 && bar->Animating(); ++i) Step();
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 1.0f);
}

TEST_F(ProgressBar, ANewValueDuringAnAnimationContinuesFromTheOldTarget) {
    bar->UpdateFill(0.0f, false, 0.0f);
    bar->UpdateFill(1.0f, true, 0.0f);
    Step(3);
    bar->UpdateFill(0.5f, true, 0.0f);
    // The old target, 1, is drawn first, and the bar eases down from it.
    EXPECT_GT(bar->DrawnValue(), 0.8f);
    for (int i = 0; i < 120 && bar->Animating(); ++i) Step();
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.5f);
}

} // namespace
