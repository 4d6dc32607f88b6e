/*
 * Checks the game storage from typed properties down to the text in the file. A property belongs
 * to a container, and a container is one entry of the preference store: a JSON object whose values
 * are themselves JSON texts kept as strings. Tests change a property, save it and compare the file
 * through a second reader, or restart the storage to read it back. The rest covers damaged texts,
 * batches, failed writes, deletion and nesting, where the rule is that damage costs only the value
 * concerned and that its text is kept.
 */
#include "StorageTestSupport.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/ArgumentException.h"
#include "game/core/storage/JsonStorageSerializer.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace StorageTest {

// The numbers are part of the stored form, since enumerations are written as numbers. Epic is
// stored as 2.
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

struct Part {
    int id = 0;
    Rarity rarity = Rarity::Common;
};

// The initial values matter to the reading tests: a record that lacks a member keeps level 3 or
// the name "starter".
struct Vehicle {
    int level = 3;
    std::string name = "starter";
    std::vector<Part> parts;
};

// Adds its own fields to inherited ones. In the stored text the fields of both types stand side by
// side in a single object.
struct TunedVehicle : Vehicle {
    float boost = 1.5f;
    std::map<std::string, float> bestTimes;

    int Secret() const { return _secret; }
    void SetSecret(int value) { _secret = value; }

private:
    // Lets the reflection code reach the private field below; without it the registration of
    // _secret could not name that member.
    ENGINE_REFLECT_ACCESS(TunedVehicle);
    int _secret = 7; // stored with scenes, never with the game's saved data
};

ENGINE_REFLECT_ENUM(Rarity, "Tests.Storage.Rarity", VALUE(Common), VALUE(Rare), VALUE(Epic));
ENGINE_REFLECT(Part, "Tests.Storage.Part", FIELD(id), FIELD(rarity));
ENGINE_REFLECT(Vehicle, "Tests.Storage.Vehicle", FIELD(level), FIELD(name), FIELD(parts));
// _secret is registered as a serialized field and not as a plain one, which is the difference the
// storage uses to leave it out.
ENGINE_REFLECT_BASES(TunedVehicle, "Tests.Storage.TunedVehicle", BASES(Vehicle), FIELD(boost),
                     FIELD(bestTimes), SERIALIZED_FIELD(_secret));

// A record that holds records of its own kind: the reader goes one level deeper for each level of
// the text.
struct Branch {
    int leaves = 0;
    std::vector<Branch> branches;
};
ENGINE_REFLECT(Branch, "Tests.Storage.Branch", FIELD(leaves), FIELD(branches));

// Has no reflection entry, so the serializer cannot write it. Creating such a property works;
// saving it throws.
struct NotReflected {
    int value = 0;
};

} // namespace StorageTest

namespace {

using namespace StorageTest;
using Tamsol::Storage::Storage;
using Json = nlohmann::json;

class GameStorage : public StorageTesting::StorageFile {};

TEST_F(GameStorage, AFreshInstallReadsDefaultsAndWritesNothingUntilASave) {
    auto counter = Storage::GetProperty<unsigned>("LaunchCounter", 0u);
    auto sfx = Storage::GetProperty<bool>("SfxOn", true, "Settings");
    EXPECT_EQ(counter->Value(), 0u);
    EXPECT_TRUE(sfx->Value());
    // Asking for a property and reading its default must not touch the file, so neither container
    // has an entry yet.
    EXPECT_EQ(OnDisk("Storage$$General"), "<absent>");
    EXPECT_EQ(OnDisk("Storage$$Settings"), "<absent>");

    counter->SetValue(5);
    counter->Save();
    // The number is stored as the string "5", because a container maps each key to the JSON text
    // of its value. The other container was not saved and stays absent.
    EXPECT_EQ(OnDisk("Storage$$General"), R"({"LaunchCounter":"5"})");
    EXPECT_EQ(OnDisk("Storage$$Settings"), "<absent>");
}

TEST_F(GameStorage, TheSameKeyAndTypeGiveTheSameObjectAndTheFirstDefault) {
    auto first = Storage::GetProperty<int>("UsernameUpdateTimes", -1, "Settings");
    auto second = Storage::GetProperty<int>("UsernameUpdateTimes", 40, "Settings");
    // The key already has an object of this type, so the second call returns it and its own
    // default of 40 is ignored.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Value(), -1);
}

TEST_F(GameStorage, ANullOrEmptyContainerNameIsTheGeneralContainer) {
    // A missing name, an empty one and "General" all lead to the same container. Its key in the
    // store is the name with "Storage$$" in front.
    EXPECT_EQ(&Storage::GetContainer(), &Storage::GetContainer("General"));
    EXPECT_EQ(Storage::GetContainer("").Key(), "Storage$$General");
    auto exp = Storage::GetProperty<int>("PlayerExp", 0);
    exp->SetValue(250);
    exp->Save();
    EXPECT_EQ(Json::parse(OnDisk("Storage$$General"))["PlayerExp"], "250");
}

TEST_F(GameStorage, TextWithQuotesAndBackslashesSurvivesARestartEscapedTwice) {
    const std::string tricky = "q\"b\\s";
    auto source = Storage::GetProperty<std::string>("SavedBoxSource", "");
    source->SetValue(tricky);
    source->Save();

    const std::string raw = OnDisk("Storage$$General");
    // The value q"b\s is first written as the JSON text "q\"b\\s". That text then becomes a string
    // inside the container's object, so each quote and backslash in it is escaped once more.
    EXPECT_EQ(raw, R"({"SavedBoxSource":"\"q\\\"b\\\\s\""})");
    const Json map = Json::parse(raw);
    ASSERT_TRUE(map.is_object());
    for (const auto& [key, value] : map.items())
        EXPECT_TRUE(value.is_string()) << key;

