// The HUD's touch areas: presses, drags and releases sent by the UI event system (fingers and the left
// mouse button alike) reach the touch controller in canvas-local points, a swipe-only area tracks the
// finger without steering, the drag events tell left from right, and an area switched off under a finger
// lets it go.
#include "engine/ui/UITestSupport.h"

#include "../../core/storage/StorageTestSupport.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "game/core/GameFeature.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlaybackSystem.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/HUDEventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::Vector2;
using Game::GameManager;
using Game::HUDEventHandler;
using Game::TouchController;

// What the areas' designer events call.
std::vector<std::string>& Calls() {
    // A function-local static is built at the first call, so the order of static initialisation
    // does not matter. The one list outlives the tests, hence the clearing in SetUp and TearDown.
    static std::vector<std::string> calls;
    return calls;
}
void Down() { Calls().push_back("down"); }
void Up() { Calls().push_back("up"); }
void Left() { Calls().push_back("left"); }
void Right() { Calls().push_back("right"); }
void Move() { Calls().push_back("move"); }

// The lambda runs with the program's static initialisers, so the names are registered before a
// test raises an event. The bool only gives the call somewhere to run. Group and method texts must
// match those Bind writes.
[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&Down>("Tests.TouchArea", "Down");
    registry.Register<&Up>("Tests.TouchArea", "Up");
    registry.Register<&Left>("Tests.TouchArea", "Left");
    registry.Register<&Right>("Tests.TouchArea", "Right");
    registry.Register<&Move>("Tests.TouchArea", "Move");
    return true;
}();

// Names the function by text instead of by pointer, so a misspelt method still compiles. The
// action is appended: a second call on the same event adds a second action.
void Bind(Vantrel::Events::Event<>& event, const char* method) {
    Vantrel::Events::EventAction<> action;
    action.actionType = Vantrel::Events::ActionType::Static;
    action.classType = "Tests.TouchArea";
    action.classMethod = method;
    event.actions.push_back(action);
}

// One area covers the whole screen. Tests send input at one end and read the results at the other:
// the controller's steering, its static list of touches, the points and counts its events
// delivered, and the order of names in Calls().
class TouchAreas : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        // With 400 by 200 pixels the centre is (200, 100), so a press at (60, 100) should arrive
        // at the controller as canvas-local (-140, 0).
        screenWidth = 400;
        screenHeight = 200;
        storage.SetUp();
        UITest::SetUp();
        GameManager::SetFeatureEnabled(Game::GameFeature::Turn, true);
        controller = Engine::GameObject::Create("TouchController")->AddComponent<TouchController>();
        Engine::GameObject* es = Engine::GameObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        // The module gets the address of a fixture member, which stays alive until TearDown is
        // done.
        es->AddComponent<Engine::StandaloneInputModule>()->SetInput(&source);
        Engine::Canvas* canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        // Fully transparent, but a raycast target: the image is there to be hit, not to be seen.
        Engine::Image* image = MakeImage("TouchArea", canvas->transform(), {400, 200}, Engine::Color{0, 0, 0, 0});
        image->SetRaycastTarget(true);
        area = image->gameObject()->AddComponent<HUDEventHandler>();
        Bind(area->onTouchDown, "Down");
        Bind(area->onTouchUp, "Up");
        Bind(area->onDragLeft, "Left");
        Bind(area->onDragRight, "Right");
        Bind(area->onDragMove, "Move");
        // Both events are static and the delegates capture this fixture, so they have to come off
        // again in TearDown; one left behind would call into a destroyed object.
        TouchController::OnTouchDown.Add(down);
        TouchController::OnTouchUp.Add(up);
        Calls().clear();
        Step();
    }
    void TearDown() override {
        TouchController::OnTouchDown.Remove(down);
        TouchController::OnTouchUp.Remove(up);
        // Done for every test, so a replay test that ends early cannot leave playback on for the
        // next one.
        Game::PlaybackSystem::SetPlayback(false);
        UITest::TearDown();
        // Static state is reset after the scene's own teardown, because switching an area off
        // still reports to the controller and could change what had just been reset.
        TouchController::ResetStaticState();
        GameManager::ResetStaticState();
        storage.TearDown();
        Calls().clear();
    }
    // Queues the event and steps the world once, so its effects can be checked on return. Events
    // from two calls fall in different steps.
    void Send(const InputEvent& event) {
        world->Extension<Engine::InputSystem>().Enqueue(event);
        Step();
    }

    // StorageFile is itself a test fixture. The empty TestBody makes it possible to create one as
    // a plain member, and the using lines make its SetUp and TearDown callable from here.
    struct Storage : StorageTesting::StorageFile {
        void TestBody() override {}
        using StorageFile::SetUp;
        using StorageFile::TearDown;
    } storage;
    Engine::EngineInputPointerSource source;
    TouchController* controller = nullptr;
    HUDEventHandler* area = nullptr;
    std::vector<Vector2> downs;
    int ups = 0;
    // Kept as members because Remove is handed the same object that Add received.
    Engine::Delegate<void(Vector2)> down{[this](Vector2 at) { downs.push_back(at); }};
    Engine::Delegate<void()> up{[this] { ++ups; }};
};

