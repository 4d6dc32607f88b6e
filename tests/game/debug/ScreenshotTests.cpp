// The screenshot tool rendered headless and read back from its file, its debug keys, and the debug
// line pool.
#include "DebugTestSupport.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Directories.h"
#include "engine/io/Files.h"
#include "engine/io/ScopedDataRoot.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "game/debug/DebugLine.h"
#include "game/debug/ScreenshotController.h"
#include "game/debug/ScreenshotHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::ScreenshotController;

// The picture of a red cube before a dark blue background, and a controller that renders it.
class Screenshot : public Engine::Testing::RenderTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up only leaves that function, so it is asked for here;
        // going on would build objects without a working renderer.
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Engine::Color{0.0f, 0.0f, 0.4f, 1.0f});
        camera->SetEnabled(false); // rendered only by the screenshot
        MakePrimitive(Engine::PrimitiveType::Cube, {0, 0, 0}, Engine::Color::red());
        controller = Engine::GameObject::Create("Screenshot")->AddComponent<ScreenshotController>();
        controller->screenshotCamera = camera;
        // `root` is a member and so is already in place when the set-up runs. The path therefore
        // lies in the test's own data folder.
        path = std::filesystem::path(Engine::Directories::PersistentDataPath()) / "screenshot.png";
    }
    // Steps frames until no screenshot runs (at most `frames`).
    void Finish(int frames = 30) {
        // The limit on frames makes a screenshot that never ends fail the checks after it instead
        // of hanging the run.
        for (int i = 0; i < frames && controller->IsTakingScreenshot(); ++i) world->Step();
    }
    // The saved file decoded.
    std::unique_ptr<Engine::Texture2D> Saved() {
        // Gives null both for a missing file and for bytes that do not decode, so a non-null
        // result proves a readable picture. The 1 x 1 size is a placeholder that loading replaces.
        const auto bytes = Engine::Files::ReadBytes(path);
        if (!bytes) return nullptr;
        auto image = std::make_unique<Engine::Texture2D>(1, 1);
        if (!image->LoadImage(*bytes)) return nullptr;
        return image;
    }

    EngineTests::ScopedDataRoot root{"racer-screenshot"};
    Engine::Camera* camera = nullptr;
    ScreenshotController* controller = nullptr;
    // The file the controller is expected to write, worked out here independently of the path it
    // passes to its callback.
    std::filesystem::path path;
};

// The cube covers the middle of the picture, and the pixel near the corner shows bare background,
// whose blue of 0.4 becomes 102 out of 255. The colours are compared with a tolerance because they
// went through rendering and encoding.
TEST_F(Screenshot, SavesTheCameraPictureAtTheScreenSizeAndCallsBackOnce) {
    std::vector<std::string> calls;
    controller->TakeScreenshot([&calls](const std::string& file) { calls.push_back(file); });
    Finish();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], path.string());
    const auto image = Saved();
    ASSERT_NE(image, nullptr) << "a PNG file";
    EXPECT_EQ(image->width(), Engine::Screen::width());
    EXPECT_EQ(image->height(), Engine::Screen::height());
    const Engine::Color32 centre = Engine::Color32::FromColor(image->GetPixel(Width / 2, Height / 2));
    const Engine::Color32 corner = Engine::Color32::FromColor(image->GetPixel(1, 1));
    EXPECT_TRUE(Engine::Testing::Near(centre, Engine::Color32{255, 0, 0, 255})) << "the cube";
    EXPECT_TRUE(Engine::Testing::Near(corner, Engine::Color32{0, 0, 102, 255})) << "the background";
    EXPECT_EQ(camera->targetTexture(), nullptr) << "the camera draws to the screen again";
    // Further frames would bring out a callback that is repeated after the screenshot has ended.
    world->Step(5);
    EXPECT_EQ(calls.size(), 1u);
}

// The old file is longer than the new picture and is not a picture itself. A size below 200000
// shows that it was not merely written over from its start, and decoding shows that its bytes are
// gone.
TEST_F(Screenshot, AnEarlierFileIsReplaced) {
    {
        // The data folder need not exist before the first screenshot, and an output stream does
        // not create folders.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream old(path, std::ios::binary);
        old << std::string(200000, 'x');
    }
    bool done = false;
    controller->TakeScreenshot([&done](const std::string&) { done = true; });
    Finish();
    ASSERT_TRUE(done);
    EXPECT_LT(std::filesystem::file_size(path), 200000u);
    EXPECT_NE(Saved(), nullptr);
}