    Restart();
    EXPECT_EQ(Storage::GetProperty<std::string>("SavedBoxSource", "")->Value(), tricky);
}

TEST_F(GameStorage, RecordsKeepTheirPublicFieldsOnlyAndEnumerationsAsNumbers) {
    auto car = Storage::GetProperty<std::shared_ptr<TunedVehicle>>("Car", nullptr, "Cars");
    EXPECT_EQ(car->Value(), nullptr);
    // The property holds a shared pointer, so the changes below reach the stored record through
    // Value without another SetValue. Nothing is written until Save.
    car->SetValue(std::make_shared<TunedVehicle>());
    car->Value()->level = 9;
    car->Value()->name = "Hornet";
    car->Value()->parts = {{4, Rarity::Epic}, {5, Rarity::Rare}};
    car->Value()->boost = 0.1f;
    car->Value()->bestTimes = {{"0_1", 61.25f}};
    car->Value()->SetSecret(99);
    car->Save();

    // Two parses are needed: the outer one gives the container's map, the inner one the record
    // kept in it as text.
    const Json stored = Json::parse(Json::parse(OnDisk("Storage$$Cars"))["Car"].get<std::string>());
    // Objects are compared by member, so the order of the fields does not matter. The float 0.1f
    // has to be written as 0.1; its exact value as a double would not equal the parsed number.
    // _secret must be missing.
    EXPECT_EQ(stored, Json::parse(R"({"boost":0.1,"bestTimes":{"0_1":61.25},"level":9,"name":"Hornet",
                                      "parts":[{"id":4,"rarity":2},{"id":5,"rarity":1}]})"));

    Restart();
    auto reread = Storage::GetProperty<std::shared_ptr<TunedVehicle>>("Car", nullptr, "Cars");
    ASSERT_NE(reread->Value(), nullptr);
    EXPECT_EQ(reread->Value()->level, 9);
    EXPECT_EQ(reread->Value()->name, "Hornet");
    ASSERT_EQ(reread->Value()->parts.size(), 2u);
    EXPECT_EQ(reread->Value()->parts[0].rarity, Rarity::Epic);
    EXPECT_FLOAT_EQ(reread->Value()->boost, 0.1f);
    EXPECT_FLOAT_EQ(reread->Value()->bestTimes.at("0_1"), 61.25f);
    // The 99 set before the save was never stored, so the new record has the 7 its constructor
    // gives.
    EXPECT_EQ(reread->Value()->Secret(), 7);
}

// A value read from its stored text, as the serializer reads it with a default.
struct ReadCase {
    const char* text;
    int expectedLevel;
    const char* expectedName;
};
class RecordReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordReading, MatchesMembersByNameAndKeepsConstructorValuesForAbsentOnes) {
    Tamsol::Storage::JsonStorageSerializer serializer;
    // The fallback also has level 3, so only the name tells whether a new record was filled
    // ("starter") or the default was returned ("fallback").
    const auto fallback = std::make_shared<Vehicle>();
    fallback->name = "fallback";
    const auto read =
        serializer.Deserialize<std::shared_ptr<Vehicle>>(std::string(GetParam().text), fallback);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->level, GetParam().expectedLevel);
    EXPECT_EQ(read->name, GetParam().expectedName);
}

