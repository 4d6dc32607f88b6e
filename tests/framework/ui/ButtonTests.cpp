// Framework buttons: click-to-focus of the window around them, then the designer's calls, the Click
// subscribers and one tracking notice, in that order; submits and presses that must do nothing.
#include "UITestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/Button.h"
#include "framework/ui/IButtonWasClickedMethodHandler.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/UIService.h"

namespace Vantrel::UI::Testing {
namespace {

// What happened, in order.
std::vector<std::string>& Steps() {
    // A function-local static is built on first use, so the list exists for whichever static or
    // member function records first. It outlives each test, which is why SetUp clears it.
    static std::vector<std::string> steps;
    return steps;
}

// Stands in for a call set up in the designer; buttons reach it by its registered names, not
// through a pointer.
struct ButtonCommands {
    static void Configured() { Steps().push_back("events"); }
};

// The lambda runs while the program's statics are initialized, before any test starts, so the
// names are known when a button's events are initialized. SetUp asserts the flag.
const bool commandsRegistered = [] {
    Events::EventCommandRegistry::Instance().Register<&ButtonCommands::Configured>("Tests.ButtonCommands",
                                                                                   "Configured");
    return true;
}();

// A UI service with no windows.
class EmptyUIService : public IUIService {
public:
    IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    IWindow* GetWindow(std::string_view) override { return nullptr; }
    IWindow* GetWindow(const ::Engine::TypeInfo&) override { return nullptr; }
    bool IsInitialized() const override { return true; }

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}
};

// One that also takes click notices.
class ClickNoticeService final : public EmptyUIService, public IButtonWasClickedMethodHandler {
public:
    // The tests register the service as an IUIService only, so a notice arriving here shows that
    // the button found this second interface on the same object.
    void ButtonWasClicked(const std::string& trackingId) override {
        Steps().push_back("notice " + trackingId);
    }
};

// Two free windows are shown, with the front one focused and the button inside the back one, so a
// click that moves the focus can be told from one that does not.
class FrameworkButton : public UITest {
protected:
    void SetUp() override {
        ASSERT_TRUE(commandsRegistered);
        UITest::SetUp();
        Steps().clear();
        CoreSeam::SetService<IUIService>(&service);
        front = Make<TestFree>("Front");
        back = Make<TestFree>("Back");
        back->Show();
        Settle();
        front->Show();
        Settle();
        ASSERT_TRUE(front->IsFocused());
        ASSERT_FALSE(back->IsFocused());
        // Subscribed only after both windows have been shown and have settled; otherwise the focus
        // that the back window took on being shown would be recorded as a step.
        back->Focused.Add([] { Steps().push_back("focus"); });
        button = MakeButton(back->transform());
    }
    void TearDown() override {
        // The service is a member of the fixture, so the pointer to it is withdrawn before the
        // fixture goes away.
        CoreSeam::SetService<IUIService>(nullptr);
        UITest::TearDown();
    }
    Button* MakeButton(Engine::Transform* parent) {
        auto* rect = Engine::RectTransform::Create("Button", parent);
        // The image is added before the button, and no test sets a target graphic; the fade tests
        // read the button's colour through targetGraphic().
        rect->gameObject()->AddComponent<Engine::Image>();
        auto* b = rect->gameObject()->AddComponent<Button>();
        Events::EventAction<> action;
        action.actionType = Events::ActionType::Static;
        // The class and method strings have to match the registered names exactly, since they are
        // all that links the action to ButtonCommands. Initialize comes after the actions are
        // assigned.
        action.classType = "Tests.ButtonCommands";
        action.classMethod = "Configured";
        action.parameterType = Events::ParameterType::Void;
        b->events.actions = {action};
        b->events.Initialize();
        b->trackingId = "play";
        b->Click.Add([](Button*) { Steps().push_back("click"); });
        return b;
    }
    void Click(Button* b, Engine::PointerEventData::InputButton which) {
        Engine::PointerEventData data(Engine::EventSystem::current());
        data.SetButton(which);
        // The handler is called directly, with no pointer position or hit test, so only the
        // button's own reaction is measured.
        b->OnPointerClick(data);
    }

