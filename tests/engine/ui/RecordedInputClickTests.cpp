// A recorded touch stream replayed through the engine's input reaches the UI as the same clicks.
#include "engine/ui/UITestSupport.h"

#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class RecordedInput : public Testing::UITest {};

// The 60 x 30 button in the middle of the 200 x 100 screen covers x 70 to 130 and y 35 to 65. The
// taps at (110, 55) and (95, 45) fall inside it, the one at (10, 10) doesn't.
TEST_F(RecordedInput, ReplayedTapsClickTheButtonUnderThemOnly) {
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    EngineInputPointerSource source;
    // The module is handed a pointer to this local, so it has to stay alive through every Step
    // below.
    es->AddComponent<StandaloneInputModule>()->SetInput(&source);
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    Image* image = MakeImage("Button", canvas->transform(), {60, 30}, Color::white());
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick += [&] { ++clicks; };
    Step();

    std::string error;
    // Two taps on the button (centre of the screen) and one beside it.
    auto recording = InputRecording::FromJson(
        R"({"frames": [
              {"frame": 1, "events": [{"type": "TouchDown", "pointer": 0, "x": 110, "y": 55}]},
              {"frame": 3, "events": [{"type": "TouchUp", "pointer": 0, "x": 110, "y": 55}]},
              {"frame": 6, "events": [{"type": "TouchDown", "pointer": 1, "x": 95, "y": 45}]},
              {"frame": 8, "events": [{"type": "TouchUp", "pointer": 1, "x": 95, "y": 45}]},
              {"frame": 11, "events": [{"type": "TouchDown", "pointer": 2, "x": 10, "y": 10}]},
              {"frame": 13, "events": [{"type": "TouchUp", "pointer": 2, "x": 10, "y": 10}]}]})",
        error);
    // Stops the test when the JSON doesn't parse, because the recording is dereferenced next.
    ASSERT_TRUE(recording) << error;
    world->Extension<InputSystem>().StartPlayback(std::move(*recording));
    // The last event is at frame 13, so 20 frames play the whole recording with some to spare.
    Step(20);
    EXPECT_EQ(clicks, 2);
}

} // namespace