// An unknown member such as "wings" is ignored, and an empty object is a valid record. One member
// of the wrong type rejects the whole record: with "level":"high", or a bare 3 among the parts,
// the fallback comes back and not a half-filled vehicle.
INSTANTIATE_TEST_SUITE_P(, RecordReading,
                         ::testing::Values(ReadCase{R"({"level":4})", 4, "starter"},
                                           ReadCase{R"({"name":"X","wings":2,"level":1})", 1, "X"},
                                           ReadCase{R"({})", 3, "starter"},
                                           ReadCase{R"({"level":"high"})", 3, "fallback"},
                                           ReadCase{R"({"parts":[{"id":1},3]})", 3, "fallback"},
                                           ReadCase{R"([1,2])", 3, "fallback"},
                                           ReadCase{"{", 3, "fallback"}));

struct ScalarCase {
    const char* text;
    int expected;
};
class IntReading : public ::testing::TestWithParam<ScalarCase> {};

// The default of -5 appears in none of the texts, so getting it back always means a rejection.
// There is no conversion: a quoted number, a fraction and true are refused, and 4294967296 is too
// large for an int.
TEST_P(IntReading, TakesTheDefaultForTextThatIsNoInt) {
    Tamsol::Storage::JsonStorageSerializer serializer;
    EXPECT_EQ(serializer.Deserialize<int>(std::string(GetParam().text), -5), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, IntReading,
                         ::testing::Values(ScalarCase{"12", 12}, ScalarCase{"-3", -3}, ScalarCase{"null", -5},
                                           ScalarCase{"\"12\"", -5}, ScalarCase{"1.5", -5},
                                           ScalarCase{"4294967296", -5}, ScalarCase{"", -5},
                                           ScalarCase{"true", -5}));

// A stored null is a real value for a pointer, unlike for an int, so the default record must not
// replace it. Writing an empty pointer gives the same text back.
TEST_F(GameStorage, AStoredNullReadsAsAnEmptyRecordNotTheDefault) {
    Tamsol::Storage::JsonStorageSerializer serializer;
    const auto read =
        serializer.Deserialize<std::shared_ptr<Vehicle>>(std::string("null"), std::make_shared<Vehicle>());
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(serializer.Serialize(std::shared_ptr<Vehicle>()), "null");
}

TEST_F(GameStorage, AMalformedPropertyTakesItsDefaultAndKeepsItsTextUntilSaved) {
    // The text goes straight into the store before the container is first asked for, so the
    // storage meets it as saved data.
    store->SetString("Storage$$Ranks", R"({"RankCups":"lots","PlayerMaxCups":"12"})");
    auto cups = Storage::GetProperty<int>("RankCups", 0, "Ranks");
    EXPECT_EQ(cups->Value(), 0);
    EXPECT_EQ(Storage::GetProperty<int>("PlayerMaxCups", 0, "Ranks")->Value(), 12);
    // Saving a neighbour rewrites the whole container. The text of RankCups must pass through
    // unchanged, because nobody has saved that property yet.
    Storage::GetProperty<int>("GrantedRankRewards", -1, "Ranks")->Save();
    EXPECT_EQ(Json::parse(OnDisk("Storage$$Ranks"))["RankCups"], "lots");
    cups->Save();
    EXPECT_EQ(Json::parse(OnDisk("Storage$$Ranks"))["RankCups"], "0");
}

using StorageTesting::Warnings;

TEST_F(GameStorage, AStoredValueOfAnotherTypeIsReportedWhenReadAndItsDefaultIsUsed) {
    // The first three texts are valid JSON of the wrong type for the property that will read them,
    // while RaceCounter fits. This keeps the check on types apart from the one on broken JSON.
    store->SetString("Storage$$General", R"({"PlayerExp":"\"lots\"","NewExpLevelReached":"5",)"
                                         R"("Currencies":"[1,\"two\"]","RaceCounter":"4"})");
    // The collector is created before the first read, because a warning is logged when the
    // property is first created from its text.
    Warnings warnings;
    EXPECT_EQ(Storage::GetProperty<int>("PlayerExp", 0)->Value(), 0);
    EXPECT_FALSE(Storage::GetProperty<bool>("NewExpLevelReached", false)->Value());
    EXPECT_EQ(Storage::GetProperty<std::vector<int>>("Currencies", {7})->Value(), std::vector<int>{7});
    EXPECT_EQ(Storage::GetProperty<unsigned>("RaceCounter", 0u)->Value(), 4u) << "a value that fits";
    EXPECT_EQ(Storage::GetProperty<int>("RankCups", 0, "Ranks")->Value(), 0) << "nothing stored";
    Storage::GetProperty<int>("PlayerExp", 0); // cached: not read again
    // The list is compared whole, so it also proves that the value that fits, the absent one and
    // the cached one log nothing. A warning quotes the stored text, the default used and the key
    // that keeps the text.
    EXPECT_EQ(warnings.lines,
              (std::vector<std::string>{
                  R"(Storage: 'PlayerExp' of 'Storage$$General' holds "lots", which does not read as Int32; 0 is used instead; )"
                  "the text is kept under 'PlayerExp$$Unreadable'",
                  "Storage: 'NewExpLevelReached' of 'Storage$$General' holds 5, which does not read as Boolean; "
                  "false is used instead; the text is kept under 'NewExpLevelReached$$Unreadable'",
                  R"(Storage: 'Currencies' of 'Storage$$General' holds [1,"two"], which does not read as List`1; [7] is used instead; )"
                  "the text is kept under 'Currencies$$Unreadable'"}));

    // The save that replaces the damaged texts keeps them beside their keys, in the same write.
    Storage::Save();
    EXPECT_EQ(Json::parse(OnDisk("Storage$$General")),
              Json::parse(R"({"PlayerExp":"0","PlayerExp$$Unreadable":"\"lots\"","NewExpLevelReached":"false",)"
                          R"("NewExpLevelReached$$Unreadable":"5","Currencies":"[7]",)"
                          R"("Currencies$$Unreadable":"[1,\"two\"]","RaceCounter":"4"})"));
}

