/*
 * Runs the core over a small packaged config document, hands it JSON patches through the plugins
 * service's CORE_CONFIG_DIFF parameter and reads the running config back. SetUp narrows the set of
 * services first, then each test calls Start, and only after that can Plugins and Value reach into
 * the running Core.
 */
#include "framework/kernel/initialization/PluginsRemoteConfigHandler.h"

#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/LogCapture.h"

#include "engine/core/World.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/testplugins/TestPluginsService.h"

#include <gtest/gtest.h>

#include <string>

namespace Vantrel::Initialization {
namespace {

// Core with the engine host and the mock plugins service, over a packaged document of the test's own.
class PluginsRemoteConfigHandlerTests : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        Utility::ThreadUtility::SetMainThreadId();
        Testing::LogCapture quiet;
        Core::ShutDown(true);
        // The filter has to be in place before Start calls Core::Initialize. It admits the
        // engine's types by prefix, and the plugins interface and its mock by exact name.
        Core::CoreInitializer().SetServiceTypeFilter([](const ::Engine::TypeInfo& type) {
            const std::string& name = type.FullName();
            return name.starts_with("Vantrel.Engine.") || name == "Vantrel.Plugins.IPluginsService" ||
                   name == "Vantrel.TestPlugins.TestPluginsService";
        });
    }
    void TearDown() override {
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter({});
        Config::ConfigTools::ResetConfigCache();
        KernelTestFolder::TearDown();
    }

    void Start(const std::string& document) {
        Package("Core/config.json", document);
        // The cache is dropped after packaging so that Initialize does not carry on with a
        // document cached earlier.
        Config::ConfigTools::ResetConfigCache();
        Core::Initialize();
        ASSERT_TRUE(Core::IsInitialized());
    }

    // Another service type would throw std::bad_cast here. Fetch the reference again after a
    // restart, because Core then holds a new service.
    TestPlugins::TestPluginsService& Plugins() {
        return dynamic_cast<TestPlugins::TestPluginsService&>(*Core::Plugins());
    }
    // A path without a property gives "<missing>", so a comparison fails with readable text
    // instead of going through a null pointer.
    std::string Value(const char* path) {
        const auto leaf = Core::Config()->GetProperty(path);
        return leaf ? leaf->Value() : "<missing>";
    }

    Engine::World world;
};

TEST_F(PluginsRemoteConfigHandlerTests, EachDownloadedPatchIsAppliedToTheRunningDocument) {
    Start(R"({"game":{"speed":1}})");
    ASSERT_NE(dynamic_cast<PluginsRemoteConfigHandler*>(Core::RemoteConfigHandler()), nullptr);
    Plugins().GetParameters().SetParameter("CORE_CONFIG_DIFF", R"({"game":{"speed":2}})");
    EXPECT_EQ(Value("game/speed"), "2");
    Plugins().GetParameters().SetParameter("CORE_CONFIG_DIFF", R"({"game":{"speed":3}})");
    EXPECT_EQ(Value("game/speed"), "3");
}

TEST_F(PluginsRemoteConfigHandlerTests, APatchAlreadyDownloadedIsAppliedWhenTheFrameworkHasStarted) {
    Start(R"({"game":{"speed":1}})");
    Plugins().GetParameters().SetParameter("CORE_CONFIG_DIFF", R"({"game":{"speed":2}})");
    // Shutting down and clearing the cache makes the second Initialize build the document anew.
    // The package still says 1, so a value of 2 shows that the patch outlived the first run.
    Core::ShutDown(true);
    Config::ConfigTools::ResetConfigCache();
    Core::Initialize();
    // The stored patch came back with the document; the new plugins service has no parameter yet.
    EXPECT_EQ(Value("game/speed"), "2");
}

TEST_F(PluginsRemoteConfigHandlerTests, AnEmptyKeySwitchesTheHandlerOff) {
    Start(R"({"game":{"speed":1}, "PluginsRemoteHandlerConfig": {"coreDiffKey": ""}})");
    Plugins().GetParameters().SetParameter("CORE_CONFIG_DIFF", R"({"game":{"speed":2}})");
    EXPECT_EQ(Value("game/speed"), "1");
}

} // namespace
} // namespace Vantrel::Initialization
