/*
 * Checks how the game configuration is read from JSON, one section at a time: a bad section costs
 * one warning and keeps its defaults while its neighbours are still read, and text that is no JSON
 * object leaves every default. Small reflected types drive the section reader by itself, including
 * a section whose type the document names. The other tests go through the parser, the packaged
 * asset with its pictures, and the schema printed in the content readme. Warnings are part of the
 * expected result, so each log capture has to exist before the reading it watches.
 */
#include "game/flow/DefaultGameConfiguration.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Reflect.h"
#include "engine/io/Resources.h"
#include "engine/io/TestFolder.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "framework/kernel/json/schema/JsonSchemaDocument.h"
#include "framework/kernel/json/schema/JsonSchemaGenerator.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ConfigurationTest {

// A root with a polymorphic section, as a system's section may be.
struct Rule {
    int laps = 1;
    // Makes the type polymorphic, which the cast in the test needs, and lets the root's pointer
    // delete a derived rule correctly.
    virtual ~Rule() = default;
};
struct TimedRule : Rule {
    float seconds = 30.0f;
};
// Reflected under a name of its own but not derived from Rule, so a document can name it although
// the section cannot hold it.
struct Unrelated {
    virtual ~Unrelated() = default;
};
// Every member starts with a value that is not empty, so a section that kept its default can be
// told from one that was cleared.
struct Root {
    std::string title = "default";
    std::unique_ptr<Rule> rule = std::make_unique<Rule>();
    std::vector<int> counts{7};
};

ENGINE_REFLECT(Rule, "Tests.Configuration.Rule", FIELD(laps));
// These names are what a document writes in "$type". Listing the base makes `laps` readable in a
// timed rule and marks the type as fit for a Rule section.
ENGINE_REFLECT_BASES(TimedRule, "Tests.Configuration.TimedRule", BASES(Rule), FIELD(seconds));
ENGINE_REFLECT(Unrelated, "Tests.Configuration.Unrelated");
ENGINE_REFLECT(Root, "Tests.Configuration.Root", FIELD(title), FIELD(rule), FIELD(counts));

} // namespace ConfigurationTest

namespace {

using Game::DefaultGameConfiguration;
using Game::GameMode;
using Json = nlohmann::json;

// The full text of the warning for one section. The tests compare whole lists of warnings, so any
// change of wording in the reader has to be made here too.
std::string Malformed(const std::string& section) {
    return "Configuration section '" + section + "' is malformed; using defaults";
}

const char* const kNotJson = "DefaultGameConfiguration is not valid JSON; using defaults";

// Modes may be written by name or by number, even mixed in one list: "Tournament" is read by name
// and 5 becomes Qualifying.
TEST(DefaultGameConfiguration, ReadsEverySectionOfAWellFormedAsset) {
    Engine::Testing::LogCapture log;
    const auto config = DefaultGameConfiguration::Parse(R"({
        "buildNumber": "42", "carsVersion": "c7", "appStoreUrl": "https://store.example/app",
        "discordUrl": "https://chat.example/invite",
        "maps": [{"id": 3, "modes": ["Tournament", 5], "carType": 2, "expLevel": 4, "license": 1,
                  "scenePath": "Harbour", "enabled": true,
                  "tracks": [{"id": 0, "version": 2, "segments": ["Prefabs/Segments/A", "Prefabs/Segments/B"]}]}]
    })");
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(config->buildNumber, "42");
    EXPECT_EQ(config->carsVersion, "c7");
    EXPECT_EQ(config->appStoreUrl, "https://store.example/app");
    EXPECT_EQ(config->discordUrl, "https://chat.example/invite");
    ASSERT_EQ(config->maps.size(), 1u);
    const Game::Map& map = config->maps[0];
    EXPECT_EQ(map.id, 3);
    EXPECT_EQ(map.modes, (std::vector<GameMode>{GameMode::Tournament, GameMode::Qualifying}));
    EXPECT_EQ(map.carType, 2);
    EXPECT_EQ(map.expLevel, 4);
    EXPECT_EQ(map.license, 1);
    EXPECT_EQ(map.scenePath, "Harbour");
    EXPECT_TRUE(map.enabled);
    ASSERT_EQ(map.tracks.size(), 1u);
    EXPECT_EQ(map.tracks[0].version, 2);
    EXPECT_EQ(map.tracks[0].segments, (std::vector<std::string>{"Prefabs/Segments/A", "Prefabs/Segments/B"}));
}

// Leaving a section out is allowed and must not warn, down to an empty object. Only a section that
// is present and wrong does.
TEST(DefaultGameConfiguration, MissingSectionsKeepTheirDefaultsSilently) {
    Engine::Testing::LogCapture log;
    const auto config = DefaultGameConfiguration::Parse(R"({"buildNumber": "9"})");
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(config->buildNumber, "9");
    EXPECT_TRUE(config->maps.empty());
    EXPECT_TRUE(config->carsVersion.empty());

    const auto empty = DefaultGameConfiguration::Parse("{}");
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(empty->maps.empty());
}