TEST_F(GameStorage, AKeptTextStaysThroughLaterSavesAndAnEarlierOneIsNotReplaced) {
    // The missing bracket makes this text broken JSON, not just a value of the wrong type.
    store->SetString("Storage$$General", R"({"PlayerExp":"[1,2"})");
    store->Save();
    Restart();
    auto exp = Storage::GetProperty<int>("PlayerExp", 0);
    exp->SetValue(40);
    exp->Save();
    // A second save must not treat the new value 40 as another text to keep, nor drop the one
    // already kept.
    exp->Save();
    // An older game reads the entry as before: the kept text is one more member it never asks for.
    Restart();
    {
        Warnings quiet;
        EXPECT_EQ(Storage::GetProperty<int>("PlayerExp", 0)->Value(), 40);
        EXPECT_EQ(quiet.lines, std::vector<std::string>{});
    }
    EXPECT_EQ(Storage::GetContainer().StoredText("PlayerExp$$Unreadable"), "[1,2");

    // Damaged again, differently: the first text stays kept, and the report says this one goes.
    Storage::GetContainer().SaveText("PlayerExp", "1e300");
    Restart();
    Warnings warnings;
    // 1e300 is valid JSON but no int, so it counts as new damage. The place for a kept text is
    // taken by "[1,2", so the warning has to announce that 1e300 will be lost.
    EXPECT_EQ(Storage::GetProperty<int>("PlayerExp", 0)->Value(), 0);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("'PlayerExp$$Unreadable' already keeps an earlier text, so this one is "
                                     "replaced at the next save"),
              std::string::npos)
        << warnings.lines[0];
    Storage::Save();
    EXPECT_EQ(Json::parse(OnDisk("Storage$$General")),
              Json::parse(R"({"PlayerExp":"0","PlayerExp$$Unreadable":"[1,2"})"));
}

TEST_F(GameStorage, SavesInABatchReachTheFileTogetherWhenTheOutermostEnds) {
    auto exp = Storage::GetProperty<int>("PlayerExp", 0);
    auto cups = Storage::GetProperty<int>("RankCups", 0, "Ranks");
    Storage::GetProperty<bool>("SfxOn", true, "Settings")->Save();
    {
        // The batch lasts as long as this named object and ends with the block. An unnamed
        // temporary would end at once, and the saves would go out one by one.
        const Storage::SaveBatch outer;
        exp->SetValue(50);
        exp->Save();
        {
            const Storage::SaveBatch inner;
            cups->SetValue(3);
            cups->Save();
            // Clearing counts as a write too: the entry stays in the file, as checked below, until
            // the outer batch ends.
            Storage::Clear("Settings");
        }
        EXPECT_EQ(OnDisk("Storage$$Ranks"), "<absent>") << "an inner batch waits for the outer one";
        exp->SetValue(60);
        exp->Save();
        // Whatever else flushes the same store meanwhile writes none of it.
        store->SetString("Other", "x");
        // This flush writes the test's own key but no batch data, so a batch must hold its texts
        // back from the store and not merely delay the flush.
        store->Save();
        EXPECT_EQ(OnDisk("Other"), "x");
        EXPECT_EQ(OnDisk("Storage$$General"), "<absent>");
        EXPECT_EQ(OnDisk("Storage$$Ranks"), "<absent>");
        EXPECT_EQ(OnDisk("Storage$$Settings"), R"({"SfxOn":"true"})");
    }
    // Two saves of the same property in one batch leave one result, the last value of 60.
    EXPECT_EQ(OnDisk("Storage$$General"), R"({"PlayerExp":"60"})");
    EXPECT_EQ(OnDisk("Storage$$Ranks"), R"({"RankCups":"3"})");
    EXPECT_EQ(OnDisk("Storage$$Settings"), "<absent>");
}

TEST_F(GameStorage, ABatchLeftThroughAnExceptionWritesNothingAndTheNextSaveWritesAll) {
    auto exp = Storage::GetProperty<int>("PlayerExp", 0);
    auto wallet = Storage::GetProperty<std::vector<int>>("Currencies", {});
    try {
        const Storage::SaveBatch batch;
        exp->SetValue(50);
        exp->Save();
        // Changed in memory but never saved, unlike PlayerExp. The two checks after the exception
        // depend on this difference.
        wallet->Value() = {500, 0, 0, 0};
        Storage::GetProperty<NotReflected>("Odd", NotReflected{})->Save(); // throws
        // Reached only if the save above did not throw; without it the test could pass without
        // ever leaving the batch by an exception.
        ADD_FAILURE() << "the odd value was written";
    } catch (const Tamsol::Storage::StorageSerializationError&) {
    }
    EXPECT_EQ(OnDisk("Storage$$General"), "<absent>");
    // The deletion flushes the container, so the 50 saved inside the batch reaches the file now,
    // while the wallet waits for a save of its own. It also removes the value that cannot be
    // written, which would make the full save below throw again.
    Storage::DeleteProperty("Odd");
    EXPECT_EQ(Json::parse(OnDisk("Storage$$General")), Json::parse(R"({"PlayerExp":"50"})"));
    Storage::Save();
    EXPECT_EQ(Json::parse(OnDisk("Storage$$General")),
              Json::parse(R"({"PlayerExp":"50","Currencies":"[500,0,0,0]"})"));
}

TEST_F(GameStorage, ASaveThatCannotBeWrittenIsReportedOnceWithItsReason) {
    // A plain file where the store's folder should be: nothing can be written there, not even by root.
    const auto blocker = folder / "blocked";
    { std::ofstream(blocker) << "not a folder"; }
    Tamsol::Storage::Storage::Reset();
    // This store is local to the test and is gone before TearDown runs, so the storage must not go
    // on using it past the end of the body.
    Engine::PreferenceStore blocked(blocker / "preferences.db");
    Tamsol::Storage::Storage::Settings settings;
    settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(blocked);
    Storage::Init(std::move(settings));
    int raised = 0;
    // The event is static and the handler refers to a local counter, so it has to be removed
    // before the test ends.
    const auto handler = Storage::OnSaveFailed += [&raised] { ++raised; };
    EXPECT_FALSE(Storage::SaveFailed());

    auto exp = Storage::GetProperty<int>("PlayerExp", 0);
    exp->SetValue(60);
    exp->Save();
    Storage::GetProperty<int>("RankCups", 0, "Ranks")->Save();
    // By now a property in each of two containers and then everything has been saved without
    // success. The event may still have been raised only once.
    Storage::SaveAll();
    Storage::OnSaveFailed -= handler;

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Storage::SaveFailed());
    // The reason has to contain the path of the file, so that a reader of the message can find the
    // place that refused the write.
    EXPECT_NE(Storage::SaveFailure().find((blocker / "preferences.db").string()), std::string::npos)
        << Storage::SaveFailure();
    EXPECT_EQ(exp->Value(), 60) << "kept in memory";
    Tamsol::Storage::Storage::Reset(); // before the store it writes to goes
}

