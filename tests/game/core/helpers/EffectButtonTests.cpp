// Effect buttons, hold buttons and colour effects driven by touches injected into the event system:
// what a press, a release, a drag off and a click do to the effects and the button's calls, the
// repeats of a held button in game time and their end when the button goes away, and the keyboard's
// selection and submit.
#include "engine/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/events/EventMethodAttribute.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/effects/Effect.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/HoldingButton.h"
#include "game/core/helpers/UIColorChangeEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Vantrel::Effects::EffectState;

// A 200 x 100 screen with a 60 x 30 button at its centre (100, 50).
class EffectButtonTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::GameObject* es = Engine::GameObject::Create("EventSystem");
        eventSystem = es->AddComponent<Engine::EventSystem>();
        // The module takes its touches from the fixture's queue. A queued touch takes effect when
        // a frame runs, so Press and Release each step once.
        es->AddComponent<Engine::StandaloneInputModule>()->SetInput(&input);
        canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        // Fills the screen behind the button, so a finger at {180, 90} is off the button but still
        // on a graphic.
        MakeImage("Backdrop", canvas->transform(), {200, 100}, Engine::Color::white());
    }
    // A played effect runs on the framework's engine host: the framework runs with that service alone,
    // so that nothing else it would start (a cross-promo request waiting on the network) outlives the test.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    // gtest runs this pair once around each suite, and the suites of the derived fixtures inherit
    // it.
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    template <class T = Game::AnimatedEffectButton> T* MakeButton() {
        Engine::Image* image = MakeImage("Button", canvas->transform(), {60, 30}, Engine::Color::white());
        effect = image->gameObject()->AddComponent<Vantrel::Effects::Effect>();
        // Twelve frames at 60 a second, so after the one or two frames of a press and release the
        // effect is still under way and its state tells the direction.
        effect->durationTime = 0.2f;
        T* button = image->gameObject()->AddComponent<T>();
        button->btnEffects.push_back(effect);
        button->onClick += [this] { ++clicks; };
        Step(); // the canvas draws once, giving graphics their depth
        return button;
    }
    void Press(const Vector2& at = {100, 50}) {
        input.Down(0, at);
        Step();
    }
    void Release(const Vector2& at = {100, 50}) {
        input.Up(0, at);
        Step();
    }

    Engine::QueuedPointerInput input;
    Engine::EventSystem* eventSystem = nullptr;
    Engine::Canvas* canvas = nullptr;
    Vantrel::Effects::Effect* effect = nullptr;
    int clicks = 0;
};

TEST_F(EffectButtonTest, APressPlaysTheEffectsAReleasePlaysThemBackAndTheClickRuns) {
    Game::AnimatedEffectButton* button = MakeButton();
    Press();
    EXPECT_EQ(effect->State(), EffectState::Forward);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), button->gameObject());
    Release();
    EXPECT_EQ(effect->State(), EffectState::Reverse);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EffectButtonTest, ANonInteractableButtonAnimatesButItsClickRunsNothing) {
    Game::AnimatedEffectButton* button = MakeButton();
    // checkInteractable is left off here, so being interactable only gates the click, not the
    // effects.
    button->SetInteractable(false);
    Press();
    EXPECT_EQ(effect->State(), EffectState::Forward);
    Release();
    EXPECT_EQ(effect->State(), EffectState::Reverse);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EffectButtonTest, WithCheckInteractableANonInteractableButtonDoesNotAnimate) {
    Game::AnimatedEffectButton* button = MakeButton();
    button->checkInteractable = true;
    button->SetInteractable(false);
    Press();
    Release();
    // Idle rather than Reverse: the release has nothing to play back, since the press started
    // nothing.
    EXPECT_EQ(effect->State(), EffectState::Idle);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EffectButtonTest, HighlightOnClickKeepsThePressedLookOnAReleaseOverTheButton) {
    Game::AnimatedEffectButton* button = MakeButton();
    button->highlightOnClick = true;
    Press();
    // The button covers x 70 to 130 and y 35 to 65, so {105, 52} is off the pressed point but
    // still on the button, and the release counts as a click.
    Release({105, 52});
    EXPECT_EQ(effect->State(), EffectState::Forward) << "still pressed";
    EXPECT_EQ(clicks, 1);
}