TEST_F(Screenshot, ASecondCallWhileOneRunsRestartsWithOnlyTheNewCallback) {
    int first = 0, second = 0;
    controller->TakeScreenshot([&first](const std::string&) { ++first; });
    // Two frames leave the first screenshot begun but unfinished. The assertion guards this,
    // because a finished one would have been right to call its callback.
    world->Step(2);
    ASSERT_TRUE(controller->IsTakingScreenshot());
    controller->TakeScreenshot([&second](const std::string&) { ++second; });
    Finish();
    // Gives the dropped first screenshot time to call back, if any of it were still running.
    world->Step(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NE(Saved(), nullptr);
}

// The folder at the file's path holds another folder, so it cannot be removed like an empty one
// and the name stays blocked. The failure has to end the screenshot, or the controller would
// report one running for good.
TEST_F(Screenshot, AnUnwritablePathEndsWithAnErrorLineAndNoCallback) {
    // A folder stands where the file would go.
    std::filesystem::create_directories(path / "taken");
    Engine::Testing::LogCapture log;
    int calls = 0;
    controller->TakeScreenshot([&calls](const std::string&) { ++calls; });
    Finish();
    world->Step(3);
    EXPECT_FALSE(controller->IsTakingScreenshot());
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the reason after it open.
    EXPECT_EQ(log.Errors()[0].rfind("Screenshot not taken: ", 0), 0u) << log.Errors()[0];
}

// Appends a byte to the file every frame once it is there, so its length never settles.
class GrowingFile final : public Engine::Component {
public:
    // Set from outside right after the component is added, before the first frame updates it.
    std::filesystem::path path;

protected:
    void Update() override {
        // Without this check the append below would create the file itself, and the controller
        // could take it for its own.
        if (!std::filesystem::is_regular_file(path)) return;
        // The stream is a temporary that closes at the end of the statement, so the byte is in the
        // file within the same frame.
        std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
    }
};

// At 60 frames a second, 100 frames are 1.67 seconds and 140 are 2.33, so the two checks stand on
// either side of the two-second limit. Giving up logs one error and makes no callback.
TEST_F(Screenshot, AFileWhoseLengthNeverSettlesIsGivenUpAfterTwoSecondsOfRealTime) {
    Engine::GameObject::Create("Writer")->AddComponent<GrowingFile>()->path = path;
    Engine::Testing::LogCapture log;
    int calls = 0;
    controller->TakeScreenshot([&calls](const std::string&) { ++calls; });
    world->Step(100);
    EXPECT_TRUE(controller->IsTakingScreenshot()) << "still waiting after 1.67 s";
    world->Step(40);
    EXPECT_FALSE(controller->IsTakingScreenshot());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The debug keys, pressed through the input system.
class DebugKeys : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        auto* object = Engine::GameObject::Create("Screenshot");
        // The object stays inactive until the helper has both cameras, so that its components wake
        // with their references set. The step afterwards lets them start before any key is
        // pressed.
        object->SetActive(false);
        controller = object->AddComponent<ScreenshotController>();
        gameCam = Engine::GameObject::Create("GameCamera")->AddComponent<Engine::Camera>();
        guiCam = Engine::GameObject::Create("GuiCamera")->AddComponent<Engine::Camera>();
        helper = object->AddComponent<Game::ScreenshotHelper>();
        helper->gameCam = gameCam;
        helper->guiCam = guiCam;
        object->SetActive(true);
        world->Step();
    }
    void TearDown() override {
        world.reset();
        // The configuration is static. Left in place, the one that switches the keys off would
        // reach the tests after it.
        Vantrel::CoreSeam::SetConfig(nullptr);
    }
    // Press and release come in separate frames, so the key is up again when this returns and a
    // second call counts as a new press.
    void Press(Engine::KeyCode key) {
        auto& input = Engine::Input::system();
        input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyDown, key));
        world->Step();
        input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyUp, key));
        world->Step();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    ScreenshotController* controller = nullptr;
    Game::ScreenshotHelper* helper = nullptr;
    Engine::Camera* gameCam = nullptr;
    Engine::Camera* guiCam = nullptr;
};

// The fixture never sets the controller's camera, so finding the game camera there proves that the
// helper passed it on.
TEST_F(DebugKeys, TheHelperHandsTheGameCameraToTheController) {
    EXPECT_EQ(controller->screenshotCamera.get(), gameCam);
    EXPECT_EQ(ScreenshotController::Instance(), controller);
}

// The time scale before the key is pressed and the one expected after it.
struct PauseCase {
    float before;
    float after;
};

class PauseKey : public DebugKeys, public ::testing::WithParamInterface<PauseCase> {};

// The earlier scale is not remembered: 0.2 goes to 0, and the next press gives 1, not 0.2.
TEST_P(PauseKey, PausesAnyRunningTimeAndResumesAtOne) {
    Engine::Time::SetTimeScale(GetParam().before);
    Press(Engine::KeyCode::P);
    EXPECT_EQ(Engine::Time::timeScale(), GetParam().after);
}

// Slow and fast time both stop, so the key tests for zero rather than for normal speed.
INSTANTIATE_TEST_SUITE_P(, PauseKey,
                         ::testing::Values(PauseCase{1.0f, 0.0f}, PauseCase{0.0f, 1.0f}, PauseCase{0.2f, 0.0f},
                                           PauseCase{2.0f, 0.0f}));

TEST_F(DebugKeys, OSwitchesTheInterfaceCameraOffAndOn) {
    Press(Engine::KeyCode::O);
    EXPECT_FALSE(guiCam->enabled());
    EXPECT_TRUE(gameCam->enabled());
    Press(Engine::KeyCode::O);
    EXPECT_TRUE(guiCam->enabled());
}

