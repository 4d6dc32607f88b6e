// The catalogue's pictures as a scene file names them: packaged sprites by resource path.
#include "game/core/helpers/GraphicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/TestFolder.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Game::GraphicManager;

class GraphicCatalogueInAScene : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        Engine::Texture2D picture(6, 3);
        std::filesystem::create_directories(content / "textures");
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        std::ofstream(content / "textures/unknown.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    GraphicManager* Read(const char* fields) {
        const nlohmann::json node = nlohmann::json::parse(
            std::string(R"({"name": "Graphics", "components": [{"type": "Game.GraphicManager", "fields": )") +
            fields + "}]}");
        std::string error;
        Engine::GameObject* object =
            Engine::SceneFile::ReadObject(node, nullptr, Engine::SceneManager::GetActiveScene(), error);
        EXPECT_NE(object, nullptr) << error;
        return object ? object->GetComponent<GraphicManager>() : nullptr;
    }

    Engine::World world;
};

TEST_F(GraphicCatalogueInAScene, PicturesAreThePackagedSpritesTheyName) {
    Engine::Testing::LogCapture log;
    GraphicManager* catalogue = Read(
        R"({"unknownMap": {"resource": "textures/unknown"}, "boxes": [{"resource": "textures/unknown"}]})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(log.Warnings().empty());
    ASSERT_NE(catalogue->unknownMap, nullptr);
    ASSERT_NE(catalogue->unknownMap->texture(), nullptr);
    EXPECT_EQ(catalogue->unknownMap->texture()->width(), 6);
    ASSERT_EQ(catalogue->boxes.size(), 1u);
    EXPECT_EQ(catalogue->boxes[0], catalogue->unknownMap);
}

TEST_F(GraphicCatalogueInAScene, APictureThatIsNotPackagedStaysEmptyAndIsWarnedAbout) {
    Engine::Testing::LogCapture log;
    GraphicManager* catalogue = Read(R"({"unknownCar": {"resource": "textures/none"}})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->unknownCar, nullptr);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

} // namespace