TEST_F(EffectButtonTest, HighlightOnClickPlaysBackWhenDraggedOff) {
    Game::AnimatedEffectButton* button = MakeButton();
    button->highlightOnClick = true;
    Press();
    // The move gets a frame of its own before the release, so the button sees the finger leave its
    // right edge at 130 while still pressed.
    input.Move(0, {180, 90});
    Step();
    Release({180, 90});
    EXPECT_EQ(effect->State(), EffectState::Reverse);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EffectButtonTest, AKeyboardSelectionShowsThePressedLookAndASubmitClicksAsATap) {
    Game::AnimatedEffectButton* button = MakeButton();
    eventSystem->SetSelectedGameObject(button->gameObject());
    Step();
    EXPECT_EQ(effect->State(), EffectState::Forward);
    Engine::BaseEventData data(eventSystem);
    button->OnSubmit(data);
    EXPECT_EQ(clicks, 1);
    // The playback starts within this call; no frame runs before the check.
    eventSystem->SetSelectedGameObject(nullptr);
    EXPECT_EQ(effect->State(), EffectState::Reverse);
}

// The template call of the hold tests: writes down the game time of each run.
struct HoldLog {
    // Static because Run is found by class and method name and has no object to write to. It
    // outlives a test, so MakeHoldingButton clears it.
    static inline std::vector<double> runs;
    static void Run(std::string) { runs.push_back(Engine::Time::timeAsDouble()); }
};

class HoldTest : public EffectButtonTest {
protected:
    Game::HoldingButton* MakeHoldingButton() {
        HoldLog::runs.clear();
        // Read from scene JSON, so the template call arrives the way a scene would give it:
        // classType and classMethod have to match the names registered at the end of the file. The
        // rectangle is the same centred 60 x 30 as in MakeButton.
        const auto node = nlohmann::json::parse(R"({
          "name": "Hold",
          "components": [
            {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": 0.5, "y": 0.5},
              "_anchorMax": {"x": 0.5, "y": 0.5}, "_sizeDelta": {"x": 60, "y": 30}}},
            {"type": "Engine.Image", "fields": {}},
            {"type": "Game.HoldingButton", "fields": {"events": {"actions": [
              {"actionType": "Static", "classType": "Testing.HoldLog", "classMethod": "Run",
               "parameterType": "String", "parameters": {"stringParameter": "x"}}]}}}
          ]
        })");
        std::string error;
        Engine::GameObject* object =
            Engine::SceneFile::ReadObject(node, canvas->transform(), Engine::World::Current().activeScene(), error);
        // Not an ASSERT, which gtest does not allow in a function that returns a value. A failed
        // read gives null, and each test asserts on that before using the button.
        EXPECT_NE(object, nullptr) << error;
        auto* button = object ? object->GetComponent<Game::HoldingButton>() : nullptr;
        if (button) button->onClick += [this] { ++clicks; };
        Step();
        return button;
    }
    // Game seconds since `from` of each run, rounded to 10 ms.
    static std::vector<int> RunsSince(double from) {
        std::vector<int> at;
        // In hundredths of a second: a run 0.3 s after the press gives 30. Rounding to the nearest
        // takes out the small error of summed frame times.
        for (double t : HoldLog::runs) at.push_back(static_cast<int>(std::lround((t - from) * 100.0)));
        return at;
    }
};

