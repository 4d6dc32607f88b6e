// The ghost record: frame packing, the service's JSON read and written, and the player's record.
#include "game/online/RaceGhost.h"
#include "game/online/CatalogueTestSupport.h"

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/core/RaceFlow.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"
#include "game/online/UserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Game::RaceGhost;
using Game::RecordEntry;
using nlohmann::json;

// Packing cases: the sample as recorded, the five integers of its frame.
struct PackingCase {
    const char* name;
    // In the order time, x, y, z, three angles in degrees, handbrake, nitro.
    RecordEntry entry;
    // For RotationAndHandbrake the packed value is 360 * 4194304 + 180 * 16 + 8 = 1509952328,
    // which still fits a signed 32-bit int.
    std::array<int, 5> expectedFrameHead; // time, x, y, z, then the packed value
};

class FramePacking : public ::testing::TestWithParam<PackingCase> {};

// Only the time and the two flags are compared on the way back. Positions and angles are rounded
// in the frame, so they need not equal the sample.
TEST_P(FramePacking, ASampleBecomesItsFrameAndBack) {
    const PackingCase& c = GetParam();
    const auto frame = RaceGhost::CreateEntryData(c.entry);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frame[static_cast<std::size_t>(i)], c.expectedFrameHead[static_cast<std::size_t>(i)]) << "int " << i;
    const RecordEntry back = RaceGhost::GetRecordEntry(frame);
    // Compared with the rounded integer and not with the sample: 12.3456 s comes back as 12346
    // thousandths.
    EXPECT_EQ(back.time, RaceGhost::IntToFloat(c.expectedFrameHead[0]));
    EXPECT_EQ(back.handbrake, c.entry.handbrake);
    EXPECT_EQ(back.nitro, c.entry.nitro);
}

// 12.3456 s: 12346; 0.0625: 62 (62.5 thousandths, half to even); 1.001: the double product 1000.9999…
// truncated; 359.6, 0.5, 180.5 degrees: 360, 0 and 180, halves to even; the handbrake alone sets bit 3.
INSTANTIATE_TEST_SUITE_P(
    , FramePacking,
    ::testing::Values(
        PackingCase{"TimeAndPosition", {12.3456f, 0.0625f, -2.5f, 1.001f, 0.0f, 0.0f, 0.0f, false, false},
                    {12346, 62, -2500, 1000, 0}},
        PackingCase{"RotationAndHandbrake", {0.0f, 0.0f, 0.0f, 0.0f, 359.6f, 0.5f, 180.5f, true, false},
                    {0, 0, 0, 0, 360 * 4194304 + 0 * 8192 + 180 * 16 + 8}},
        PackingCase{"NitroAlone", {1.0f, 0.0f, 0.0f, 0.0f, 10.4f, 20.6f, 30.5f, false, true},
                    {1000, 0, 0, 0, 10 * 4194304 + 21 * 8192 + 30 * 16 + 4}}),
    [](const ::testing::TestParamInfo<PackingCase>& param) { return std::string(param.param.name); });

// The three angles take nine bits each, from bits 22, 13 and 4 upwards, with the handbrake in bit
// 3 and nitro in bit 2. Nine bits reach 511, so 360 fits and must not wrap to 0.
TEST(GhostFrames, UnpackGivesBackEveryWholeAngleAndBothFlags) {
    for (int angle = 0; angle <= 360; ++angle)
        for (int flags = 0; flags < 4; ++flags) {
            // Counting flags from 0 to 3 gives all four combinations; 2, for example, is nitro
            // without drift.
            const int drift = flags & 1, nitro = flags >> 1;
            // Gives the second angle another value than the first, so swapped fields are noticed:
            // angle 100 goes with 339 and 260. As 7 and 361 share no factor, this angle also takes
            // every value from 0 to 360.
            const int other = (angle * 7) % 361;
            const auto packed = RaceGhost::PackInt(angle, other, 360 - angle, drift, nitro);
            const auto unpacked = RaceGhost::UnpackInt(packed);
            ASSERT_EQ(unpacked, (std::array<int, 5>{angle, other, 360 - angle, drift, nitro})) << angle << " " << flags;
            // The largest first angle gives 360 * 4194304 = 1509949440, below 2 to the power 31,
            // so the packed value is never negative.
            ASSERT_EQ(static_cast<std::uint32_t>(packed) & 0x80000003u, 0u) << "bits 0, 1 and 31 stay clear";
        }
}

