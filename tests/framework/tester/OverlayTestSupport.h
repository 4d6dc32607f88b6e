#pragma once
// A tester overlay running without the framework: the overlay service, its launcher and the FPS
// counter service started on a test world of 1280 x 720 with a data root of their own, the overlay's
// configuration node given as JSON, frames stepped by hand (the world's frame, then the engine host's
// update), and mouse input injected.
#include "engine/core/Debug.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/ScopedDataRoot.h"
#include "engine/render/Screen.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/fpscounter/FpsCounterService.h"
#include "framework/tester/launcher/TesterGUILauncherService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vantrel::Testing {

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        linkedWas = CoreSeam::IsLinkedToCore();
        CoreSeam::SetLinkedToCore(false);
        consoleWas = Engine::Debug::IsConsoleEnabled();
        Engine::Debug::SetConsoleEnabled(false);
        Utility::ThreadUtility::SetMainThreadId();
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(1280, 720);
        world = std::make_unique<Engine::Testing::TestWorld>();
        UseConfig("{}");
    }
    void TearDown() override {
        Stop();
        world.reset();
        CoreSeam::SetConfig(nullptr);
        Engine::PreferenceStore::Default().DeleteAll();
        Engine::PreferenceStore::Default().Save();
        Engine::Screen::ResetToDefaults();
        Engine::Debug::SetConsoleEnabled(consoleWas);
        CoreSeam::SetLinkedToCore(linkedWas);
    }

    // The overlay's configuration node (absent keys keep their defaults).
    static void UseConfig(const std::string& node) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(R"({"TesterGUIConfigNode": )" + node + "}");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }

    // A start of the program's tester parts, as the framework's start would make them.
    void Start() {
        service = std::make_unique<TesterGUI::TesterGUIService>();
        CoreSeam::SetService<TesterGUI::ITesterGUIService>(service.get());
        fps = std::make_unique<TesterGUI::FpsCounter::FpsCounterService>();
        CoreSeam::SetService<TesterGUI::FpsCounter::FpsCounterService>(fps.get());
        launcher = std::make_unique<TesterGUI::Launcher::TesterGUILauncherService>();
        static_cast<ICoreServiceBase&>(*service).Initialize();
        static_cast<ICoreServiceBase&>(*fps).Initialize();
        static_cast<ICoreServiceBase&>(*launcher).Initialize();
        // The framework has started.
        service->OnCoreInitialized();
        launcher->OnCoreInitialized();
    }
    // The end of the run: services stop, the overlay's object goes with the scene.
    void Stop() {
        if (launcher && launcher->IsInitialized()) static_cast<ICoreServiceBase&>(*launcher).Deinitialize();
        if (fps && fps->IsInitialized()) static_cast<ICoreServiceBase&>(*fps).Deinitialize();
        if (service && service->IsInitialized()) static_cast<ICoreServiceBase&>(*service).Deinitialize();
        if (auto* handler = TesterGUI::TesterGUIDocumentHandler::Existing())
            Engine::Object::DestroyImmediate(handler->gameObject());
        launcher.reset();
        fps.reset();
        CoreSeam::SetService<TesterGUI::FpsCounter::FpsCounterService>(nullptr);
        CoreSeam::SetService<TesterGUI::ITesterGUIService>(nullptr);
        service.reset();
        if (world) world->Step();
    }
    void Restart() {
        Stop();
        Start();
        Frame();
    }

    // One frame: the world's (input, components, documents), then the engine host's update.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world->Step();
            CoreSeam::Update().Invoke();
        }
    }
    void Mouse(Engine::InputEventType type, float x, float y) {
        world->Extension<Engine::InputSystem>().Enqueue(Engine::InputEvent::Mouse(type, 0, {x, y}));
        Frame();
    }
    void Key(Engine::KeyCode key) {
        world->Extension<Engine::InputSystem>().Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyDown, key));
        Frame();
        world->Extension<Engine::InputSystem>().Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyUp, key));
        Frame();
    }

    TesterGUI::TesterGUIDocumentHandler* handler() const { return TesterGUI::TesterGUIDocumentHandler::Existing(); }
    Engine::UIElements::VisualElement* root() const {
        return handler() && handler()->Doc() ? handler()->Doc()->rootVisualElement() : nullptr;
    }
    static int StoredVisibility() {
        return Engine::PreferenceStore::Default().GetInt(TesterGUI::Configuration::TesterGUIConfigNode::VisibilityPrefsKey,
                                                         -1);
    }

    EngineTests::ScopedDataRoot dataRoot{"tester-overlay"};
    bool consoleWas = true;
    bool linkedWas = true;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    std::unique_ptr<TesterGUI::TesterGUIService> service;
    std::unique_ptr<TesterGUI::FpsCounter::FpsCounterService> fps;
    std::unique_ptr<TesterGUI::Launcher::TesterGUILauncherService> launcher;
};

} // namespace Vantrel::Testing