    ClickNoticeService service;
    TestFree* front = nullptr;
    TestFree* back = nullptr;
    Button* button = nullptr;
};

using Steps_t = std::vector<std::string>;

// Focus comes first, so the designer's calls and the Click subscribers already run with the back
// window focused. The notice comes last and carries the tracking id.
TEST_F(FrameworkButton, APrimaryClickFocusesThenRunsEventsClickAndOneNotice) {
    Click(button, Engine::PointerEventData::InputButton::Left);
    EXPECT_EQ(Steps(), (Steps_t{"focus", "events", "click", "notice play"}));
    EXPECT_TRUE(back->IsFocused());
    EXPECT_FALSE(front->IsFocused());
}

class SecondaryClick : public FrameworkButton,
                       public ::testing::WithParamInterface<Engine::PointerEventData::InputButton> {};

// The focus change does not depend on which mouse button was used, but the press does: right and
// middle clicks stop after the first step.
TEST_P(SecondaryClick, OnlyFocuses) {
    Click(button, GetParam());
    EXPECT_EQ(Steps(), (Steps_t{"focus"}));
    EXPECT_TRUE(back->IsFocused());
}

INSTANTIATE_TEST_SUITE_P(, SecondaryClick,
                         ::testing::Values(Engine::PointerEventData::InputButton::Right,
                                           Engine::PointerEventData::InputButton::Middle));

TEST_F(FrameworkButton, ANonInteractableButtonStillFocusesItsWindowAndDoesNothingElse) {
    // Interactability is checked after the focus step, so a disabled button still brings its
    // window forward.
    button->SetInteractable(false);
    Click(button, Engine::PointerEventData::InputButton::Left);
    EXPECT_EQ(Steps(), (Steps_t{"focus"}));
}

TEST_F(FrameworkButton, OutsideAnyFocusableWindowItPressesWithoutFocusChange) {
    // The canvas is the parent here, so there is no window above the button to focus. The press
    // runs in full, and the front window keeps the focus.
    Button* loose = MakeButton(canvas->transform());
    Click(loose, Engine::PointerEventData::InputButton::Left);
    EXPECT_EQ(Steps(), (Steps_t{"events", "click", "notice play"}));
    EXPECT_TRUE(front->IsFocused());
}

TEST_F(FrameworkButton, AnEmptyTrackingIdSendsNoNotice) {
    button->trackingId.clear();
    // Press skips the pointer handling, so no focus step appears even though the back window is
    // not focused.
    button->Press();
    EXPECT_EQ(Steps(), (Steps_t{"events", "click"}));
}

TEST_F(FrameworkButton, AServiceThatTakesNoNoticesDropsItSilently) {
    EmptyUIService plain;
    CoreSeam::SetService<IUIService>(&plain);
    button->Press();
    // The service is withdrawn while the local object still exists. The second press then covers
    // having no service at all: events and click run again, and no notice is sent.
    CoreSeam::SetService<IUIService>(nullptr);
    button->Press();
    EXPECT_EQ(Steps(), (Steps_t{"events", "click", "events", "click"}));
}

TEST_F(FrameworkButton, ASubmitPressesAndShowsThePressedStateForOneFade) {
    Engine::ColorBlock colors = button->colors();
    colors.pressedColor = Engine::Color::blue();
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Engine::BaseEventData data(Engine::EventSystem::current());
    // A submit presses without focusing the back window, unlike a pointer click.
    button->OnSubmit(data);
    EXPECT_EQ(Steps(), (Steps_t{"events", "click", "notice play"}));
    // On its way to blue for one fade, then back to the normal colour.
    Step(4);
    const Engine::Color pressed = button->targetGraphic()->canvasRenderer()->GetColor();
    // Four frames are part of the fade. Moving towards blue lowers red while blue stays at 1, so
    // red under 0.7 shows that the pressed colour is being approached. The 30 frames that follow
    // are enough to return.
    EXPECT_LT(pressed.r, 0.7f);
    EXPECT_EQ(pressed.b, 1.0f);
    Step(30);
    EXPECT_EQ(button->targetGraphic()->canvasRenderer()->GetColor(), colors.normalColor);
}

TEST_F(FrameworkButton, ASubmitOnANonInteractableButtonDoesNothing) {
    button->SetInteractable(false);
    // Turning interactability off starts a colour change of its own. These frames let it finish,
    // so a difference found later could only come from the submit.
    Step(20);
    const Engine::Color before = button->targetGraphic()->canvasRenderer()->GetColor();
    Engine::BaseEventData data(Engine::EventSystem::current());
    button->OnSubmit(data);
    Step(3);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(button->targetGraphic()->canvasRenderer()->GetColor(), before);
}

TEST_F(FrameworkButton, TheWindowServiceRelaysTheTrackingIdAsButtonClicked) {
    UIService windows;
    // An empty node is set before Initialize, so the service starts from it and not from the
    // packaged configuration.
    windows.SetConfigurationOverride(std::make_shared<UIConfigNode>());
    ICoreService& asService = windows;
    asService.Initialize();
    Step();
    std::vector<std::string> relayed;
    windows.ButtonClicked.Add([&](const std::string& id) { relayed.push_back(id); });
    // This replaces the fixture's notice service, so the id goes to the window service, which
    // raises ButtonClicked during the press. It is withdrawn again before being deinitialized, so
    // no button can reach a stopped service.
    CoreSeam::SetService<IUIService>(&windows);
    button->Press();
    CoreSeam::SetService<IUIService>(nullptr);
    asService.Deinitialize();
    Step();
    EXPECT_EQ(relayed, (std::vector<std::string>{"play"}));
}

} // namespace
} // namespace Vantrel::UI::Testing