TEST_F(GameStorage, SavesThatAreWrittenReportNoFailure) {
    int raised = 0;
    const auto handler = Storage::OnSaveFailed += [&raised] { ++raised; };
    // The counterpart of the failing case: on a working store the event, the flag and the reason
    // all stay untouched.
    Storage::GetProperty<int>("PlayerExp", 0)->Save();
    Storage::SaveAll();
    Storage::OnSaveFailed -= handler;
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Storage::SaveFailed());
    EXPECT_EQ(Storage::SaveFailure(), "");
}

TEST_F(GameStorage, ASavePropertyWritesOnlyItsOwnValueAndTheOthersStoredTexts) {
    auto flags = Storage::GetProperty<int>("Flags", 0, "BattlePass");
    auto premium = Storage::GetProperty<bool>("PremiumActivated", false, "BattlePass");
    flags->SetValue(3);
    premium->SetValue(true);
    flags->Save();
    // PremiumActivated is already true in memory but has no stored text yet, so saving Flags
    // leaves it out. Saving the container by name then writes every property it has.
    EXPECT_EQ(Json::parse(OnDisk("Storage$$BattlePass")), Json::parse(R"({"Flags":"3"})"));
    Storage::Save("BattlePass");
    EXPECT_EQ(Json::parse(OnDisk("Storage$$BattlePass")),
              Json::parse(R"({"Flags":"3","PremiumActivated":"true"})"));
}