TEST(GhostFrames, ARunReadsBackItsSamplesAndDropsATrailingPartialFrame) {
    RaceGhost ghost;
    ghost.data = RaceGhost::CreateGhostData(std::vector<RecordEntry>{
        {0.0f, 1.0f, 2.0f, 3.0f, 10.0f, 180.0f, 0.0f, false, true},
        {1.5f, -1.25f, 2.0f, 13.0f, 10.0f, 181.0f, 359.0f, true, false}});
    // Makes eleven integers: two whole frames of five and one left over.
    ghost.data->push_back(77); // a cut frame
    const auto records = ghost.GetRecords();
    ASSERT_EQ(records.size(), 2u);
    // The values are whole thousandths and whole degrees, so nothing is rounded and exact equality
    // holds.
    EXPECT_EQ(records[1], (RecordEntry{1.5f, -1.25f, 2.0f, 13.0f, 10.0f, 181.0f, 359.0f, true, false}));
    EXPECT_TRUE(RaceGhost().GetRecords().empty()) << "a record without a run";
}

// Two cars in the catalogue, 0 and 4, with their stars.
class GhostJson : public ::testing::Test {
protected:
    // Parsing looks up the ghost's car, so both the catalogue and the car list must be in place
    // before a test parses anything. The two cars have different stars, 2 and 5, which shows whose
    // stars were taken.
    void SetUp() override {
        world = std::make_unique<Engine::World>();
        auto road = std::make_shared<Game::CarModel>();
        road->configId = 0;
        road->stars = 2;
        auto other = std::make_shared<Game::CarModel>();
        other->configId = 4;
        other->stars = 5;
        OnlineTesting::ActivateCatalogue({0, 4});
        Game::CarSystem::SetCars({road, other}, 0);
    }
    void TearDown() override {
        // The car list and the active configuration are static and would otherwise reach the next
        // test.
        Game::CarSystem::SetCars({}, 0);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        world.reset();
    }
    std::unique_ptr<Engine::World> world;

