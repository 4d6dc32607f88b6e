// Designer event lists that set persistent properties: a prefab slider and toggle wired to the data
// commands store what their parameter components name.
#include "framework/data/DataCommands.h"
#include "framework/data/DataService.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneFile.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/FakeEngineHost.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Toggle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Vantrel::Data {
namespace {

// Each test gets a stepped world and a real, initialized DataService. The wired actions name a
// static class and carry no service of their own, so SetUp also publishes the service through
// CoreSeam.
class DataCommandsTest : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        Engine::MainThreadQueue::SetMainThread();
        Utility::ThreadUtility::SetMainThreadId();
        // The default preference store is shared by the whole process, so it is emptied before the
        // service starts as well as in TearDown. Otherwise a volumeLabel stored earlier could
        // satisfy a test whose event never fired.
        Engine::PreferenceStore::Default().DeleteAll();
        world = std::make_unique<Engine::Testing::TestWorld>();
        world->Step();
        node = std::make_shared<Configuration::DataConfigNode>();
        service = std::make_unique<DataService>();
        // The lambdas read node and host through the fixture when they are called, so both members
        // must be set before Initialize and stay alive until Deinitialize has returned.
        service->SetCoreAccess({[this] { return node; }, {}, [this]() -> IEngineHostService* { return &host; }});
        ICoreService& contract = *service;
        contract.Initialize();
        ASSERT_TRUE(service->IsInitialized());
        CoreSeam::SetService<IDataService>(service.get());
    }
    void TearDown() override {
        // CoreSeam was given a bare pointer, so it is cleared before service.reset() destroys the
        // object. The store is wiped only after Deinitialize, which also removes anything the
        // service writes while shutting down.
        CoreSeam::SetService<IDataService>(nullptr);
        ICoreService& contract = *service;
        contract.Deinitialize();
        service.reset();
        world.reset();
        Engine::PreferenceStore::Default().DeleteAll();
        Engine::PreferenceStore::Default().Save();
        KernelTestFolder::TearDown();
    }
    // A failed read is recorded with its error text, but the function still returns null, so each
    // caller asserts on the pointer before using it. The step after reading lets the world process
    // the new object before the test touches its components.
    Engine::GameObject* Read(const char* json) {
        std::string error;
        Engine::GameObject* object =
            Engine::SceneFile::ReadObject(nlohmann::json::parse(json), nullptr, world->activeScene(), error);
        EXPECT_NE(object, nullptr) << error;
        world->Step();
        return object;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    std::shared_ptr<Configuration::DataConfigNode> node;
    Vantrel::Testing::FakeEngineHost host;
    std::unique_ptr<DataService> service;
};

TEST_F(DataCommandsTest, APrefabSliderWiredToSetStringPropertyStoresTheParameterValue) {
    Engine::GameObject* object = Read(R"({
      "name": "Volume",
      "components": [
        {"type": "Engine.RectTransform", "fields": {}},
        {"id": 7, "type": "Vantrel.Data.SetStringPropertyParam", "fields": {"propertyKey": "volumeLabel",
                                                                          "propertyValue": "loud"}},
        {"type": "Vantrel.UI.Slider", "fields": {"m_OnValueChanged": {"actions": [
          {"actionType": "Static", "classType": "Vantrel.Data.DataCommands", "classMethod": "SetStringProperty",
           "parameterType": "Component", "parameters": {"parametersComponent": {"ref": 7}}}]}}}
      ]
    })");
    ASSERT_NE(object, nullptr);
    auto* slider = object->GetComponent<UI::Slider>();
    ASSERT_NE(slider, nullptr);
    // The number 0.75 never reaches the property. The action's parameter is the component with id
    // 7, so the change event stores that component's "loud" under "volumeLabel".
    slider->SetValue(0.75f);
    EXPECT_EQ(service->GetProperty<std::string>("volumeLabel")->Value(), "loud");

    DataResult saved;
    // The result stays empty until the callback runs, so the assertion below checks both that the
    // save finished before this call returned and that it succeeded.
    service->SaveAllImmediately([&](const DataResult& result) { saved = result; });
    ASSERT_TRUE(saved && saved->IsSuccess());
    EXPECT_TRUE(service->GetProperties(service->DefaultContainerKey()).contains("volumeLabel"));
}

TEST_F(DataCommandsTest, APrefabToggleWiredToSetBoolPropertySetsTheFlag) {
    Engine::GameObject* object = Read(R"({
      "name": "Music",
      "components": [
        {"type": "Engine.RectTransform", "fields": {}},
        {"id": 3, "type": "Vantrel.Data.SetBoolPropertyParam", "fields": {"propertyKey": "musicOn",
                                                                        "propertyValue": true}},
        {"type": "Vantrel.UI.Toggle", "fields": {"onValueChanged": {"actions": [
          {"actionType": "Static", "classType": "Vantrel.Data.DataCommands", "classMethod": "SetBoolProperty",
           "parameterType": "Component", "parameters": {"parametersComponent": {"ref": 3}}}]}}}
      ]
    })");
    ASSERT_NE(object, nullptr);
    auto* toggle = object->GetComponent<UI::Toggle>();
    ASSERT_NE(toggle, nullptr);
    // Inverting the current state guarantees a change whichever way the toggle starts. The stored
    // flag is the parameter component's true, not the new toggle state, so the expectation holds
    // even if this switches the toggle off.
    toggle->SetIsOn(!toggle->isOn());
    EXPECT_TRUE(service->GetProperty<bool>("musicOn")->Value());
}

} // namespace
} // namespace Vantrel::Data
