#include "game/core/helpers/GraphicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::GraphicManager;
using Sprites = std::vector<GraphicManager::SpriteRef>;

// The name carries both the array and the position, so "engine1" proves that the right array was
// read at the right index.
Sprites Named(const std::string& prefix, int count) {
    Sprites sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back(Engine::Sprite::Create(nullptr));
        sprites.back()->SetName(prefix + std::to_string(i));
    }
    return sprites;
}

GraphicManager::SpriteRef One(const std::string& name) {
    auto sprite = Engine::Sprite::Create(nullptr);
    sprite->SetName(name);
    return sprite;
}

// Keeps the arrays short and of different lengths, so that real enum values already run past the
// end of some of them.
class GraphicCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue = Engine::GameObject::Create("Graphics")->AddComponent<GraphicManager>();
        catalogue->placeholder = One("placeholder");
        catalogue->unknownCar = One("unknownCar");
        catalogue->unknownMap = One("unknownMap");
        catalogue->unknownTheme = One("unknownTheme");
        // Three closed boxes but two opened ones: the same box type is clamped to a different last
        // index in each array.
        catalogue->boxes = Named("box", 3);
        catalogue->openedBoxes = Named("opened", 2);
        catalogue->cars = Named("car", 4);
        catalogue->engines = Named("engine", 2);
        catalogue->armors = Named("armor", 2);
        catalogue->meleeWeapons = Named("melee", 2);
        catalogue->rangedWeapons = Named("ranged", 2);
        catalogue->visuals = Named("visual", 3);
        catalogue->buffs = Named("buff", 2);
        catalogue->rarityColors = {Engine::Color::white(), Engine::Color::green(), Engine::Color::red()};
    }
    // The lookup is static and would outlive the test. One test installs a lambda that refers to
    // its own local variables, so it must not be left in place for the next test.
    void TearDown() override { GraphicManager::SetMapLookup({}); }

    // Turns a null sprite into text, so a wrong answer shows up as a failed comparison and not as
    // a null dereference.
    static std::string NameOf(const GraphicManager::SpriteRef& sprite) {
        return sprite ? sprite->name() : "<null>";
    }

    Engine::World world;
    // Owned by its game object, so it dangles once a test destroys that object.
    GraphicManager* catalogue = nullptr;
};

struct ClampCase {
    Game::BoxType type;
    const char* box;
    const char* opened;
};
// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BoxPictures : public GraphicCatalogue, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(BoxPictures, AreClampedIntoTheArrayAtBothEnds) {
    EXPECT_EQ(NameOf(GraphicManager::GetBoxImage(GetParam().type)), GetParam().box);
    EXPECT_EQ(NameOf(GraphicManager::GetOpenedBoxImage(GetParam().type)), GetParam().opened);
}

// None and Normal both give the first picture. Elite and Count stop at the last one, which is box2
// of three and opened1 of two.
INSTANTIATE_TEST_SUITE_P(, BoxPictures,
                         ::testing::Values(ClampCase{Game::BoxType::None, "box0", "opened0"},
                                           ClampCase{Game::BoxType::Normal, "box0", "opened0"},
                                           ClampCase{Game::BoxType::Rare, "box2", "opened1"},
                                           ClampCase{Game::BoxType::Elite, "box2", "opened1"},
                                           ClampCase{Game::BoxType::Count, "box2", "opened1"}));

TEST_F(GraphicCatalogue, CarsOutsideTheArrayShowTheUnknownCar) {
    EXPECT_EQ(NameOf(GraphicManager::GetCarImage(-1)), "unknownCar");
    // Index 4 is one past the last of four cars. Unlike boxes, cars are not clamped to car3.
    EXPECT_EQ(NameOf(GraphicManager::GetCarImage(4)), "unknownCar");
    EXPECT_EQ(NameOf(GraphicManager::GetCarImage(3)), "car3");
}