    // Default names are drawn at random, so a test can only check that a name is in the list.
    static bool IsDefaultName(const std::string& name) {
        const auto& names = Game::MatchSystem::DefaultNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static std::vector<int> Default(int car) { return {car, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }
};

// The user may be a plain id with the name beside it, an object carrying its own fields, or
// missing or unusable. The last gives an anonymous ghost with a default name and not a refusal.
TEST_F(GhostJson, TheUserMemberInItsThreeForms) {
    const auto byId = RaceGhost::Parse(json::parse(R"({"_id": "g1", "user": "u7", "username": "Nadia", "time": 3.5,
                                                       "visuals": [4, 1, 0, 0, 0, 0, 0, 0, 0, 0]})"));
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->id, "g1");
    EXPECT_EQ(byId->UserId(), "u7");
    EXPECT_EQ(byId->Username(), "Nadia");
    EXPECT_EQ(byId->user.distinctId, std::nullopt);
    // No stars were sent, so they come from the car in the visuals; the next ghost sends 9 and
    // keeps it.
    EXPECT_EQ(byId->stars, 5) << "the stars of car 4";
    EXPECT_EQ(byId->CarId(), 4);

    const auto byObject =
        RaceGhost::Parse(json::parse(R"({"user": {"_id": "u8", "distinctId": "d8", "username": "Omar"}, "stars": 9})"));
    ASSERT_NE(byObject, nullptr);
    EXPECT_EQ(byObject->UserId(), "u8");
    EXPECT_EQ(byObject->user.distinctId, "d8");
    EXPECT_EQ(byObject->Username(), "Omar");
    EXPECT_EQ(byObject->stars, 9);
    // Visuals that were not sent stay empty, whereas faulty ones are replaced by the car's plain
    // look.
    EXPECT_EQ(byObject->visuals, std::nullopt);

    // A user of the wrong type is treated exactly like a missing one.
    for (const char* text : {R"({"time": 2})", R"({"user": 12})"}) {
        const auto anonymous = RaceGhost::Parse(json::parse(text));
        ASSERT_NE(anonymous, nullptr) << text;
        EXPECT_EQ(anonymous->UserId(), std::nullopt) << text;
        EXPECT_EQ(anonymous->user.distinctId, std::nullopt) << text;
        EXPECT_TRUE(IsDefaultName(anonymous->Username())) << anonymous->Username();
    }
}

// What the service may send that the game never trusts.
struct ParseCase {
    const char* name;
    const char* text;
    // When true, Parse must return null and the expected visuals are not looked at.
    bool refused;
    std::optional<std::vector<int>> visuals; // when read
};

// Built on GhostJson because whether a car is known depends on the catalogue set up there.
class GhostParse : public GhostJson, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(GhostParse, ServiceValuesAreCheckedNeverTrusted) {
    const ParseCase& c = GetParam();
    const auto ghost = RaceGhost::Parse(json::parse(c.text));
    if (c.refused) {
        EXPECT_EQ(ghost, nullptr);
        return;
    }
    ASSERT_NE(ghost, nullptr);
    // Compares the whole optional, so a missing look and a look of zeros count as different.
    EXPECT_EQ(ghost->visuals, c.visuals);
}

// An unknown car refuses the whole ghost, even if stars were sent. A known car with a faulty look
// keeps the ghost but loses all of the look: in NegativeIndex the valid colour 1 also falls back
// to 0. Nine numbers instead of ten count as faulty too. A wrong type in the time, the frames or
// the map refuses the ghost.
INSTANTIATE_TEST_SUITE_P(
    , GhostParse,
    ::testing::Values(
        ParseCase{"NoCar", R"({"visuals": [9, 0, 0, 0, 0, 0, 0, 0, 0, 0]})", true, {}},
        ParseCase{"NoCarWithStars", R"({"visuals": [9, 0, 0, 0, 0, 0, 0, 0, 0, 0], "stars": 3})", true, {}},
        ParseCase{"NineLooks", R"({"visuals": [4, 1, 1, 1, 1, 1, 1, 1, 1]})", false, std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"ColourOutOfRange", R"({"visuals": [4, 99, 0, 0, 0, 0, 0, 0, 0, 0]})", false,
                  std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"NegativeIndex", R"({"visuals": [4, 1, 0, 0, -1, 0, 0, 0, 0, 0]})", false,
                  std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"LooksOfTheCar", R"({"visuals": [4, 3, 1, 2, 0, 0, 1, 2, 3, 1]})", false,
                  std::vector<int>{4, 3, 1, 2, 0, 0, 1, 2, 3, 1}},
        ParseCase{"TextLooks", R"({"visuals": [0, "red", 0, 0, 0, 0, 0, 0, 0, 0]})", false,
                  std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"NotAnObject", R"([1, 2])", true, {}},
        ParseCase{"TimeAsText", R"({"time": "fast"})", true, {}},
        ParseCase{"FramesOfText", R"({"data": [1, "x", 3, 4, 5]})", true, {}},
        ParseCase{"MapAsList", R"({"map": [1]})", true, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

// Performance is optional, so a bad one is dropped and the ghost kept, while a time that is not
// finite refuses the ghost.
TEST_F(GhostJson, PerformanceTimeAndFramesAreCheckedAndAListSkipsWhatIsRefused) {
    const auto ghost = RaceGhost::Parse(json::parse(
        R"({"time": 31.25, "carPerf": [0.5, 100, 20, 30], "partPerf": [1, 2, 3], "data": [1, 2, 3, 4, 5, 6, 7]})"));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->carPerf, (std::vector<float>{0.5f, 100.0f, 20.0f, 30.0f}));
    EXPECT_EQ(ghost->partPerf, std::nullopt) << "three numbers are no performance";
    // Seven integers hold one whole frame of five; the last two are left out.
    EXPECT_EQ(ghost->data, (std::vector<int>{1, 2, 3, 4, 5})) << "the cut frame is dropped";
    EXPECT_EQ(RaceGhost::Parse(json::parse(R"({"carPerf": [1, 2, 3, "x"]})"))->carPerf, std::nullopt);

    json infinite = json::object();
    // JSON text cannot express infinity, so the value is set directly instead of being parsed.
    infinite["time"] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RaceGhost::Parse(infinite), nullptr);

    const auto list = RaceGhost::ParseList(json::parse(
        R"([{"_id": "a"}, {"_id": "b", "visuals": [9]}, 7, {"_id": "c", "visuals": [4]}])"));
    // Entry b names the unknown car 9 and the number 7 is no object, so both are skipped. Entry c
    // has an incomplete look but a known car, so it stays, and the order is kept.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "a");
    EXPECT_EQ(list[1]->id, "c");
    // Anything other than a list gives an empty result and no error.
    EXPECT_TRUE(RaceGhost::ParseList(json::parse(R"({"a": 1})")).empty());
    EXPECT_TRUE(RaceGhost::ParseList(nullptr).empty());
}

TEST_F(GhostJson, TheFormSentHasItsKeysInOrderAndReadsBack) {
    RaceGhost ghost;
    ghost.user = {std::string("u1"), std::string("d1"), "Nadia"};
    ghost.map = 3;
    ghost.track = 2;
    ghost.version = 7;
    ghost.time = 42.5f;
    ghost.carType = Game::CarType::Sports;
    ghost.stars = 4;
    ghost.potential = 120;
    ghost.data = std::vector<int>{1000, 1, 2, 3, 4};
    ghost.visuals = std::vector<int>{4, 1, 0, 0, 0, 0, 0, 0, 0, 2};
    // Needs the ordered type: plain nlohmann json sorts its keys by name, and the order checked
    // below would be lost.
    const nlohmann::ordered_json sent = ghost.ToDictionary();
    std::vector<std::string> keys;
    for (const auto& [key, value] : sent.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"mode", "rule", "level", "map", "track", "time", "data", "carPerf",
                                              "partPerf", "visuals", "user", "username", "distinctId", "type", "stars",
                                              "potential", "version"}));
    EXPECT_EQ(sent["level"], -1) << "no licence level";
    // A value that is not set is written as null; its key is not left out.
    EXPECT_TRUE(sent["carPerf"].is_null());