// The engine needs at least one gear band: a car without gears does not reach the catalogue.
TEST(DefaultGameConfiguration, ACarWithoutGearsIsRefusedAndTheOthersKeepTheirGearCount) {
    // Leaving the gears out gives the default of 8, so car 0 stays. Zero and negative counts are
    // refused with one warning per car, and the cars around them move up: car 2 ends at index 1.
    Engine::Testing::LogCapture log;
    const auto config = DefaultGameConfiguration::Parse(
        R"({"carSystem": {"cars": [{"id": 0}, {"id": 1, "gears": 0}, {"id": 2, "gears": 5}, {"id": 3, "gears": -2}]}})");
    ASSERT_EQ(config->carSystem.cars.size(), 2u);
    EXPECT_EQ(config->carSystem.cars[0].id, 0);
    EXPECT_EQ(config->carSystem.cars[0].gears, 8) << "eight gears unless the asset says otherwise";
    EXPECT_EQ(config->carSystem.cars[1].id, 2);
    EXPECT_EQ(config->carSystem.cars[1].gears, 5);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Car 1 has no gears; it is left out of the catalogue",
                                                          "Car 3 has no gears; it is left out of the catalogue"}));
}

// A record the asset leaves out of a map takes the record's defaults: any car class, no licence.
TEST(DefaultGameConfiguration, AMapLeavingMembersOutTakesTheRecordDefaults) {
    const auto config = DefaultGameConfiguration::Parse(R"({"maps": [{"id": 1}]})");
    ASSERT_EQ(config->maps.size(), 1u);
    EXPECT_EQ(config->maps[0].carType, -1);
    EXPECT_EQ(config->maps[0].license, -1);
    // A map takes part only when the asset enables it explicitly.
    EXPECT_FALSE(config->maps[0].enabled);
    EXPECT_TRUE(config->maps[0].modes.empty());
    EXPECT_EQ(config->maps[0].image, nullptr);
}

// One bad section as it stands in the asset, with the section that the warning must name. `name`
// becomes part of the test's name, so it may hold only letters and digits.
struct MalformedCase {
    const char* name;
    const char* members; // beside a well-formed "carsVersion"
    const char* section; // the section named by the one warning
};
class MalformedSection : public ::testing::TestWithParam<MalformedCase> {};

// The bad section keeps its defaults; the well-formed one beside it is still read.
TEST_P(MalformedSection, WarnsOnceNamingItAndKeepsItsDefaults) {
    Engine::Testing::LogCapture log;
    // The members are pasted into an object that is already open, which is why the cases carry no
    // outer braces.
    const auto config = DefaultGameConfiguration::Parse(std::string(R"({"carsVersion": "kept", )") +
                                                        GetParam().members + "}");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{Malformed(GetParam().section)});
    EXPECT_EQ(config->carsVersion, "kept");
    // Holds even where part of the list was good: in the case with the id "one", the valid map 0
    // before it is dropped too, because a section is taken whole or not at all.
    EXPECT_TRUE(config->maps.empty());
    EXPECT_TRUE(config->buildNumber.empty());
}

// An unknown section name gets the same warning as a malformed one, so a misspelt "mapz" does not
// go unnoticed. A picture that cannot be found also spoils its whole section.
INSTANTIATE_TEST_SUITE_P(
    , MalformedSection,
    ::testing::Values(
        MalformedCase{"MapsAsANumber", R"("maps": 5)", "maps"},
        MalformedCase{"MapsAsAnObject", R"("maps": {"id": 0})", "maps"},
        MalformedCase{"AMapIdAsText", R"("maps": [{"id": 0}, {"id": "one"}])", "maps"},
        MalformedCase{"AnUnknownMode", R"("maps": [{"id": 0, "modes": ["Everywhere"]}])", "maps"},
        MalformedCase{"ASegmentAsANumber", R"("maps": [{"tracks": [{"segments": [3]}]}])", "maps"},
        MalformedCase{"AMissingPicture", R"("maps": [{"image": {"resource": "textures/no/such/map"}}])",
                      "maps"},
        MalformedCase{"BuildNumberAsANumber", R"("buildNumber": 12)", "buildNumber"},
        MalformedCase{"AnUnknownSection", R"("mapz": [{"id": 0}])", "mapz"}),
    [](const auto& param) { return std::string(param.param.name); });

// A text that cannot serve as a configuration at all, with the name shown for its test.
struct NotJsonCase {
    const char* name;
    const char* text;
};
class NotAConfiguration : public ::testing::TestWithParam<NotJsonCase> {};

