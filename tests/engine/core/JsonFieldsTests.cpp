/*
 * Checks that reflected objects can be written to JSON and read back, with Garage as the main
 * sample. WriteFields asks a TestWriteContext for object ids and resource paths; ReadFields fills
 * an existing object and has a TestReadContext resolve them again and collect warnings. A wrong
 * value does not abort a read: the field keeps what it had and a warning names its path. Several
 * tests compare two garages by writing both and comparing the JSON, which covers the stored fields
 * in one go.
 */
#include "engine/core/JsonFields.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonTraits.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Reflect.h"
#include "engine/core/TestGarage.h"
#include "engine/core/TestVehicles.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"

namespace Tests::Reflection {
namespace {

using Engine::TypeOf;
using nlohmann::json;

// Keeps warnings for the test to inspect and resolves references to a small fixed world.
class TestReadContext : public Engine::ReadContext {
public:
    // Knows the single id 12; another id gives null, which the reader reports as a warning. The
    // wanted type is noted first, so failed lookups are recorded too.
    void* ResolveObject(std::int64_t id, const Engine::TypeInfo& wanted) override {
        wantedTypes.push_back(&wanted);
        if (id != 12) return nullptr;
        // The result travels as void*, so the address has to be adjusted to the wanted base here;
        // the receiver can no longer do it.
        return TypeOf<Car>()->Upcast(&rival, wanted);
    }
    void* ResolveResource(std::string_view path, const Engine::TypeInfo&) override {
        return path == "skins/blue" ? &blue : nullptr;
    }

    std::vector<std::string> warnings;
    std::vector<const Engine::TypeInfo*> wantedTypes;
    // References read through this context point at rival and blue, so the context must outlive
    // their use.
    Car rival;
    Skin blue{"blue"};

protected:
    void OnWarning(std::string_view message) override { warnings.emplace_back(message); }
};

class TestWriteContext : public Engine::WriteContext {
public:
    // Matches by address, so known must hold the same pointer as the field being written, that is,
    // one already converted to the field's type.
    std::optional<std::int64_t> ObjectId(const void* object, const Engine::TypeInfo&) override {
        if (object == known) return 12;
        return std::nullopt;
    }
    std::optional<std::string> ResourcePath(const void* resource, const Engine::TypeInfo&) override {
        if (resource == knownSkin) return "skins/blue";
        return std::nullopt;
    }