    // Goes through text, as a real request does, and back into the plain json type that Parse
    // takes.
    const auto back = RaceGhost::Parse(json::parse(sent.dump()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->UserId(), "u1");
    EXPECT_EQ(back->Username(), "Nadia");
    EXPECT_EQ(back->map, 3);
    EXPECT_EQ(back->track, 2);
    EXPECT_EQ(back->version, 7);
    // 42.5 is exact in binary, so it survives the text form and can be compared for equality.
    EXPECT_EQ(back->time, 42.5f);
    EXPECT_EQ(back->carType, Game::CarType::Sports);
    EXPECT_EQ(back->stars, 4);
    EXPECT_EQ(back->potential, 120);
    EXPECT_EQ(back->data, ghost.data);
    EXPECT_EQ(back->visuals, ghost.visuals);
}

// Both changes are random, so they are repeated twenty times and checked against ranges and lists,
// not fixed values. The run and the user id must stay the same each time.
TEST_F(GhostJson, ADifferentColourAndADifferentCarKeepTheRun) {
    RaceGhost ghost;
    ghost.data = std::vector<int>{1, 2, 3, 4, 5};
    ghost.time = 12.0f;
    ghost.user = {std::string("u1"), std::string("d1"), "Nadia"};
    ghost.visuals = std::vector<int>{0, 3, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 20; ++i) {
        const auto coloured = ghost.ChangeRandomColor();
        EXPECT_EQ(coloured->data, ghost.data);
        EXPECT_EQ(coloured->UserId(), "u1");
        ASSERT_TRUE(coloured->visuals);
        EXPECT_GE((*coloured->visuals)[1], 0);
        // Colours run from 0 to 7, and a draw may return the source's own colour 3.
        EXPECT_LE((*coloured->visuals)[1], 7);
        EXPECT_EQ((*ghost.visuals)[1], 3) << "the source keeps its colour";
        const auto other = ghost.ChangeRandomCar();
        EXPECT_EQ(other->data, ghost.data);
        EXPECT_EQ(other->UserId(), "u1");
        // Changing the car also hides the driver: the distinct id goes and a default name replaces
        // "Nadia", while the user id stays.
        EXPECT_EQ(other->user.distinctId, std::nullopt);
        EXPECT_TRUE(IsDefaultName(other->Username()));
        // Cars 0 and 4 are the only ones in the catalogue, so any other number would be a car the
        // game does not know.
        EXPECT_TRUE(other->CarId() == 0 || other->CarId() == 4) << "a car of the player's class";
    }
}

TEST(UserData, ParseAndTheFormSent) {
    // An object with missing fields gives empty texts, not a missing distinct id or a random name;
    // those are for values that are no object at all.
    const auto onlyId = Game::UserData::Parse(json::parse(R"({"_id": "x"})"));
    EXPECT_EQ(onlyId.id, "x");
    EXPECT_EQ(onlyId.distinctId, "");
    EXPECT_EQ(onlyId.username, "");
    for (const json& value : {json(nullptr), json::array({1}), json("u"), json(3)}) {
        const auto none = Game::UserData::Parse(value);
        EXPECT_EQ(none.id, std::nullopt) << value;
        EXPECT_EQ(none.distinctId, std::nullopt) << value;
        EXPECT_FALSE(none.username.empty()) << "a random default name";
    }
    const Game::UserData fresh{std::nullopt, std::string("d1"), "Nadia"};
    // A missing id is sent as null, and the key written is "id", while Parse reads "_id".
    EXPECT_EQ(fresh.ToDictionary().dump(), R"({"id":null,"username":"Nadia","distinctId":"d1"})");
}

// Making up a name (the player's first record at a race's countdown, an anonymous ghost's) leaves the
// engine's shared random numbers, which a seeded race draws its offers and enemy shots from, as they
// were; the names still spread over the list.
TEST(DefaultNames, AreDrawnWithoutMovingTheSharedRandomNumbers) {
    Engine::Random::InitState(7);
    // Must be a copy, as a reference would follow the generator and the comparison below would
    // always hold.
    const Engine::Random::State before = Engine::Random::state();
    std::set<std::string> drawn;
    const auto& names = Game::MatchSystem::DefaultNames();
    ASSERT_FALSE(names.empty());
    for (int i = 0; i < 200; ++i) {
        const std::string name = Game::MatchSystem::GetRandomName();
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        drawn.insert(name);
        // Covers the second way to make up a name, so the shared state is checked against 400
        // draws in all.
        drawn.insert(Game::UserData::Random().username);
    }
    const Engine::Random::State after = Engine::Random::state();
    EXPECT_EQ(after.s0, before.s0);
    EXPECT_EQ(after.s1, before.s1);
    EXPECT_EQ(after.s2, before.s2);
    EXPECT_EQ(after.s3, before.s3);
    // Guards against a name that never changes, which would also leave the shared numbers
    // untouched.
    EXPECT_GT(drawn.size(), 1u);
}

} // namespace
