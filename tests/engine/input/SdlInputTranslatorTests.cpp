/*
 * Checks the translation of SDL window events into the engine's input events. Small builders fill
 * an SDL event, and a table pairs each with the expected result or with none when it must be
 * ignored. Positions are scaled from window points, or from SDL's 0 to 1 finger range, to pixels,
 * and y is flipped because SDL counts it from the top while the engine counts from the bottom.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

using namespace Engine;

namespace {

// A 400 × 300 point window drawn at 800 × 600 pixels (a high-density screen).
constexpr ScreenMetrics kScreen{400.0f, 300.0f, 800.0f, 600.0f};

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    // SDL_Event is a union, so it is zeroed first and then just the part that matches the type is
    // filled in.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The which argument names the mouse. SDL sets it to SDL_TOUCH_MOUSEID for mouse events that it
// makes from touches.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct TranslationCase {
    const char* what;
    SDL_Event event;
    // Empty when Translate must return false, in which case the output event is not compared.
    std::optional<InputEvent> expected;
};

class SdlTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(SdlTranslation, MapsWindowEventsToInputEvents) {
    const TranslationCase& c = GetParam();
    InputEvent out;
    const bool translated = SdlInputTranslator::Translate(&c.event, out, kScreen);
    // Stops on a mismatch, since the next step would otherwise read an expected value that is not
    // there.
    ASSERT_EQ(translated, c.expected.has_value());
    if (translated) {
        EXPECT_EQ(out, *c.expected);
    }
}

using T = InputEventType;

// The left button at point (100, 50) is doubled to (200, 100) and flipped to y = 600 - 100 = 500.
// The finger at (0.25, 0.25) gives x = 0.25 * 800 = 200 and y = 600 - 150 = 450. The bottom right
// corner becomes (800, 0). The mouse echo of a touch is dropped, as the finger event already
// reports it.
INSTANTIATE_TEST_SUITE_P(
    , SdlTranslation,
    ::testing::Values(
        TranslationCase{"letter", KeyEvent(SDL_KEYDOWN, SDLK_w), InputEvent::Key(T::KeyDown, KeyCode::W)},
        TranslationCase{"digit", KeyEvent(SDL_KEYUP, SDLK_3), InputEvent::Key(T::KeyUp, KeyCode::Alpha3)},
        TranslationCase{"escape", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE),
                        InputEvent::Key(T::KeyDown, KeyCode::Escape)},
        TranslationCase{"phone back key", KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK),
                        InputEvent::Key(T::KeyDown, KeyCode::Escape)},
        TranslationCase{"function key", KeyEvent(SDL_KEYDOWN, SDLK_F12),
                        InputEvent::Key(T::KeyDown, KeyCode::F12)},
        TranslationCase{"key repeat", KeyEvent(SDL_KEYDOWN, SDLK_w, 1), std::nullopt},
        TranslationCase{"unknown key", KeyEvent(SDL_KEYDOWN, SDLK_VOLUMEUP), std::nullopt},
        TranslationCase{"left button", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50),
                        InputEvent::Mouse(T::MouseDown, 0, {200, 500})},
        TranslationCase{"right button", ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 400, 300),
                        InputEvent::Mouse(T::MouseUp, 1, {800, 0})},
        TranslationCase{"a touch's mouse echo",
                        ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
                        std::nullopt},
        TranslationCase{"finger", FingerEvent(SDL_FINGERDOWN, 12345678901LL, 0.25f, 0.25f),
                        InputEvent::Touch(T::TouchDown, 12345678901LL, {200, 450})},
        TranslationCase{"finger lifted", FingerEvent(SDL_FINGERUP, 3, 1.0f, 1.0f),
                        InputEvent::Touch(T::TouchUp, 3, {800, 0})},
        TranslationCase{"window event", SDL_Event{SDL_WINDOWEVENT}, std::nullopt}),
    [](const ::testing::TestParamInfo<TranslationCase>& param) {
        // Test names may not contain spaces, so "phone back key" becomes "phonebackkey".
        // Descriptions must still differ once spaces are gone. The cast is needed because isalnum
        // is undefined for negative char values.
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(SdlInputTranslator, MotionIsAMouseMoveAndNullIsNothing) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 200;
    e.motion.y = 150;
    InputEvent out;
    ASSERT_TRUE(SdlInputTranslator::Translate(&e, out, kScreen));
    // The point (200, 150) doubles to (400, 300), and the flip leaves y at 600 - 300 = 300. A move
    // is reported with button 0.
    EXPECT_EQ(out, InputEvent::Mouse(T::MouseMove, 0, {400, 300}));
    EXPECT_FALSE(SdlInputTranslator::Translate(nullptr, out));
}

} // namespace