    const void* known = nullptr;
    const void* knownSkin = nullptr;
};

// Uses a context with no known object or resource, which is enough for garages whose references
// are unset.
json Write(const Garage& garage) {
    TestWriteContext context;
    return Engine::WriteFields(*TypeOf<Garage>(), &garage, context);
}

// Gives the fields values that differ from a new Garage, so one that is silently skipped on
// reading shows up in the round trip.
Garage FilledGarage() {
    Garage garage;
    garage.owner = "Ana";
    garage.slots = 6;
    garage.preferred = Drivetrain::AllWheel;
    // The second entry has no gear ratios; it must come back with an empty list and not with
    // default ones.
    garage.setups = {Tuning{0.8f, {4.0f, 2.5f, 1.0f}}, Tuning{1.2f, {}}};
    garage.bestLaps = {{"harbour", 61}, {"canyon", 75}};
    garage.sectorTimes = {{"harbour", {20.5f, 19.25f, 21.0f}}};
    garage.sponsorId = 44;
    garage.current.grip = 1.5f;
    garage.codes = {-3, 300};
    auto car = std::make_unique<Car>();
    car->gears = 7;
    car->mass = 990.0f;
    // Stored under the field name _topSpeed, though it is set and read through methods.
    car->SetTopSpeed(240.0f);
    car->tuning.gearRatios = {3.0f};
    garage.showcase = std::move(car);
    return garage;
}

TEST(JsonFields, NestedRecordsRoundTrip) {
    const Garage original = FilledGarage();
    const json written = Write(original);

    Garage read;
    TestReadContext context;
    ASSERT_TRUE(Engine::ReadFields(*TypeOf<Garage>(), &read, written, context));
    EXPECT_TRUE(context.warnings.empty());

    EXPECT_EQ(read.owner, "Ana");
    EXPECT_EQ(read.slots, 6);
    EXPECT_EQ(read.preferred, Drivetrain::AllWheel);
    ASSERT_EQ(read.setups.size(), 2u);
    EXPECT_EQ(read.setups[0].gearRatios, (std::vector<float>{4.0f, 2.5f, 1.0f}));
    EXPECT_TRUE(read.setups[1].gearRatios.empty());
    EXPECT_EQ(read.bestLaps, original.bestLaps);
    EXPECT_EQ(read.sectorTimes, original.sectorTimes);
    EXPECT_EQ(read.sponsorId, 44);
    EXPECT_EQ(read.current.grip, 1.5f);
    EXPECT_EQ(read.codes, original.codes);
    // showcase is declared with a base type, so the cast shows that the concrete type was
    // recreated and not just the base part.
    auto* car = dynamic_cast<Car*>(read.showcase.get());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gears, 7);
    EXPECT_EQ(car->mass, 990.0f);
    EXPECT_EQ(car->TopSpeed(), 240.0f);
    EXPECT_EQ(car->tuning.gearRatios, (std::vector<float>{3.0f}));
    // Writing the copy again catches differences in stored fields that the checks above do not
    // name.
    EXPECT_EQ(Write(read), written);
}

TEST(JsonFields, WritesTheStoredFieldsOnly) {
    Car car;
    TestWriteContext context;
    const json written = Engine::WriteFields(*TypeOf<Car>(), &car, context);
    EXPECT_TRUE(written.contains("_topSpeed"));
    EXPECT_TRUE(written.contains("mass"));
    EXPECT_FALSE(written.contains("_odometer"));
    EXPECT_FALSE(written.contains("wheels"));
    EXPECT_FALSE(written.contains("built"));
    EXPECT_EQ(written.at("tuning"), (json{{"grip", 1.0}, {"gearRatios", {3.5, 2.1}}}));
}

TEST(JsonFields, PolymorphicOwnedObjectsCarryTheirTypeName) {
    Garage garage;
    garage.showcase = std::make_unique<SportsCar>();
    const json written = Write(garage);
    // The type name is written without its assembly part.
    EXPECT_EQ(written.at("showcase").at(std::string(Engine::JsonTypeKey)), "Tests.Reflection.SportsCar");
    EXPECT_EQ(written.at("showcase").at("spoiler"), true);
    // Enums are written as numbers, though names are accepted on reading.
    EXPECT_EQ(written.at("preferred"), 1);
    // An unset optional value is written as null and not left out; the same goes for the empty
    // showcase below.
    EXPECT_EQ(written.at("sponsorId"), nullptr);

    Garage empty;
    EXPECT_EQ(Write(empty).at("showcase"), nullptr);
}

struct ShowcaseCase {
    json value;
    const char* createdType; // null: nothing is created
    bool warns;
};

// Failing cases are then reported by their JSON text, as with the other PrintTo functions here.
void PrintTo(const ShowcaseCase& value, std::ostream* out) {
    *out << value.value.dump();
}

class ShowcaseRead : public ::testing::TestWithParam<ShowcaseCase> {};

TEST_P(ShowcaseRead, CreatesOnlyTypesDerivedFromTheDeclaredOne) {
    Garage garage;
    TestReadContext context;
    Engine::ReadFields(*TypeOf<Garage>(), &garage, json{{"showcase", GetParam().value}}, context);
    EXPECT_EQ(!context.warnings.empty(), GetParam().warns);
    if (!GetParam().createdType) {
        EXPECT_EQ(garage.showcase, nullptr);
        return;
    }
    ASSERT_NE(garage.showcase, nullptr);
    // typeid of the dereferenced pointer gives the dynamic type, which is what the type name in
    // the JSON selected.
    EXPECT_EQ(Engine::TypeRegistry::Instance().Get(typeid(*garage.showcase))->FullName(),
              GetParam().createdType);
}

// An explicit null and a refused type both leave showcase empty, but just the refusal warns.
INSTANTIATE_TEST_SUITE_P(
    , ShowcaseRead,
    ::testing::Values(ShowcaseCase{{{"$type", "Tests.Reflection.Buggy"}, {"suspension", 0.5}},
                                   "Tests.Reflection.Buggy",
                                   false},
                      // Former names work here as everywhere.
                      ShowcaseCase{{{"$type", "Tests.Reflection.Automobile"}}, "Tests.Reflection.Car", false},
                      // Without a type name the declared type is made.
                      ShowcaseCase{{{"mass", 700}}, "Tests.Reflection.Vehicle", false},
                      ShowcaseCase{nullptr, nullptr, false},
                      // Outside input may not create types outside the declared hierarchy.
                      ShowcaseCase{{{"$type", "Tests.Reflection.Tuning"}}, nullptr, true},
                      ShowcaseCase{{{"$type", "Tests.Reflection.AbstractTruck"}}, nullptr, true},
                      ShowcaseCase{{{"$type", "No.Such.Type"}}, nullptr, true},
                      ShowcaseCase{{{"$type", 3}}, nullptr, true},
                      ShowcaseCase{json::array(), nullptr, true}));

TEST(JsonFields, UnknownMembersAreIgnored) {
    Garage garage;
    TestReadContext context;
    // A "$type" at the top level creates nothing, since the Garage already exists; it is passed
    // over like "roof", even with a name that fits no type.
    Engine::ReadFields(*TypeOf<Garage>(), &garage, json{{"slots", 3}, {"roof", "open"}, {"$type", "x"}},
                       context);
    EXPECT_EQ(garage.slots, 3);
    EXPECT_TRUE(context.warnings.empty());
}

TEST(JsonFields, AbsentMembersKeepTheirValues) {
    Garage garage;
    garage.current.gearRatios = {9.0f};
    TestReadContext context;
    // A nested record is updated in place: grip changes, while gearRatios, which the JSON does not
    // mention, keeps its 9.0.
    Engine::ReadFields(*TypeOf<Garage>(), &garage, json{{"current", {{"grip", 2.0}}}}, context);
    EXPECT_EQ(garage.current.grip, 2.0f);
    EXPECT_EQ(garage.current.gearRatios, (std::vector<float>{9.0f}));
    EXPECT_EQ(garage.owner, "nobody");
}

TEST(JsonFields, ReadingSomethingOtherThanAnObjectChangesNothing) {
    Garage garage;
    TestReadContext context;
    EXPECT_FALSE(Engine::ReadFields(*TypeOf<Garage>(), &garage, json::array({1, 2}), context));
    // The return value reports the failure; comparing with a new Garage shows that no field was
    // touched.
    EXPECT_EQ(Write(garage), Write(Garage()));
}

struct WrongValueCase {
    json document;
    // Members are joined with dots and list positions given in brackets, as in
    // "sectorTimes.harbour[1]".
    const char* path; // named by the one warning
};

void PrintTo(const WrongValueCase& value, std::ostream* out) {
    *out << value.document.dump();
}

class WrongValue : public ::testing::TestWithParam<WrongValueCase> {};

// Each document holds one wrong value, so exactly one warning is expected. The quotes around the
// path make sure that the whole path is matched and not just a part of a longer one.
TEST_P(WrongValue, KeepsTheDefaultAndWarnsNamingTheField) {
    Garage garage;
    TestReadContext context;
    Engine::ReadFields(*TypeOf<Garage>(), &garage, GetParam().document, context);
    ASSERT_EQ(context.warnings.size(), 1u);
    EXPECT_NE(context.warnings[0].find(std::string("'") + GetParam().path + "'"), std::string::npos)
        << context.warnings[0];
    // Lists are taken whole or not at all: for codes [1, 70000] the valid 1 is dropped together
    // with the 70000 that does not fit.
    EXPECT_EQ(Write(garage), Write(Garage()));
}

// Numbers are not bent to fit: 2.5, 1e20 and true are all refused for slots. A reference has to be
// an object with "ref", so a bare 12 fails although that id exists, while 99 has the right form
// but resolves to nothing.
INSTANTIATE_TEST_SUITE_P(
    , WrongValue,
    ::testing::Values(WrongValueCase{{{"slots", "many"}}, "slots"}, WrongValueCase{{{"slots", 2.5}}, "slots"},
                      WrongValueCase{{{"slots", 1e20}}, "slots"}, WrongValueCase{{{"slots", true}}, "slots"},
                      WrongValueCase{{{"owner", 5}}, "owner"}, WrongValueCase{{{"owner", nullptr}}, "owner"},
                      WrongValueCase{{{"preferred", "Sideways"}}, "preferred"},
                      WrongValueCase{{{"preferred", "rear"}}, "preferred"},
                      WrongValueCase{{{"setups", {{{"grip", 1}}, 7}}}, "setups[1]"},
                      WrongValueCase{{{"setups", {{"grip", 1}}}}, "setups"},
                      WrongValueCase{{{"bestLaps", {{"harbour", "fast"}}}}, "bestLaps.harbour"},
                      WrongValueCase{{{"sectorTimes", {{"harbour", {1, "x"}}}}}, "sectorTimes.harbour[1]"},
                      WrongValueCase{{{"current", {{"grip", "high"}}}}, "current.grip"},
                      WrongValueCase{{{"current", {{"gearRatios", {{"a", 1}}}}}}, "current.gearRatios"},
                      WrongValueCase{{{"sponsorId", "x"}}, "sponsorId"},
                      WrongValueCase{{{"codes", {1, 70000}}}, "codes[1]"},
                      WrongValueCase{{{"rival", 12}}, "rival"},
                      WrongValueCase{{{"rival", {{"ref", 99}}}}, "rival"},
                      WrongValueCase{{{"skin", {{"resource", "skins/none"}}}}, "skin"}));

struct EnumCase {
    json value;
    Drivetrain expected;
};

void PrintTo(const EnumCase& value, std::ostream* out) {
    *out << value.value.dump();
}

class EnumRead : public ::testing::TestWithParam<EnumCase> {};

// 4 and "AllWheel" give the same value, so files may hold either form.
TEST_P(EnumRead, AcceptsNumbersAndNames) {
    Garage garage;
    TestReadContext context;
    Engine::ReadFields(*TypeOf<Garage>(), &garage, json{{"preferred", GetParam().value}}, context);
    EXPECT_TRUE(context.warnings.empty());
    EXPECT_EQ(garage.preferred, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, EnumRead,
                         ::testing::Values(EnumCase{4, Drivetrain::AllWheel},
                                           EnumCase{"Front", Drivetrain::Front},
                                           EnumCase{"AllWheel", Drivetrain::AllWheel},
                                           EnumCase{2, static_cast<Drivetrain>(2)}));

TEST(JsonFields, ReferencesGoThroughTheContextHooks) {
    // Declared before the garage, whose references will point into it.
    TestReadContext readContext;
    Garage garage;
    Engine::ReadFields(*TypeOf<Garage>(), &garage,
                       json{{"rival", {{"ref", 12}}}, {"skin", {{"resource", "skins/blue"}}}}, readContext);
    EXPECT_TRUE(readContext.warnings.empty());
    // The hook was asked for the field's declared type and upcast to it.
    ASSERT_EQ(readContext.wantedTypes.size(), 1u);
    EXPECT_EQ(readContext.wantedTypes[0], TypeOf<Vehicle>());
    // The cast applies the same base adjustment as Upcast, so the addresses agree even if Vehicle
    // does not sit at the start of Car.
    EXPECT_EQ(garage.rival.target, static_cast<Vehicle*>(&readContext.rival));
    EXPECT_EQ(garage.skin.resource, &readContext.blue);

    TestWriteContext writeContext;
    // Hands the writer the pointers just read, so the JSON it produces must repeat the references
    // from the input.
    writeContext.known = garage.rival.target;
    writeContext.knownSkin = garage.skin.resource;
    const json written = Engine::WriteFields(*TypeOf<Garage>(), &garage, writeContext);
    EXPECT_EQ(written.at("rival"), (json{{"ref", 12}}));
    EXPECT_EQ(written.at("skin"), (json{{"resource", "skins/blue"}}));

    // An explicit null clears the reference, unlike an absent member, which would leave it as it
    // is.
    Engine::ReadFields(*TypeOf<Garage>(), &garage, json{{"rival", nullptr}}, readContext);
    EXPECT_EQ(garage.rival.target, nullptr);
}

struct HidingBase {
    int speed = 1;
};
// Both classes have a field called speed, so the two compete for one JSON key; the derived one has
// to win in both directions.
struct HidingDerived : HidingBase {
    int speed = 2;
};
ENGINE_REFLECT(HidingBase, "Tests.Reflection.HidingBase", FIELD(speed));
ENGINE_REFLECT_BASES(HidingDerived, "Tests.Reflection.HidingDerived", BASES(HidingBase), FIELD(speed));

TEST(JsonFields, AHiddenBaseFieldDoesNotOverwriteTheDerivedOne) {
    HidingDerived value;
    TestWriteContext writeContext;
    // One "speed" with the derived value 2 is written; the base's 1 does not appear.
    EXPECT_EQ(Engine::WriteFields(*TypeOf<HidingDerived>(), &value, writeContext), (json{{"speed", 2}}));
    TestReadContext readContext;
    Engine::ReadFields(*TypeOf<HidingDerived>(), &value, json{{"speed", 5}}, readContext);
    EXPECT_EQ(value.speed, 5);
    // The hidden field is still there and keeps its 1; the 5 went to the derived field alone.
    EXPECT_EQ(value.HidingBase::speed, 1);
}

// Widened to double, 2.1f would print as 2.0999999046325684. The expected text has 2.1, the
// shortest form that reads back as the same float. The keys come out in alphabetical order because
// the JSON library's default object type sorts them.
TEST(JsonFields, FloatsAreWrittenInTheirShortestForm) {
    Tuning tuning;
    tuning.gearRatios = {2.1f, 0.3f};
    TestWriteContext context;
    EXPECT_EQ(Engine::WriteFields(*TypeOf<Tuning>(), &tuning, context).dump(),
              R"({"gearRatios":[2.1,0.3],"grip":1.0})");
}

} // namespace
} // namespace Tests::Reflection
