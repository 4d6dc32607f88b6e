#pragma once
// The mock plugins over a configuration document of the test's own, with a real engine host on a
// world stepped frame by frame, so delayed answers come after real (unscaled) frame time.
#include "framework/kernel/LogCapture.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/Time.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/EngineHostService.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/testplugins/TestPluginsService.h"
#include "framework/testplugins/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::TestPlugins::Testing {

class TestPluginsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 100.0;

    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Utilities::Utils::SetRandomSeed(11);
        ICoreServiceBase& contract = host;
        contract.Initialize();
        CoreSeam::SetEngineHost(&host);
    }
    void TearDown() override {
        Stop();
        plugins.reset();
        CoreSeam::SetEngineHost(nullptr);
        ICoreServiceBase& contract = host;
        if (contract.IsInitialized()) contract.Deinitialize();
        world.Step();
        CoreSeam::SetConfig(nullptr);
        ::Engine::Time::SetTimeScale(1.0f);
    }

    // Makes and initializes the service over a document holding `json`.
    TestPluginsService& Start(std::string_view json = "{}") {
        UseConfig(json);
        plugins = std::make_unique<TestPluginsService>();
        ICoreServiceBase& contract = *plugins;
        contract.Initialize();
        return *plugins;
    }
    void Stop() {
        if (!plugins) return;
        ICoreServiceBase& contract = *plugins;
        if (contract.IsInitialized()) contract.Deinitialize();
    }
    static void UseConfig(std::string_view json) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }

    // Real seconds stepped until `done` holds; a negative value when it never does within `limit`.
    template <class F> double SecondsUntil(F done, double limit = 3.0) {
        double elapsed = 0.0;
        while (elapsed < limit) {
            world.Step(1, kFrame);
            elapsed += kFrame;
            if (done()) return elapsed;
        }
        return -1.0;
    }
    void StepSeconds(double seconds) { world.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    static bool Has(const std::vector<std::string>& lines, std::string_view text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    static int CountStarting(const std::vector<std::string>& lines, std::string_view prefix) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.starts_with(prefix); }));
    }

    ::Engine::Testing::TestWorld world;
    EngineHostService host;
    std::unique_ptr<TestPluginsService> plugins;
};

} // namespace Vantrel::TestPlugins::Testing