TEST_P(NotAConfiguration, GivesOneWarningAndAllDefaults) {
    Engine::Testing::LogCapture log;
    const auto config = DefaultGameConfiguration::Parse(GetParam().text);
    // The caller gets a usable object even for hopeless text, so it needs no null check.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{kNotJson});
    EXPECT_TRUE(config->buildNumber.empty());
    EXPECT_TRUE(config->maps.empty());
}

// The last case is valid JSON, but its root is a list. It is treated like text that does not
// parse, with the same single warning.
INSTANTIATE_TEST_SUITE_P(, NotAConfiguration,
                         ::testing::Values(NotJsonCase{"Prose", "maps: five, please"},
                                           NotJsonCase{"Truncated", R"({"maps": [{"id": 0})"},
                                           NotJsonCase{"Empty", ""},
                                           NotJsonCase{"AList", R"([{"maps": []}])"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ConfigurationSections, APolymorphicSectionIsCreatedAsTheTypeItNames) {
    using namespace ConfigurationTest;
    Engine::Testing::LogCapture log;
    Root root;
    const Json document = Json::parse(R"({"rule": {"$type": "Tests.Configuration.TimedRule", "laps": 3,
                                                    "seconds": 12.5}})");
    ASSERT_TRUE(Game::ReadConfigurationSections(*Engine::TypeOf<Root>(), &root, document));
    EXPECT_TRUE(log.Warnings().empty());
    // The cast succeeds only if a new TimedRule replaced the plain Rule that the root was built
    // with. `laps` then shows that inherited fields are read as well.
    const auto* timed = dynamic_cast<const TimedRule*>(root.rule.get());
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->laps, 3);
    EXPECT_FLOAT_EQ(timed->seconds, 12.5f);
}

// A type that is not the section's own cannot be made from the asset; the section keeps what it had.
TEST(ConfigurationSections, ASectionNamingAForeignTypeKeepsItsDefaults) {
    using namespace ConfigurationTest;
    Engine::Testing::LogCapture log;
    Root root;
    const Rule* before = root.rule.get();
    const Json document = Json::parse(R"({"title": "read", "rule": {"$type": "Tests.Configuration.Unrelated"},
                                          "counts": [1, "two"]})");
    ASSERT_TRUE(Game::ReadConfigurationSections(*Engine::TypeOf<Root>(), &root, document));
    // The warnings come in the order of the names, not of the text, because nlohmann's default
    // object keeps its keys sorted: "counts" before "rule".
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{Malformed("counts"), Malformed("rule")}));
    EXPECT_EQ(root.title, "read");
    // The same address means that the old rule was never replaced, not even by an equal one. The
    // list likewise stays {7} and does not keep the 1 read before the bad element.
    EXPECT_EQ(root.rule.get(), before);
    EXPECT_EQ(root.counts, std::vector<int>{7});
}

// The reader answers false and logs nothing. The warning about the whole document comes from the
// parser, so it appears only once.
TEST(ConfigurationSections, ADocumentThatIsNoObjectChangesNothing) {
    using namespace ConfigurationTest;
    Engine::Testing::LogCapture log;
    Root root;
    EXPECT_FALSE(Game::ReadConfigurationSections(*Engine::TypeOf<Root>(), &root, Json::array({1})));
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(root.title, "default");
}

// The active configuration is static, so the test clears it first and leaves it cleared for the
// tests after it. Equal addresses show that the object set is itself the active one, not a copy.
// With none set, a reference to plain defaults is returned, so reading it is still allowed.
TEST(DefaultGameConfiguration, TheActiveAssetIsTheOneSetOrDefaults) {
    DefaultGameConfiguration::SetActive(nullptr);
    EXPECT_TRUE(DefaultGameConfiguration::Active().maps.empty());
    auto config = DefaultGameConfiguration::Parse(R"({"buildNumber": "5"})");
    DefaultGameConfiguration::SetActive(config);
    EXPECT_EQ(&DefaultGameConfiguration::Active(), config.get());
    DefaultGameConfiguration::SetActive(nullptr);
    EXPECT_TRUE(DefaultGameConfiguration::Active().buildNumber.empty());
}

// The packaged asset, as the game reads it at start.
class PackagedConfiguration : public ::testing::Test {
protected:
    // The log capture is a member and so exists before the asset is loaded here. The warnings are
    // copied at once, which keeps them apart from anything logged later in a test.
    void SetUp() override {
        config = DefaultGameConfiguration::Load();
        warnings = log.Warnings();
    }
    Engine::Testing::LogCapture log;
    std::shared_ptr<DefaultGameConfiguration> config;
    std::vector<std::string> warnings;
};

TEST_F(PackagedConfiguration, LoadsWithoutAWarning) {
    // The message is put together only when the check fails, so `front()` is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_FALSE(config->buildNumber.empty());
    EXPECT_FALSE(config->carsVersion.empty());
    EXPECT_FALSE(config->appStoreUrl.empty());
    EXPECT_FALSE(config->discordUrl.empty());
}

