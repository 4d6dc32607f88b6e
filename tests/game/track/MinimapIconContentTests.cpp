// The packaged cars' minimap markers: the player car of the first scene, the ghost car and the AI car
// templates each carry one on the "Minimap" layer, which only the minimap camera draws, and read back
// from the file its renderer takes no light-probe lighting.
#include "game/track/MinimapIcon.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/Layers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;

nlohmann::json ReadContent(const std::string& relative) {
    std::ifstream in(fs::path(Engine::Resources::ContentRoot()) / relative);
    return nlohmann::json::parse(in, nullptr, false);
}

// The first node named `name` in a tree, depth first; null when there is none.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    const nlohmann::json* children = nullptr;
    if (node.is_object() && node.contains("children")) children = &node["children"];
    if (node.is_object() && node.contains("objects")) children = &node["objects"];
    if (children)
        for (const auto& child : *children)
            if (const nlohmann::json* found = FindNode(child, name)) return found;
    return nullptr;
}

int CullingMask(const nlohmann::json& scene, const std::string& cameraObject) {
    const nlohmann::json* node = FindNode(scene, cameraObject);
    if (!node) return 0;
    for (const auto& component : (*node)["components"])
        if (component.value("type", "") == "Engine.Camera") return component["fields"].value("_cullingMask", -1);
    return 0;
}

class MinimapIcons : public ::testing::Test {
protected:
    void SetUp() override { Engine::SceneFile::RegisterLoaders(); }
    Engine::Testing::TestWorld world;
};

TEST_F(MinimapIcons, OnlyTheMinimapCameraDrawsTheMinimapLayer) {
    const nlohmann::json scene = ReadContent("scenes/Game.json");
    ASSERT_FALSE(scene.is_discarded());
    const int minimapBit = 1 << Layers::Minimap();
    EXPECT_NE(CullingMask(scene, "MinimapCamera") & minimapBit, 0);
    EXPECT_EQ(CullingMask(scene, "GameplayCamera") & minimapBit, 0);
}

TEST_F(MinimapIcons, EveryPackagedCarCarriesAMarkerLitWithoutLightProbes) {
    struct Case {
        const char* file;
        const char* car;
    };
    for (const Case& c : {Case{"scenes/Game.json", "PlayerCar"}, Case{"Prefabs/GhostCar.prefab.json", "GhostCar"},
                          Case{"Prefabs/Enemies/Smasher.prefab.json", "Smasher"},
                          Case{"Prefabs/Enemies/Blocker.prefab.json", "Blocker"},
                          Case{"Prefabs/Enemies/Racer.prefab.json", "Racer"}}) {
        SCOPED_TRACE(c.file);
        const nlohmann::json document = ReadContent(c.file);
        ASSERT_FALSE(document.is_discarded());
        const nlohmann::json* car = FindNode(document, c.car);
        ASSERT_NE(car, nullptr);
        const nlohmann::json* icon = FindNode(*car, "MinimapIcon");
        ASSERT_NE(icon, nullptr);

        // The marker alone, read as the car's copy would read it.
        nlohmann::json node = *icon;
        node["active"] = true;
        std::string error;
        Engine::GameObject* go =
            Engine::SceneFile::ReadObject(node, nullptr, Engine::SceneManager::GetActiveScene(), error);
        ASSERT_NE(go, nullptr) << error;
        EXPECT_EQ(go->layer(), Layers::Minimap());
        const MinimapIcon* marker = go->GetComponent<MinimapIcon>();
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(marker->renderer);
        EXPECT_EQ(marker->renderer.get(), go->GetComponent<Engine::MeshRenderer>());
        EXPECT_EQ(marker->renderer->lightProbeUsage(), Engine::LightProbeUsage::Off);
        EXPECT_TRUE(marker->renderer->sharedMaterial());
        Engine::Object::DestroyImmediate(go);
    }
}

} // namespace
} // namespace Game::Testing