TEST_F(HoldTest, AButtonHeldJustOverASecondRepeatsFromThreeTenthsAndOnceMoreOnTheRelease) {
    Game::HoldingButton* button = MakeHoldingButton();
    ASSERT_NE(button, nullptr);
    input.Down(0, {100, 50});
    Step();
    const double pressed = Engine::Time::timeAsDouble();
    // The repeat starts at 0.3 s and goes on every 0.1 s. 1.05 s hold the runs from 0.3 to 1.0,
    // eight of them; the next is due at 1.1.
    world->Step(63, 1.0 / 60.0); // 1.05 s
    EXPECT_EQ(RunsSince(pressed), (std::vector<int>{30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(clicks, 0);
    // This frame ends near 1.07 s, before the run due at 1.1, so the ninth run can only be the
    // click's.
    Release();
    EXPECT_EQ(HoldLog::runs.size(), 9u) << "the click of the release runs them once more";
    EXPECT_EQ(clicks, 1);
    world->Step(30);
    EXPECT_EQ(HoldLog::runs.size(), 9u) << "the release ended the repeat";
}

TEST_F(HoldTest, TheRepeatFollowsTheGameTimeScale) {
    Game::HoldingButton* button = MakeHoldingButton();
    ASSERT_NE(button, nullptr);
    world->time().timeScale = 0.0f;
    input.Down(0, {100, 50});
    Step(60);
    // No frame runs between this and the check, so only the 60 frozen frames count. At normal
    // speed they would have brought several runs.
    world->time().timeScale = 1.0f;
    EXPECT_TRUE(HoldLog::runs.empty()) << "no game time passed";
}

struct StopCase {
    const char* name;
    void (*stop)(Game::HoldingButton*);
};
class HoldStop : public HoldTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(HoldStop, ARepeatStopsWhenTheButtonGoesAwayUnderTheFinger) {
    Game::HoldingButton* button = MakeHoldingButton();
    ASSERT_NE(button, nullptr);
    // The finger is not lifted in this test, so what ends the repeat is the stop and not a
    // release.
    input.Down(0, {100, 50});
    Step(25); // 0.42 s: two runs
    ASSERT_EQ(HoldLog::runs.size(), 2u);
    GetParam().stop(button);
    // A second more would bring about ten runs if the repeat went on. The button may be destroyed
    // by now, so only the static log is read.
    Step(60);
    EXPECT_EQ(HoldLog::runs.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    , HoldStop,
    ::testing::Values(StopCase{"Disabled", [](Game::HoldingButton* b) { b->SetEnabled(false); }},
                      StopCase{"NotInteractable", [](Game::HoldingButton* b) { b->SetInteractable(false); }},
                      StopCase{"Hidden", [](Game::HoldingButton* b) { b->gameObject()->SetActive(false); }},
                      StopCase{"Destroyed", [](Game::HoldingButton* b) { Engine::Object::Destroy(b->gameObject()); }}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

// ---- colour effect ---------------------------------------------------------------------------------

TEST_F(EffectButtonTest, AButtonPlaysItsColourEffectsToTheTargetAndBack) {
    Game::AnimatedEffectButton* button = MakeButton();
    Engine::Image* tinted = MakeImage("Tinted", canvas->transform(), {10, 10}, Engine::Color::white(), {80, 40});
    auto* color = tinted->gameObject()->AddComponent<Game::UIColorChangeEffect>();
    color->widget = tinted; // no effect to follow: each play ends on its first frame
    button->uiColorEffects.push_back(color);
    const Engine::Color target = color->targetColor;
    Press();
    Step();
    EXPECT_NEAR(tinted->color().b, target.b, 1e-3f);
    EXPECT_TRUE(color->IsForward());
    Release();
    Step();
    EXPECT_NEAR(tinted->color().b, 1.0f, 1e-3f);
    // Skip puts the target colour on at once, with no frame in between.
    button->Skip();
    EXPECT_NEAR(tinted->color().b, target.b, 1e-3f);
    button->SetEnabled(false); // back to the start state
    EXPECT_NEAR(tinted->color().b, 1.0f, 1e-3f);
}

TEST_F(EffectButtonTest, AColourEffectLerpsEitherWayAndCanKeepItsAlpha) {
    auto* color = MakeImage("Tinted", canvas->transform(), {10, 10}, Engine::Color::white())
                      ->gameObject()
                      ->AddComponent<Game::UIColorChangeEffect>();
    color->widget = color->GetComponent<Engine::Image>();
    color->beginColor = {0.0f, 0.0f, 0.0f, 1.0f};
    color->targetColor = {1.0f, 0.5f, 0.0f, 0.0f};
    // Halfway from black to the target: green is 0.5 x 0.5 = 0.25, and alpha from 1 to 0 gives
    // 0.5.
    color->LerpColors(0.5f, false);
    EXPECT_NEAR(color->CurrentColor().g, 0.25f, 1e-5f);
    EXPECT_NEAR(color->CurrentColor().a, 0.5f, 1e-5f);
    // The second argument turns the direction, so a full 1 is the begin colour. Unclamped, 2 would
    // take red to -1.
    color->LerpColors(2.0f, true); // clamped: the begin colour
    EXPECT_NEAR(color->CurrentColor().r, 0.0f, 1e-5f);
    color->overrideAlpha = false;
    color->widget->SetColor({1.0f, 1.0f, 1.0f, 0.3f});
    // The target's alpha is 0, so 0.3 can only come from the graphic. The call also writes the
    // colour to the widget, which the red check reads.
    color->LerpColors(1.0f, false);
    EXPECT_NEAR(color->CurrentColor().a, 0.3f, 1e-5f) << "the graphic's own alpha";
    EXPECT_NEAR(color->widget->color().r, 1.0f, 1e-5f);
    color->gameObject()->SetActive(false);
    color->PlayEffectReversed(); // inactive: at once
    EXPECT_NEAR(color->widget->color().r, 0.0f, 1e-5f);
}

} // namespace

ENGINE_REFLECT(HoldLog, "Testing.HoldLog", ATTR(Vantrel::Events::EventMethodAttribute()));
namespace {
// Runs during static initialization, so the call is registered before a test reads the JSON that
// names it. Nothing reads the flag itself.
[[maybe_unused]] const bool kHoldLogRegistered = [] {
    Vantrel::Events::EventCommandRegistry::Instance().Register<&HoldLog::Run>("Testing.HoldLog", "Run");
    return true;
}();
} // namespace
