// The packaged garage content holds together: the catalogue loads whole, every car has its body, its
// picture and its name in the three translation tables, the classes and rarities are all offered, and
// every part kind comes in every rarity.
#include "engine/core/LogCapture.h"
#include "engine/io/Resources.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/VisualSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

using nlohmann::json;

// Exceptions are switched off by the last argument, so a missing or broken file gives a discarded
// value here instead of throwing in this function.
json ContentJson(const std::string& path) {
    std::ifstream file(std::filesystem::path(Engine::Resources::ContentRoot()) / path);
    std::ostringstream text;
    text << file.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

std::string ContentText(const std::string& path) {
    std::ifstream file(std::filesystem::path(Engine::Resources::ContentRoot()) / path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The fields of the first component of that type in a scene's objects, searched depth first.
json ComponentFields(const json& objects, const std::string& type) {
    // The components of an object are looked at before its children, and the search stops at the
    // first match, so later components of the same type are ignored.
    for (const json& object : objects) {
        for (const json& component : object.value("components", json::array()))
            if (component.value("type", "") == type) return component.value("fields", json::object());
        // Null is the sign for not found, so the search goes on to the next object. A component
        // that has no fields gives an empty object instead and ends the search.
        const json found = ComponentFields(object.value("children", json::array()), type);
        if (!found.is_null()) return found;
    }
    return nullptr;
}

TEST(GarageContent, TheCatalogueLoadsWholeWithEveryCarsBodyPictureAndName) {
    Engine::Testing::LogCapture log;
    const auto config = Game::DefaultGameConfiguration::Parse(ContentText("DefaultGameConfiguration.json"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    const auto& cars = config->carSystem.cars;
    ASSERT_GE(cars.size(), 8u);

    const json bodies = ComponentFields(ContentJson("scenes/Game.json")["objects"], "Game.GameManager")["cars"];
    const json graphics = ComponentFields(ContentJson("scenes/MenuUI.json")["objects"], "Game.GraphicManager");
    // Fatal, because the picture lists are read from this object further down and a null result
    // from the search has no such lists.
    ASSERT_TRUE(graphics.is_object()) << "the menu scene holds the picture catalogue";
    const json tables = ContentJson("Core/config.json")["localization"]["languageTranslationsCollection"];
    std::map<Game::CarType, int> perClass;
    std::set<Game::CarRarity> rarities;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Game::CarConfig& car = cars[i];
        EXPECT_EQ(car.id, static_cast<int>(i)) << "ids index the bodies and pictures";
        ++perClass[car.type];
        rarities.insert(car.rarity);
        // The three cost lists must have the same length, because an upgrade from a given star
        // takes its entry from each of them.
        EXPECT_EQ(car.bpCosts.size(), 5u) << car.id;
        EXPECT_EQ(car.coinCosts.size(), 5u) << car.id;
        EXPECT_EQ(car.gemCosts.size(), 5u) << car.id;
        for (int coins : car.coinCosts) EXPECT_TRUE(coins >= 500 && coins <= 20000) << car.id;
        EXPECT_EQ(car.gemCosts.front(), 0) << car.id;
        // Gems are either not asked for at all or cost between 10 and 100, so a price such as 5 is
        // refused. The check above also keeps the first upgrade free of gems.
        for (int gems : car.gemCosts) EXPECT_TRUE(gems == 0 || (gems >= 10 && gems <= 100)) << car.id;
        EXPECT_TRUE(car.stars == 0 || car.stars == 1) << car.id;
        EXPECT_TRUE(car.engine >= 0 && car.engine <= 2) << car.id;
        // Fatal, because the next line reads the body at this index. The same holds for the
        // pictures below.
        ASSERT_LT(i, bodies.size()) << "car " << car.id << " has a body";
        EXPECT_TRUE(bodies[i].contains("resource")) << car.id;
        ASSERT_LT(i, graphics["cars"].size()) << "car " << car.id << " has a picture";
        // The text key is built from the id, so car 3 needs CAR_3 in each of the three tables.
        for (const char* language : {"english", "arabic", "japanese"})
            EXPECT_TRUE(tables[language].contains("CAR_" + std::to_string(car.id))) << language << " " << car.id;
    }
    // Reading a class that no car has adds it to the map with 0, so a missing class is reported as
    // a wrong count.
    for (int type = 0; type < 4; ++type) EXPECT_EQ(perClass[static_cast<Game::CarType>(type)], 2) << type;
    EXPECT_EQ(rarities.size(), 4u);
    EXPECT_EQ(graphics["meleeWeapons"].size(), 2u);
    EXPECT_EQ(graphics["rangedWeapons"].size(), 2u);
}

// Every look the garage offers and a car does not wear from the factory can be bought: it has its own
// price row or its type's wildcard row, so a selection's price is always a sum of real prices.
TEST(GarageContent, EveryLockableLookOfEveryCarHasAPrice) {
    const auto config = Game::DefaultGameConfiguration::Parse(ContentText("DefaultGameConfiguration.json"));
    const Game::VisualSystem& looks = config->visualSystem;
    ASSERT_FALSE(looks.validTypes.empty());
    const json bodies = ComponentFields(ContentJson("scenes/Game.json")["objects"], "Game.GameManager")["cars"];
    // The body template's list of each look type.
    const std::map<Game::VisualType, std::string> lists = {
        {Game::VisualType::BodyColor, "bodyColors"}, {Game::VisualType::BumperFront, "frontBumpers"},
        {Game::VisualType::BumperRear, "rearBumpers"}, {Game::VisualType::Skirts, "skirts"},
        {Game::VisualType::Hood, "hoods"},           {Game::VisualType::Spoiler, "spoilers"},
        {Game::VisualType::Rims, "rims"},            {Game::VisualType::RimsColor, "rimColors"},
        {Game::VisualType::Decal, "decals"}};
    int checked = 0;
    for (const Game::CarConfig& car : config->carSystem.cars) {
        ASSERT_LT(static_cast<std::size_t>(car.id), bodies.size());
        // The prefab is read as plain JSON and not instantiated, so this test needs no world and
        // no loaded meshes.
        const json prefab = ContentJson(bodies[static_cast<std::size_t>(car.id)].value("resource", "") + ".prefab.json");
        // The search takes a list of objects, so the single prefab is wrapped in an array.
        const json customizer = ComponentFields(json::array({prefab}), "Game.CarCustomizer");
        ASSERT_TRUE(customizer.is_object()) << "car " << car.id << " has a customizer";
        // Stays null when the car has no default profile, and then nothing is skipped below and
        // every item needs a price.
        const Game::VisualProfile* factory = nullptr;
        for (const Game::VisualProfile& profile : looks.defaultProfiles)
            if (profile.carId == car.id) factory = &profile;
        for (Game::VisualType type : looks.validTypes) {
            const json list = customizer["customizableConfig"].value(lists.at(type), json::array());
            for (int index = 0; index < static_cast<int>(list.size()); ++index) {
                // The item worn from the factory is not sold, so it may go without a price.
                if (factory && factory->GetIndex(type) == index) continue;
                bool priced = false;
                // A row counts if it names this car and this index, or if both are -1. A row with
                // a car id of 2 and an index of -1 fits neither form and prices nothing.
                for (const Game::VisualPriceConfig& row : looks.prices)
                    priced = priced || (row.type == type && ((row.carId == car.id && row.index == index) ||
                                                             (row.carId == -1 && row.index == -1)));
                EXPECT_TRUE(priced) << "car " << car.id << " type " << static_cast<int>(type) << " item " << index;
                ++checked;
            }
        }
    }
    // Guards against an empty pass: if the lists were missing or misnamed, the loops would check
    // nothing and no expectation above could fail.
    EXPECT_GT(checked, 0);
}

TEST(GarageContent, EveryPartKindComesInEveryRarityWithItsTexts) {
    const auto config = Game::DefaultGameConfiguration::Parse(ContentText("DefaultGameConfiguration.json"));
    const Game::PartSystem& parts = config->partSystem;
    std::set<std::pair<int, int>> kinds; // (type × 2 + sub-type, rarity)
    for (const Game::PartConfig& part : parts.parts) {
        // Type and sub-type are folded into one number, so type 2 with sub-type 1 gives 5. As a
        // set, it holds each pair once however many parts share it.
        kinds.insert({static_cast<int>(part.type) * 2 + part.subType, static_cast<int>(part.rarity)});
        EXPECT_EQ(part.stageExps, (std::vector<int>{0, 50, 150, 300, 600, 1000})) << part.id;
        EXPECT_TRUE(part.coinCostFactor >= 2.0f && part.coinCostFactor <= 4.0f) << part.id;
    }
    // Types 0 and 1 have a single kind each, giving 0 and 2, while types 2 and 3 have two each,
    // giving 4, 5, 6 and 7. The numbers 1 and 3 are left out for that reason.
    for (int kind : {0, 2, 4, 5, 6, 7})
        for (int rarity = 0; rarity < 3; ++rarity) EXPECT_TRUE(kinds.count({kind, rarity})) << kind << " " << rarity;
    // Fatal, because both entries are read by index right after it. The second level pays twice
    // the rate of the first but has a third of its chance.
    ASSERT_EQ(parts.comboLevels.size(), 2u);
    EXPECT_FLOAT_EQ(parts.comboLevels[0].comboRate, 0.1f);
    EXPECT_FLOAT_EQ(parts.comboLevels[0].comboChance, 0.15f);
    EXPECT_FLOAT_EQ(parts.comboLevels[1].comboRate, 0.2f);
    EXPECT_FLOAT_EQ(parts.comboLevels[1].comboChance, 0.05f);
    EXPECT_FLOAT_EQ(parts.upgradeExpFactor, 0.9f);

    const json tables = ContentJson("Core/config.json")["localization"]["languageTranslationsCollection"];
    for (const char* language : {"english", "arabic", "japanese"})
        for (const char* key : {"TYPE_ROAD", "TYPE_SPORTS", "TYPE_SUPER", "TYPE_INDUSTRY", "RARITY_COMMON", "RARITY_RARE",
                                "RARITY_EPIC", "RARITY_LIMITED", "PART_ENGINE", "PART_ARMOR", "PART_HAMMER",
                                "PART_CIRCULAR_SAW", "PART_MACHINE_GUN", "PART_LASER_GUN", "PART_MELEE", "PART_RANGED"})
            EXPECT_TRUE(tables[language].contains(key)) << language << " " << key;
}

} // namespace