TEST_F(GraphicCatalogue, PartPicturesComeFromTheArrayOfTheirType) {
    EXPECT_EQ(NameOf(GraphicManager::GetPartImage(Game::PartType::Engine, 1)), "engine1");
    EXPECT_EQ(NameOf(GraphicManager::GetPartImage(Game::PartType::Armor, 0)), "armor0");
    EXPECT_EQ(NameOf(GraphicManager::GetPartImage(Game::PartType::Melee, 1)), "melee1");
    EXPECT_EQ(NameOf(GraphicManager::GetPartImage(Game::PartType::Ranged, 0)), "ranged0");
    // A type without an array of its own is answered from the ranged weapons.
    EXPECT_EQ(NameOf(GraphicManager::GetPartImage(Game::PartType::Count, 1)), "ranged1");
    EXPECT_EQ(NameOf(GraphicManager::GetPartImage(Game::PartType::Engine, 2)), "placeholder");
    EXPECT_EQ(NameOf(GraphicManager::GetPartImage(Game::PartType::Armor, -1)), "placeholder");
}

TEST_F(GraphicCatalogue, VisualsAndBuffsOutsideTheirArraysFallBack) {
    // Only three visuals are filled in, so Skirts lies past the end while BumperRear is the last
    // one inside.
    EXPECT_EQ(NameOf(GraphicManager::GetVisualImage(Game::VisualType::Skirts)), "placeholder");
    EXPECT_EQ(NameOf(GraphicManager::GetVisualImage(Game::VisualType::BumperRear)), "visual2");
    EXPECT_EQ(NameOf(GraphicManager::GetBuffImage(Game::BuffType::Drift)), "buff1");
    EXPECT_EQ(NameOf(GraphicManager::GetBuffImage(Game::BuffType::Jump)), "<null>");
}

TEST_F(GraphicCatalogue, RarityColoursAreClampedAndEmptyArraysAreSurvived) {
    EXPECT_EQ(GraphicManager::GetRarityColor(Game::CarRarity::Rare), Engine::Color::green());
    // With three colours, the rarities above the last index all end on red, for cars and parts
    // alike.
    EXPECT_EQ(GraphicManager::GetRarityColor(Game::CarRarity::Limited), Engine::Color::red());
    EXPECT_EQ(GraphicManager::GetRarityColor(Game::PartRarity::Epic), Engine::Color::red());
    EXPECT_EQ(GraphicManager::GetRarityColor(-1), Engine::Color::white());

    catalogue->boxes.clear();
    catalogue->rarityColors.clear();
    // An empty array has no index to clamp to, so the getter must notice this before it indexes:
    // null for a picture, white for a colour.
    EXPECT_EQ(GraphicManager::GetBoxImage(Game::BoxType::Rare), nullptr);
    EXPECT_EQ(GraphicManager::GetRarityColor(2), Engine::Color::white());
}

TEST_F(GraphicCatalogue, MapPicturesComeFromTheCatalogueOfMaps) {
    // Negative ids get the unknown pictures even though no lookup is installed yet.
    EXPECT_EQ(NameOf(GraphicManager::GetMapImage(-1)), "unknownMap");
    EXPECT_EQ(NameOf(GraphicManager::GetThemeImage(-1)), "unknownTheme");
    EXPECT_EQ(GraphicManager::GetMapImage(5), nullptr) << "no catalogue of maps";

    const auto desert = One("desert");
    const auto sand = One("sand");
    GraphicManager::SetMapLookup([&](int id, GraphicManager::MapPictures& pictures) {
        // Returning false means that the map is not known. The getter then gives null and not the
        // unknownMap sprite, which is kept for negative ids.
        if (id != 2) return false;
        pictures = {desert, sand};
        return true;
    });
    EXPECT_EQ(NameOf(GraphicManager::GetMapImage(2)), "desert");
    EXPECT_EQ(NameOf(GraphicManager::GetThemeImage(2)), "sand");
    EXPECT_EQ(GraphicManager::GetMapImage(5), nullptr);
}

TEST_F(GraphicCatalogue, TheCatalogueIsFoundAgainOnceTheCachedOneIsGone) {
    EXPECT_EQ(GraphicManager::Instance(), catalogue);
    // DestroyImmediate removes the object at once, so the cached instance is already stale on the
    // next line.
    Engine::Object::DestroyImmediate(catalogue->gameObject());
    EXPECT_EQ(GraphicManager::Instance(), nullptr);
    // With no catalogue at all, there isn't even an unknownCar to show, so the getter gives null.
    EXPECT_EQ(GraphicManager::GetCarImage(0), nullptr);
    auto* second = Engine::GameObject::Create("Graphics2")->AddComponent<GraphicManager>();
    // The lookup that found nothing must not be remembered, or the second catalogue would stay
    // hidden.
    EXPECT_EQ(GraphicManager::Instance(), second);
}

} // namespace
