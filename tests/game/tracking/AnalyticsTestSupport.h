#pragma once
// A test world with a temporary data root and the product-analytics wrapper reset, whose SDK keeps
// every record (its receiver is no HTTPS address, so nothing leaves the process).
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/io/TestFolder.h"
#include "game/tracking/KTAnalytics.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace TrackingTests {

using Tamsol::KTA::AbTest;
using Tamsol::KTA::KTAnalytics;

class AnalyticsWorld : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        KTAnalytics::ResetState();
        Sdk::StandInSettings::Load(R"({"productAnalytics": {"receiverUrl": "http://127.0.0.1:9/kept"}})");
        world = std::make_unique<Engine::Testing::TestWorld>();
    }
    void TearDown() override {
        world.reset();
        KTAnalytics::ResetState();
        Sdk::StandInSettings::Reset();
        TestFolder::TearDown();
    }

    // The wrapper component with these tests, woken (and so started) once its fields are set.
    KTAnalytics* AddWrapper(std::vector<AbTest> tests = {{"first_race", 2}}, bool enableLog = true) {
        Engine::GameObject* object = Engine::GameObject::Create("Analytics");
        object->SetActive(false);
        auto* wrapper = object->AddComponent<KTAnalytics>();
        wrapper->debugAppId = "test-app";
        wrapper->abTests = std::move(tests);
        wrapper->enableLog = enableLog;
        object->SetActive(true);
        return wrapper;
    }

    // The records the SDK holds, oldest first.
    static std::vector<nlohmann::ordered_json> Records() { return KTAnalytics::Sdk()->Pending(); }
    // Track records by event name, other records by kind.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& record : Records())
            names.push_back(record["#type"] == "track" ? record["#event_name"].get<std::string>()
                                                       : record["#type"].get<std::string>());
        return names;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
};

} // namespace TrackingTests
