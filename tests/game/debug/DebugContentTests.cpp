// The debug tools the race scene carries, read from the packaged scene file.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/Renderer.h"
#include "framework/ui/Label.h"
#include "game/debug/DebugLine.h"
#include "game/debug/FPSCounter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// The root object of that name in the packaged race scene, made in the test world.
Engine::GameObject* ReadRoot(const std::string& name) {
    // A missing scene file and a scene without an object of that name both come back as null, so
    // each test asserts the pointer before using it.
    const auto text = Engine::Resources::LoadText("scenes/Game");
    if (!text) return nullptr;
    const nlohmann::json scene = nlohmann::json::parse(*text);
    for (const auto& node : scene["objects"]) {
        if (node.value("name", "") != name) continue;
        std::string error;
        Engine::GameObject* object =
            Engine::SceneFile::ReadObject(node, nullptr, Engine::SceneManager::GetActiveScene(), error);
        // A read error fails the running test but does not stop it, and the object is still handed
        // back for the later checks.
        EXPECT_TRUE(error.empty()) << error;
        return object;
    }
    return nullptr;
}

TEST(RaceSceneDebugTools, TheFrameRateCounterMeasuresHalfSecondsWithItsHiddenCounterAndPanel) {
    Engine::Testing::TestWorld world;
    Engine::GameObject* object = ReadRoot("FPSCounter");
    ASSERT_NE(object, nullptr);
    auto* fps = object->GetComponent<Game::FPSCounter>();
    ASSERT_NE(fps, nullptr);
    // With half-second periods, ten seconds of race give about twenty samples.
    EXPECT_EQ(fps->frequency, 0.5f);
    ASSERT_TRUE(fps->counter && fps->stats);
    EXPECT_FALSE(fps->counter->activeSelf());
    EXPECT_FALSE(fps->stats->activeSelf());
    for (const auto* label : {&fps->fpsText, &fps->avgFpsText, &fps->minFpsText, &fps->maxFpsText, &fps->countText})
        EXPECT_TRUE(*label);
    // The text hangs below the object that is switched off, so hiding the counter hides its text
    // too. The count text stands in the same way below the panel.
    EXPECT_EQ(fps->fpsText->transform()->parent(), fps->counter->transform());
    EXPECT_EQ(fps->countText->transform()->parent(), fps->stats->transform());
}

TEST(RaceSceneDebugTools, TheDebugLinePoolHasItsBaseLineWithARendererBelowIt) {
    Engine::Testing::TestWorld world;
    Engine::GameObject* object = ReadRoot("DebugLine");
    ASSERT_NE(object, nullptr);
    auto* lines = object->GetComponent<Game::DebugLine>();
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(lines->baseLine);
    // The search covers the children of the base line as well, because its mesh may sit on an
    // object below it rather than on the line itself.
    EXPECT_NE(lines->baseLine->GetComponentInChildren<Engine::Renderer>(true), nullptr);
}

} // namespace