TEST_F(DebugKeys, WithoutAnInterfaceCameraInTheSceneOSwitchesTheWindowServiceCamera) {
    Game::DebugTesting::StubUIService ui;
    auto* serviceCamera = Engine::GameObject::Create("UICamera")->AddComponent<Engine::Camera>();
    ui.camera = serviceCamera;
    Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(&ui);
    // The reference is cleared after the helper has started. The key must therefore look for the
    // camera when it is pressed and fall back to the service's camera then.
    helper->guiCam = nullptr;
    Press(Engine::KeyCode::O);
    Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(nullptr);
    EXPECT_FALSE(serviceCamera->enabled());
}

TEST_F(DebugKeys, ITakesAScreenshot) {
    // This fixture has no data folder of its own; without one here the picture would land in the
    // regular folder. It is declared before the key press so that it covers the whole screenshot.
    EngineTests::ScopedDataRoot root("racer-screenshot-key");
    auto& input = Engine::Input::system();
    // Only the press is sent, because `Press` would run a second frame before the check that a
    // screenshot has begun.
    input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyDown, Engine::KeyCode::I));
    world->Step();
    EXPECT_TRUE(controller->IsTakingScreenshot());
    for (int i = 0; i < 30 && controller->IsTakingScreenshot(); ++i) world->Step();
    EXPECT_TRUE(Engine::Files::Exists(std::filesystem::path(Engine::Directories::PersistentDataPath()) / "screenshot.png"));
}

// The fixture's helper started before this configuration was set. A second helper is made under it
// and the first is switched off, since its keys would otherwise still answer and spoil the result.
TEST_F(DebugKeys, TheKeysAreOffWhenTheTesterOverlayIsSwitchedOff) {
    auto tree = Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"TesterGUIConfigNode": {"generalConfiguration": {"disableTesterGUI": true}}})");
    Vantrel::CoreSeam::SetConfig(std::make_shared<Vantrel::Config::Config>(*tree));
    auto* object = Engine::GameObject::Create("Helper");
    auto* off = object->AddComponent<Game::ScreenshotHelper>();
    off->guiCam = guiCam;
    helper->SetEnabled(false);
    world->Step();
    EXPECT_FALSE(off->KeysEnabled());
    Press(Engine::KeyCode::P);
    Press(Engine::KeyCode::O);
    Press(Engine::KeyCode::I);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(guiCam->enabled());
    EXPECT_FALSE(controller->IsTakingScreenshot());
}

// The pool of debug lines.
TEST(DebugLines, ThePoolHasTheDefaultLineInBlueHiddenAtEveryPhysicsStep) {
    // The pool is static, so a copy is kept and put back at the end. The entries made here refer
    // to objects that go away with this world.
    const auto saved = Game::DebugLine::Lines();
    Engine::Testing::TestWorld world;
    auto* lineObject = Engine::GameObject::Create("BaseLine");
    auto* mesh = Engine::GameObject::Create("Mesh");
    mesh->transform()->SetParent(lineObject->transform());
    auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Engine::Material::Create("Engine/Unlit"));
    auto* holder = Engine::GameObject::Create("DebugLine");
    // The base line has to be set before the component wakes. No frame is run before the checks,
    // so the pool is filled on activation itself.
    holder->SetActive(false);
    auto* debug = holder->AddComponent<Game::DebugLine>();
    debug->baseLine = lineObject;
    holder->SetActive(true);
    EXPECT_EQ(Game::DebugLine::Instance(), debug);
    auto& lines = Game::DebugLine::Lines();
    auto found = std::find_if(lines.begin(), lines.end(), [](const auto& e) { return e.first == Game::DebugLine::DefColor; });
    ASSERT_NE(found, lines.end());
    // The material sits on a child of the line object, so the colour has to reach renderers below
    // it.
    EXPECT_EQ(renderer->sharedMaterial()->color(), Engine::Color::blue());
    Game::DebugLine::Line& line = found->second;
    // The line is stretched along z by the distance between its ends, here 4. The 0.05 leaves x
    // and y at 1.
    line.Set({0, 0, 0}, {0, 0, 4}, 0.05f, nullptr);
    EXPECT_TRUE(lineObject->activeSelf());
    EXPECT_EQ(line._targetScale, (Engine::Vector3{1.0f, 1.0f, 4.0f}));
    EXPECT_EQ(lineObject->transform()->localScale(), (Engine::Vector3{1.0f, 1.0f, 4.0f}));
    // Red has no entry in the pool. Drawing in it must neither fail nor add one.
    Game::DebugLine::Draw({0, 0, 0}, {1, 1, 1}, Engine::Color::red(), nullptr);
    EXPECT_EQ(lines.size(), 1u) << "drawing makes no line";
    // This frame brings a physics step, which hides the line until it is set again.
    world.Step(1, 0.02);
    EXPECT_FALSE(lineObject->activeSelf());
    Game::DebugLine::Lines() = saved;
}

} // namespace