TEST_F(GameStorage, AValueChangedButNeverSavedIsGoneAfterARestart) {
    auto quality = Storage::GetProperty<int>("QualityLevel", 1, "Settings");
    quality->Save();
    quality->SetValue(2);
    // The restart drops the value 2 held in memory, and only the saved 1 is left to read.
    Restart();
    EXPECT_EQ(Storage::GetProperty<int>("QualityLevel", 1, "Settings")->Value(), 1);
}

TEST_F(GameStorage, SavingThroughAnOlderTypeWritesTheStoredTextReadAfresh) {
    auto asInt = Storage::GetProperty<int>("Mixed", 0);
    asInt->SetValue(4);
    asInt->Save();
    // Asking for the key as text puts a new object in the place of the int one. The old pointer
    // still works, but it no longer stands for the key.
    auto asText = Storage::GetProperty<std::string>("Mixed", "");
    asInt->SetValue(8);
    asInt->Save();
    // The 8 set on the replaced object is not written; its save leaves the stored 4 in place.
    // Otherwise a stale pointer could overwrite what the current object stands for.
    EXPECT_EQ(Json::parse(OnDisk("Storage$$General"))["Mixed"], "4");
    auto again = Storage::GetProperty<int>("Mixed", 0);
    // Asking for an int again does not bring the first object back: a new one is read from the
    // stored text.
    EXPECT_NE(again, asInt);
    EXPECT_EQ(again->Value(), 4);
}

TEST_F(GameStorage, SavingAPropertyAfterItsDeletionWritesItsOwnValue) {
    auto cups = Storage::GetProperty<int>("RankCups", 0, "Ranks");
    cups->SetValue(10);
    cups->Save();
    Storage::DeleteProperty("RankCups", "Ranks");
    // Deleting the last property leaves an empty object in the file, not a missing entry.
    EXPECT_EQ(OnDisk("Storage$$Ranks"), "{}") << "the deletion is flushed";

    cups->SetValue(11);
    cups->Save();
    EXPECT_EQ(OnDisk("Storage$$Ranks"), R"({"RankCups":"11"})");
    // Saving a deleted property registers the same object again, so later callers share it and do
    // not get a second copy.
    EXPECT_EQ(Storage::GetProperty<int>("RankCups", 0, "Ranks"), cups);
}

TEST_F(GameStorage, SavingAPropertyAfterAClearWritesItsOwnValue) {
    auto refresh = Storage::GetProperty<int>("Counter", 0, "TimeActions");
    refresh->SetValue(1);
    refresh->Save();
    Storage::Clear("TimeActions");
    // Unlike the deletion of a property, a clear removes the container's entry altogether. Saving
    // the cleared container then writes an empty object.
    EXPECT_EQ(OnDisk("Storage$$TimeActions"), "<absent>") << "the clear is flushed";
    Storage::Save("TimeActions");
    EXPECT_EQ(OnDisk("Storage$$TimeActions"), "{}");

    refresh->SetValue(2);
    // The property was created before the clear and is still held here. Its save must bring the
    // key back with the new value.
    refresh->Save();
    Restart();
    EXPECT_EQ(Storage::GetProperty<int>("Counter", 0, "TimeActions")->Value(), 2);
}

