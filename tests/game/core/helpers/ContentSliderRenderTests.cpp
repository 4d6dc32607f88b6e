// A five-page slider on a scaled canvas, rendered headless: a recorded mouse drag (the mouse acting as
// a finger) of 300 canvas units replayed through the input system ends on the next page, Page Down and
// Page Up move on and back, and each time the read-back frame shows the centred page's colour.
#include "engine/ui/UITestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ContentSliderItem.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::Vector2;

// 960 x 540 pixels showing a 1280 x 720 canvas: one canvas unit is 0.75 pixels.
class SliderFrames : public Engine::Testing::UIRenderTest {
protected:
    static constexpr float kPixelsPerUnit = 0.75f;

    void SetUp() override {
        screenWidth = 960;
        screenHeight = 540;
        UIRenderTest::SetUp();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280, 720});
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        MakeImage("Backdrop", canvas->transform(), {1280, 720}, Engine::Color{0.2f, 0.2f, 0.2f, 1.0f});
        Engine::RectTransform* sliderRect = MakeRect("Slider", canvas->transform(), {1080, 600});
        Engine::RectTransform* content = MakeRect("Content", sliderRect->transform(), {900, 500});
        slider = sliderRect->gameObject()->AddComponent<Game::ContentSlider>();
        slider->content = content;
        for (std::size_t i = 0; i < kColors.size(); ++i) {
            Engine::Image* page = MakeImage(std::string("Page").append(std::to_string(i)),
                                            content->transform(), {900, 500}, kColors[i]);
            page->gameObject()->AddComponent<Engine::CanvasGroup>();
            slider->items.push_back(page->gameObject()->AddComponent<Game::ContentSliderItem>());
        }
        Step();
    }
    // A screen point of a canvas point (canvas units from the centre).
    Vector2 Screen(Vector2 canvasPoint) const {
        return Vector2{screenWidth * 0.5f, screenHeight * 0.5f} + canvasPoint * kPixelsPerUnit;
    }
    void Play(Engine::InputRecording recording) {
        const long long frames = recording.lastFrame() + 1;
        world->Extension<Engine::InputSystem>().StartPlayback(std::move(recording));
        Step(static_cast<int>(frames) + 1);
        ASSERT_TRUE(world->Extension<Engine::InputSystem>().playback()->finished());
    }
    void Press(Engine::KeyCode key) {
        Engine::InputRecording recording;
        recording.Add(0, InputEvent::Key(InputEventType::KeyDown, key));
        recording.Add(1, InputEvent::Key(InputEventType::KeyUp, key));
        Play(std::move(recording));
    }
    // Lets the move settle and reads the frame back.
    void SettleAndRead() {
        Step(150);
        ReadScreen();
    }
    // The colour at the centre of the screen is page `index`'s.
    ::testing::AssertionResult CentreShows(std::size_t index) {
        const Engine::Color32 want = Engine::Color32::FromColor(kColors[index]);
        const Engine::Color32 got = Pixel(screenWidth / 2, screenHeight / 2);
        if (std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "centre (" << int(got.r) << ", " << int(got.g) << ", "
                                             << int(got.b) << ") is not page " << index << "'s colour";
    }

    static inline const std::array<Engine::Color, 5> kColors{
        Engine::Color{1, 0, 0, 1}, Engine::Color{0, 1, 0, 1}, Engine::Color{0, 0, 1, 1},
        Engine::Color{1, 1, 0, 1}, Engine::Color{1, 0, 1, 1}};
    Game::ContentSlider* slider = nullptr;
};

TEST_F(SliderFrames, AMouseDragOf300UnitsEndsOnTheNextPageAndThePageKeysMoveOnAndBack) {
    SettleAndRead();
    ASSERT_TRUE(CentreShows(0));

    // The left button pressed at 150 units right of the centre, dragged 300 units left in 20 frames.
    Engine::InputRecording drag;
    drag.Add(0, InputEvent::Mouse(InputEventType::MouseDown, 0, Screen({150, 0})));
    for (int i = 1; i <= 20; ++i)
        drag.Add(i, InputEvent::Mouse(InputEventType::MouseMove, 0, Screen({150.0f - 15.0f * i, 0})));
    drag.Add(21, InputEvent::Mouse(InputEventType::MouseUp, 0, Screen({-150, 0})));
    Play(std::move(drag));
    SettleAndRead();
    EXPECT_EQ(slider->CurrentIndex(), 1);
    EXPECT_TRUE(CentreShows(1));

    Press(Engine::KeyCode::PageDown);
    SettleAndRead();
    EXPECT_EQ(slider->CurrentIndex(), 2);
    EXPECT_TRUE(CentreShows(2));

    Press(Engine::KeyCode::PageUp);
    SettleAndRead();
    EXPECT_EQ(slider->CurrentIndex(), 1);
    EXPECT_TRUE(CentreShows(1));
}

TEST_F(SliderFrames, ThresholdsAreCanvasUnitsNotPixels) {
    // 180 units (135 pixels) left in steps of 10 units: the drag starts past 40 units and goes on for
    // 130 more, past the 100-unit switch threshold; counted in pixels it would stay under it.
    Engine::InputRecording drag;
    drag.Add(0, InputEvent::Mouse(InputEventType::MouseDown, 0, Screen({90, 0})));
    for (int i = 1; i <= 18; ++i)
        drag.Add(i, InputEvent::Mouse(InputEventType::MouseMove, 0, Screen({90.0f - 10.0f * i, 0})));
    drag.Add(19, InputEvent::Mouse(InputEventType::MouseUp, 0, Screen({-90, 0})));
    Play(std::move(drag));
    SettleAndRead();
    EXPECT_EQ(slider->CurrentIndex(), 1);
    EXPECT_TRUE(CentreShows(1));
}

TEST_F(SliderFrames, ThePageKeysDoNothingWhileTheSliderIsNotInteractable) {
    slider->interactable = false;
    Press(Engine::KeyCode::PageDown);
    SettleAndRead();
    EXPECT_EQ(slider->CurrentIndex(), 0);
    EXPECT_TRUE(CentreShows(0));
}

} // namespace
