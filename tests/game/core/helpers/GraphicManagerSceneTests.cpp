// The catalogue's pictures as a scene file names them: packaged sprites by resource path; the packaged
// catalogue has a picture for every buff.
#include "game/core/helpers/GraphicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/io/TestFolder.h"
#include "engine/render/Sprite.h"
#include "game/core/types/BuffType.h"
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

// Writes one small picture into the test's content folder, then builds catalogues through the
// scene reader instead of setting members by hand. That way the field names and the resource
// lookup are exercised together with the catalogue.
class GraphicCatalogueInAScene : public EngineTests::TestFolder {
protected:
    // The base goes first because `content`, used right below, belongs to it.
    void SetUp() override {
        TestFolder::SetUp();
        Engine::Texture2D picture(6, 3);
        std::filesystem::create_directories(content / "textures");
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test can read the file.
        std::ofstream(content / "textures/unknown.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // Pastes `fields` into a one-component object node and has the scene reader build it. `fields`
    // must be a complete JSON object, since malformed text makes the parse throw. Returns null if
    // the object could not be read, so callers assert on the result first.
    GraphicManager* Read(const char* fields) {
        const nlohmann::json node = nlohmann::json::parse(
            std::string(R"({"name": "Graphics", "components": [{"type": "Game.GraphicManager", "fields": )") +
            fields + "}]}");
        std::string error;
        Engine::GameObject* object =
            Engine::SceneFile::ReadObject(node, nullptr, Engine::SceneManager::GetActiveScene(), error);
        // EXPECT and not ASSERT: a fatal assertion returns void and would not compile in a
        // function that returns a pointer.
        EXPECT_NE(object, nullptr) << error;
        return object ? object->GetComponent<GraphicManager>() : nullptr;
    }

    Engine::World world;
};

TEST_F(GraphicCatalogueInAScene, PicturesAreThePackagedSpritesTheyName) {
    // The capture has to exist before the read, because the warnings it looks for come up while
    // the fields are loaded.
    Engine::Testing::LogCapture log;
    GraphicManager* catalogue = Read(
        R"({"unknownMap": {"resource": "textures/unknown"}, "boxes": [{"resource": "textures/unknown"}]})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(log.Warnings().empty());
    ASSERT_NE(catalogue->unknownMap, nullptr);
    ASSERT_NE(catalogue->unknownMap->texture(), nullptr);
    // The width of 6 matches the picture written in SetUp, which shows that the file itself was
    // decoded.
    EXPECT_EQ(catalogue->unknownMap->texture()->width(), 6);
    ASSERT_EQ(catalogue->boxes.size(), 1u);
    // Compares pointers: two fields naming the same path share one sprite.
    EXPECT_EQ(catalogue->boxes[0], catalogue->unknownMap);
}

TEST_F(GraphicCatalogueInAScene, APictureThatIsNotPackagedStaysEmptyAndIsWarnedAbout) {
    Engine::Testing::LogCapture log;
    GraphicManager* catalogue = Read(R"({"unknownCar": {"resource": "textures/none"}})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->unknownCar, nullptr);
    // Exactly one warning, and the component is still created: a missing picture doesn't fail the
    // whole object.
    EXPECT_EQ(log.Warnings().size(), 1u);
}

} // namespace

namespace {

// The packaged catalogue of the menu scene gives every buff a picture of its own: the buff picker's
// reels and the buff pick-ups show them (a missing one draws as a blank white square).
TEST(PackagedGraphicCatalogue, EveryBuffTypeHasAPictureOfItsOwn) {
    Engine::World world;
    std::ifstream file(std::filesystem::path(Engine::Resources::ContentRoot()) / "scenes/MenuUI.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // next line turns into a readable failure.
    const nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    const nlohmann::json* node = nullptr;
    // `node` points into `scene`, so the document must outlive the read below. The loop doesn't
    // stop at a match, so the last object of that name would win.
    for (const auto& object : scene["objects"])
        if (object.value("name", "") == "GraphicManager") node = &object;
    ASSERT_NE(node, nullptr);
    Engine::Testing::LogCapture log;
    std::string error;
    Engine::GameObject* object =
        Engine::SceneFile::ReadObject(*node, nullptr, Engine::SceneManager::GetActiveScene(), error);
    ASSERT_NE(object, nullptr) << error;
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    // The static getters below answer from the current instance, so it must be the catalogue just
    // read.
    ASSERT_EQ(GraphicManager::Instance(), object->GetComponent<GraphicManager>());

    std::vector<std::vector<Engine::Color32>> seen;
    for (int type = 0; type < static_cast<int>(Game::BuffType::Count); ++type) {
        SCOPED_TRACE(type);
        const auto sprite = GraphicManager::GetBuffImage(static_cast<Game::BuffType>(type));
        ASSERT_NE(sprite, nullptr);
        // The pixels are read through Texture2D, hence the cast from the sprite's general texture.
        const auto* texture = dynamic_cast<const Engine::Texture2D*>(sprite->texture().get());
        ASSERT_NE(texture, nullptr);
        const std::vector<Engine::Color32> pixels = texture->GetPixels32();
        // A badge: clear corners, an opaque coloured middle, and a white sign on it.
        const int w = texture->width(), h = texture->height();
        // The first pixel in the array is a corner of the picture.
        EXPECT_EQ(pixels[0].a, 0) << "clear outside the badge";
        int white = 0, coloured = 0;
        for (const Engine::Color32& p : pixels) {
            // Partly transparent pixels, such as smoothed edges, count neither as sign nor as
            // badge.
            if (p.a < 255) continue;
            (p.r == 255 && p.g == 255 && p.b == 255 ? white : coloured) += 1;
        }
        // Both limits scale with the picture: at 64 x 64 there must be more than 102 white pixels
        // and more than 1024 coloured ones.
        EXPECT_GT(white, w * h / 40) << "the sign";
        EXPECT_GT(coloured, w * h / 4) << "the badge";
        // Comparing pixels instead of sprite pointers also catches the same image stored under two
        // names.
        for (const auto& other : seen) EXPECT_NE(other, pixels) << "a picture shared with another buff";
        seen.push_back(pixels);
    }
}

} // namespace