TEST_F(GameStorage, AnUnreadableContainerIsKeptAsideOnceAndTheDefaultsAreUsed) {
    std::vector<std::string> warnings;
    const auto handler = Engine::Debug::logMessageReceived +=
        [&warnings](std::string_view message, std::string_view, Engine::LogType type) {
            if (type == Engine::LogType::Warning) warnings.emplace_back(message);
        };
    // The text breaks off after the comma, so the container as a whole cannot be parsed and no
    // single property can be saved from it.
    store->SetString("Storage$$General", R"({"LaunchCounter":"5",)");
    store->Save();
    Restart();
    EXPECT_EQ(Storage::GetProperty<unsigned>("LaunchCounter", 0u)->Value(), 0u);
    EXPECT_EQ(OnDisk("Storage$$General$$Unreadable"), R"({"LaunchCounter":"5",)");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Storage$$General$$Unreadable"), std::string::npos) << warnings[0];

    // A later unreadable text does not replace the first one kept aside.
    store->SetString("Storage$$General", R"({"LaunchCounter":6})");
    store->Save();
    // This second text is valid JSON, but its value is the number 6 and not a string, which makes
    // the container unreadable as well. It is reported, yet the kept copy still holds the first
    // text.
    Restart();
    EXPECT_EQ(Storage::GetProperty<unsigned>("LaunchCounter", 0u)->Value(), 0u);
    EXPECT_EQ(OnDisk("Storage$$General$$Unreadable"), R"({"LaunchCounter":"5",)");
    EXPECT_EQ(warnings.size(), 2u);
    Engine::Debug::logMessageReceived -= handler;

    // A container of this name would share its key with the kept text and could overwrite it, so
    // the name is refused.
    EXPECT_THROW(Storage::GetContainer("General$$Unreadable"), Vantrel::ArgumentException);
}

TEST_F(GameStorage, AValueTheWriterCannotWriteLeavesTheStoredTextAlone) {
    auto counter = Storage::GetProperty<int>("RaceCounter", 0);
    counter->SetValue(2);
    counter->Save();
    auto odd = Storage::GetProperty<NotReflected>("Odd", NotReflected{});
    EXPECT_THROW(odd->Save(), Tamsol::Storage::StorageSerializationError);
    // The odd property is still registered, so saving the whole container fails too. The 3 must
    // not reach the file, because a container is written completely or not at all.
    counter->SetValue(3);
    EXPECT_THROW(Storage::Save(), Tamsol::Storage::StorageSerializationError);
    EXPECT_EQ(OnDisk("Storage$$General"), R"({"RaceCounter":"2"})");
}

TEST_F(GameStorage, SaveLogsTheKeyAndTheValueTypeName) {
    std::vector<std::string> lines;
    const auto handler = Engine::Debug::logMessageReceived +=
        [&lines](std::string_view message, std::string_view, Engine::LogType) {
            lines.emplace_back(message);
        };
    Storage::GetProperty<unsigned>("LaunchCounter", 0u)->Save();
    Storage::GetProperty<std::vector<int>>("Currencies", {})->Save();
    Storage::GetProperty<std::shared_ptr<Vehicle>>("Car", nullptr, "Cars")->Save();
    Storage::Save("Cars");
    Engine::Debug::logMessageReceived -= handler;
    // Only saves of single properties are logged, so the container save of Cars adds no fourth
    // line. The type name comes from the property's declared type; the car is null and is still
    // reported as Vehicle.
    EXPECT_EQ(lines, (std::vector<std::string>{"Storage Save: LaunchCounter (typeof UInt32)",
                                               "Storage Save: Currencies (typeof List`1)",
                                               "Storage Save: Car (typeof Vehicle)"}));
}

TEST_F(GameStorage, SaveAllAndClearAllReachEveryRegisteredContainer) {
    auto music = Storage::GetProperty<bool>("MusicOn", true, "Settings");
    auto version = Storage::GetProperty<std::string>("CarsVersion", "", "Cars");
    music->SetValue(false);
    version->SetValue("2");
    // Neither container is named here. Asking for a property in each of them was enough to
    // register both for the two calls that follow.
    Storage::SaveAll();
    EXPECT_EQ(OnDisk("Storage$$Settings"), R"({"MusicOn":"false"})");
    EXPECT_EQ(OnDisk("Storage$$Cars"), R"({"CarsVersion":"\"2\""})");
    Storage::ClearAll();
    EXPECT_EQ(OnDisk("Storage$$Settings"), "<absent>");
    EXPECT_EQ(OnDisk("Storage$$Cars"), "<absent>");
}