struct PressCase {
    const char* name;
    InputEventType downType, moveType, upType;
    // The finger's id in the touch rows, the button's number in the mouse rows, where 0 is the
    // left button.
    int pointer;
    float x;         // screen pixels from the left of a 400 wide screen
    float steering;  // the side the press steers
};

class PressAndRelease : public TouchAreas, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressAndRelease, ReachesTheControllerInCanvasPointsAndRunsTheEvents) {
    const PressCase& c = GetParam();
    Send({c.downType, c.pointer, {c.x, 100.0f}, Engine::KeyCode::None});
    EXPECT_EQ(controller->CurrentInput(), c.steering);
    // Fatal, because the next lines read downs[0].
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_FLOAT_EQ(downs[0].x, c.x - 200.0f) << "canvas-local: the origin is the screen's centre";
    EXPECT_FLOAT_EQ(downs[0].y, 0.0f);
    EXPECT_EQ(TouchController::TouchesCount(), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down"}));

    Send({c.upType, c.pointer, {c.x, 100.0f}, Engine::KeyCode::None});
    EXPECT_EQ(controller->CurrentInput(), 0.0f);
    EXPECT_EQ(TouchController::TouchesCount(), 0);
    EXPECT_EQ(ups, 1);
    // The whole list is compared, so a stray drag event between press and release fails as well.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down", "up"}));
}

// The row at x = 200 lands on canvas-local 0 and expects 1: the centre line belongs to the right
// half. Finger ids 0, 1 and 3 show that the id does not choose the side.
INSTANTIATE_TEST_SUITE_P(
    , PressAndRelease,
    ::testing::Values(
        PressCase{"FingerLeft", InputEventType::TouchDown, InputEventType::TouchMove, InputEventType::TouchUp, 0, 60.0f, -1.0f},
        PressCase{"FingerRight", InputEventType::TouchDown, InputEventType::TouchMove, InputEventType::TouchUp, 3, 330.0f, 1.0f},
        PressCase{"FingerOnTheCentreLine", InputEventType::TouchDown, InputEventType::TouchMove, InputEventType::TouchUp, 1, 200.0f, 1.0f},
        PressCase{"LeftMouseButtonLeft", InputEventType::MouseDown, InputEventType::MouseMove, InputEventType::MouseUp, 0, 40.0f, -1.0f},
        PressCase{"LeftMouseButtonRight", InputEventType::MouseDown, InputEventType::MouseMove, InputEventType::MouseUp, 0, 390.0f, 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TouchAreas, OtherMouseButtonsAreNoFinger) {
    // The same point steers left when a finger or the left button presses it, so only the button
    // number can keep this press out.
    Send(InputEvent::Mouse(InputEventType::MouseDown, 1, {60.0f, 100.0f}));
    Send(InputEvent::Mouse(InputEventType::MouseUp, 1, {60.0f, 100.0f}));
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(TouchController::TouchesCount(), 0);
    EXPECT_TRUE(Calls().empty());
}

struct DragCase {
    const char* name;
    // Measured against the press at x = 100: 60 is a drag to the left, 160 one to the right. Both
    // ends lie in the left half, which keeps the drag's direction apart from the side pressed.
    float toX;
    const char* beginEvent;
};

class Drag : public TouchAreas, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, TheFirstMoveTellsTheSideAndEveryMoveReachesTheController) {
    Send(InputEvent::Touch(InputEventType::TouchDown, 2, {100.0f, 100.0f}));
    Send(InputEvent::Touch(InputEventType::TouchMove, 2, {GetParam().toX, 100.0f}));
    // This move is purely vertical, from y 100 to 140, and expects only another "move": the side
    // is told once per drag.
    Send(InputEvent::Touch(InputEventType::TouchMove, 2, {GetParam().toX, 140.0f}));
    ASSERT_EQ(TouchController::TouchesCount(), 1);
    const Vector2 tracked = TouchController::Touches()[0].second.position;
    EXPECT_FLOAT_EQ(tracked.x, GetParam().toX - 200.0f);
    EXPECT_FLOAT_EQ(tracked.y, 40.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down", GetParam().beginEvent, "move", "move"}));
    EXPECT_EQ(controller->CurrentInput(), -1.0f) << "the side is the press's; a drag does not change it";
}

INSTANTIATE_TEST_SUITE_P(, Drag,
                         ::testing::Values(DragCase{"ToTheLeft", 60.0f, "left"}, DragCase{"ToTheRight", 160.0f, "right"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TouchAreas, ASwipeOnlyAreaTracksTheFingerButDoesNotSteer) {
    area->swipeOnly = true;
    Send(InputEvent::Touch(InputEventType::TouchDown, 0, {60.0f, 100.0f}));
    EXPECT_EQ(controller->CurrentInput(), 0.0f);
    EXPECT_TRUE(downs.empty()) << "a press without a drag is no steering touch";
    EXPECT_EQ(TouchController::TouchesCount(), 1) << "the finger is still counted";
    // Now a real drag, 40 pixels to the left. It runs the area's own events but still gives the
    // controller no steering touch.
    Send(InputEvent::Touch(InputEventType::TouchMove, 0, {20.0f, 100.0f}));
    EXPECT_EQ(controller->CurrentInput(), 0.0f);
    EXPECT_TRUE(downs.empty());
    Send(InputEvent::Touch(InputEventType::TouchUp, 0, {20.0f, 100.0f}));
    EXPECT_EQ(TouchController::TouchesCount(), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down", "left", "move", "up"}));
}

TEST_F(TouchAreas, DuringACinematicReplayAPressAsksForTheNextCamera) {
    int changes = 0;
    Game::PlaybackSystem::SetPlayback(true);
    // The callback is shared by the whole program and its replacement captures a local counter, so
    // the old one is put back straight after the press.
    const auto saved = Game::ReplayState::ChangeCamera.Get();
    Game::ReplayState::ChangeCamera = [&](bool random) {
        EXPECT_FALSE(random) << "the next camera in order";
        ++changes;
    };
    Send(InputEvent::Touch(InputEventType::TouchDown, 0, {60.0f, 100.0f}));
    Game::ReplayState::ChangeCamera = saved;
    EXPECT_EQ(changes, 1);
    // The replay uses the press up: it neither steers nor counts as a touch.
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(TouchController::TouchesCount(), 0);
}

TEST_F(TouchAreas, AnAreaSwitchedOffUnderAFingerLetsItGo) {
    Send(InputEvent::Touch(InputEventType::TouchDown, 0, {60.0f, 100.0f}));
    ASSERT_EQ(controller->CurrentInput(), -1.0f);
    area->gameObject()->SetActive(false);
    // No step runs in between, so the finger has to be let go within SetActive(false) itself.
    EXPECT_EQ(TouchController::TouchesCount(), 0);
    EXPECT_EQ(controller->CurrentInput(), 0.0f);
    EXPECT_EQ(ups, 1);
    Send(InputEvent::Touch(InputEventType::TouchUp, 0, {60.0f, 100.0f}));
    EXPECT_EQ(ups, 1) << "the release that follows changes nothing";
}

} // namespace