TEST_F(PackagedConfiguration, HasAtLeastThreeEnabledMapsWithTheirScenesAndSegmentTracks) {
    std::set<int> ids;
    int enabled = 0;
    for (const Game::Map& map : config->maps) {
        // Ids have to be unique among disabled maps too, which is why this stands before the skip
        // below.
        EXPECT_TRUE(ids.insert(map.id).second) << "map " << map.id << " is configured twice";
        if (!map.enabled) continue;
        ++enabled;
        EXPECT_FALSE(map.scenePath.empty()) << "map " << map.id;
        // This has to stop the test, because the next check reads the first track and would run
        // past the end of an empty list.
        ASSERT_GE(map.tracks.size(), 2u) << "map " << map.id << " needs a chapter track and a licence track";
        EXPECT_FALSE(map.tracks[0].segments.empty()) << "map " << map.id << ": the chapter track";
        // A track's id must equal its place in the list, so that the id and the index can be used
        // for each other.
        for (std::size_t i = 0; i < map.tracks.size(); ++i)
            EXPECT_EQ(map.tracks[i].id, static_cast<int>(i)) << "map " << map.id;
    }
    EXPECT_GE(enabled, 3);
}

TEST_F(PackagedConfiguration, MapZeroIsAShortStraightSprint) {
    // Keeps the first map small: one to three segments, all of the straight kind, open from level
    // 0.
    ASSERT_FALSE(config->maps.empty());
    const Game::Map& check = config->maps[0];
    EXPECT_EQ(check.id, 0);
    EXPECT_TRUE(check.enabled);
    EXPECT_EQ(check.expLevel, 0);
    ASSERT_FALSE(check.tracks.empty());
    const std::vector<std::string>& segments = check.tracks[0].segments;
    EXPECT_GE(segments.size(), 1u);
    EXPECT_LE(segments.size(), 3u);
    for (const std::string& segment : segments)
        EXPECT_EQ(segment, "Prefabs/Segments/SegmentStraight");
}

} // namespace

namespace {

// A content root holding one packaged picture.
class ConfigurationPictures : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        // Only the size matters, and the pixels are never set. A width of 4 tells this picture
        // from any placeholder of another size.
        Engine::Texture2D picture(4, 2);
        std::filesystem::create_directories(content / "textures/maps");
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it.
        std::ofstream(content / "textures/maps/harbour.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

TEST_F(ConfigurationPictures, AMapsPicturesAreThePackagedSprites) {
    Engine::Testing::LogCapture log;
    // The resource is named relative to the content root and without the file's extension.
    const auto config = Game::DefaultGameConfiguration::Parse(
        R"({"maps": [{"id": 1, "image": {"resource": "textures/maps/harbour"},
                      "theme": {"resource": "textures/maps/harbour"}}]})");
    EXPECT_TRUE(log.Warnings().empty());
    ASSERT_EQ(config->maps.size(), 1u);
    ASSERT_NE(config->maps[0].image, nullptr);
    ASSERT_NE(config->maps[0].image->texture(), nullptr);
    EXPECT_EQ(config->maps[0].image->texture()->width(), 4);
    // Both members name the same resource and must share one sprite object, not hold two equal
    // ones.
    EXPECT_EQ(config->maps[0].theme, config->maps[0].image);
}

} // namespace

namespace {

// content/README.md shows the schema the tool prints, not one written by hand.
TEST(DefaultGameConfigurationSchema, TheContentReadmeShowsTheCurrentSchema) {
    // A readme that cannot be opened gives an empty text, and the test then stops at the marker
    // check below.
    std::ifstream file(std::filesystem::path(Engine::Resources::ContentRoot()) / "README.md");
    std::ostringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    // The marker includes the opening fence and its line break, so the schema begins directly
    // after it.
    const std::string marker = "<!-- schema: Game.DefaultGameConfiguration -->\n```json\n";
    const std::size_t start = readme.find(marker);
    ASSERT_NE(start, std::string::npos) << "content/README.md has no schema block";
    const std::size_t from = start + marker.size();
    // The line break before the closing fence belongs to the search text, so the part compared has
    // none at its end. The comparison is exact, so any change to a reflected configuration field
    // or to the layout of the schema requires printing the block again.
    const std::size_t end = readme.find("\n```", from);
    ASSERT_NE(end, std::string::npos);

    using namespace Vantrel::Serialization::Json;
    const std::string schema = JsonSchemaDocument::Write(
        JsonSchemaGenerator::Generate(*Engine::TypeOf<Game::DefaultGameConfiguration>()));
    EXPECT_EQ(readme.substr(from, end - from), schema)
        << "print it again: racer-schema Game.DefaultGameConfiguration";
}

} // namespace