TEST_F(GameStorage, ListsAndMapsRoundTrip) {
    auto used = Storage::GetProperty<std::vector<int>>("UsedCdKeyGroups", {});
    // Value gives access to the stored list itself, so assigning to it changes the property
    // without SetValue. The map below is filled in the same way.
    used->Value() = {3, 1, 2};
    used->Save();
    auto times = Storage::GetProperty<std::map<std::string, float>>("EstimatedTimes", {});
    times->Value()["1_0_2"] = 42.5f;
    times->Save();
    EXPECT_EQ(Json::parse(OnDisk("Storage$$General")),
              Json::parse(R"({"UsedCdKeyGroups":"[3,1,2]","EstimatedTimes":"{\"1_0_2\":42.5}"})"));
    Restart();
    EXPECT_EQ(Storage::GetProperty<std::vector<int>>("UsedCdKeyGroups", {})->Value(),
              (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(
        (Storage::GetProperty<std::map<std::string, float>>("EstimatedTimes", {})->Value().at("1_0_2")),
        42.5f);
}

// Branches nested `depth` deep, the innermost with one leaf.
std::string NestedBranches(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"leaves":0,"branches":[)";
    // A depth of 2 gives two opening records, this leaf record inside them and two closings, so
    // the text holds depth + 1 records in all.
    text += R"({"leaves":1,"branches":[]})";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

TEST_F(GameStorage, ADamagedSaveNestedTwentyThousandDeepReadsAsDamagedAndIsKeptAside) {
    StorageTesting::Warnings warnings;
    // The depth is far beyond the 100 levels that must still be readable at the end of the test.
    // The point is that the read is refused and the program goes on running.
    const std::string deep = NestedBranches(20000);
    // A property whose stored text nests too deep, and a container that is nothing but nesting.
    store->SetString("Storage$$Garden", Json{{"Tree", deep}, {"Visits", "3"}}.dump());
    store->SetString("Storage$$Deep", std::string(20000, '[') + std::string(20000, ']'));
    store->Save();
    Restart();

    // The default has 5 leaves, which neither an empty Branch (0) nor the innermost record of the
    // text (1) could give.
    auto tree = Storage::GetProperty<Branch>("Tree", Branch{5, {}}, "Garden");
    EXPECT_EQ(tree->Value().leaves, 5);
    EXPECT_TRUE(tree->Value().branches.empty());
    // The damage stays within its own property: the neighbour in the same container still reads as
    // 3.
    EXPECT_EQ(Storage::GetProperty<int>("Visits", 0, "Garden")->Value(), 3);
    tree->Save();
    const Json garden = Json::parse(OnDisk("Storage$$Garden"));
    EXPECT_EQ(garden["Tree$$Unreadable"], deep);
    EXPECT_EQ(garden["Visits"], "3");

    EXPECT_EQ(Storage::GetProperty<int>("Level", 1, "Deep")->Value(), 1);
    // The brackets form an array where an object is expected, and all 20000 + 20000 characters
    // have to be kept, not a shortened copy.
    EXPECT_EQ(OnDisk("Storage$$Deep$$Unreadable").size(), 40000u);
    // One warning for each damaged text, in the order the two were read: the property in Garden
    // first, then the container Deep.
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_NE(warnings.lines[0].find("'Tree' of 'Storage$$Garden'"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[1].find("Storage$$Deep$$Unreadable"), std::string::npos) << warnings.lines[1];

    // Nesting the reader allows still reads.
    Storage::GetContainer("Garden").SaveText("Shallow", NestedBranches(100));
    Restart();
    // The address outlives the temporary pointer returned by GetProperty because the storage keeps
    // the property object itself.
    const Branch* level = &Storage::GetProperty<Branch>("Shallow", Branch{}, "Garden")->Value();
    // Each step goes down to the only child, at most 100 times. If the text had been refused or
    // cut short, the walk would stop early on a record with 0 leaves and the check below would
    // fail.
    for (int i = 0; i < 100 && level->branches.size() == 1; ++i)
        level = &level->branches[0];
    EXPECT_EQ(level->leaves, 1);
}

} // namespace
