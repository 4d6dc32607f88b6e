/*
 * Tests the process-wide registry that maps stored names and C++ types to TypeInfo objects.
 * Lookups by name and by type must meet at the same pointer, so many checks compare addresses and
 * not just names. Other groups cover former names, the listing of derived types, refused
 * registrations and first lookups from several threads at once. The registry is shared state and
 * nothing here removes what a test adds, so the tests that change it use names of their own and
 * check that a refused entry left nothing behind.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <latch>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FieldInfo.h"
#include "engine/core/Reflect.h"
#include "engine/core/TestGarage.h"
#include "engine/core/TestVehicles.h"

namespace Tests::Reflection {
namespace {

using Engine::TypeInfo;
using Engine::TypeOf;
using Engine::TypeRegistry;

// Keeps the order of its input, so the expected lists check order as well as content.
std::vector<std::string> NamesOf(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const TypeInfo* type : types)
        names.push_back(type->FullName());
    return names;
}

struct BuiltinCase {
    const TypeInfo* (*type)();
    const char* fullName;
};

void PrintTo(const BuiltinCase& value, std::ostream* out) {
    *out << value.fullName;
}

class BuiltinNames : public ::testing::TestWithParam<BuiltinCase> {};

TEST_P(BuiltinNames, AreTheStoredNames) {
    const TypeInfo* type = GetParam().type();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->FullName(), GetParam().fullName);
    // The name must lead back to the very same object, so that a type has one TypeInfo however it
    // is reached.
    EXPECT_EQ(TypeRegistry::Instance().Find(GetParam().fullName), type);
}

// Const is dropped, and unique_ptr<Vehicle> and TestRef<Vehicle> both resolve to Vehicle itself.
// Generic arguments are written as [name, module]; a nested list puts its own bracketed arguments
// before its module.
INSTANTIATE_TEST_SUITE_P(
    , BuiltinNames,
    ::testing::Values(
        BuiltinCase{&TypeOf<bool>, "System.Boolean"}, BuiltinCase{&TypeOf<std::int32_t>, "System.Int32"},
        BuiltinCase{&TypeOf<std::int64_t>, "System.Int64"}, BuiltinCase{&TypeOf<std::uint8_t>, "System.Byte"},
        BuiltinCase{&TypeOf<float>, "System.Single"}, BuiltinCase{&TypeOf<double>, "System.Double"},
        BuiltinCase{&TypeOf<std::string>, "System.String"},
        BuiltinCase{&TypeOf<const std::string>, "System.String"},
        BuiltinCase{&TypeOf<std::vector<int>>, "System.Collections.Generic.List`1[[System.Int32, mscorlib]]"},
        BuiltinCase{&TypeOf<std::vector<Tuning>>,
                    "System.Collections.Generic.List`1[[Tests.Reflection.Tuning, engine_tests]]"},
        BuiltinCase{&TypeOf<std::map<std::string, std::vector<float>>>,
                    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],"
                    "[System.Collections.Generic.List`1[[System.Single, mscorlib]], mscorlib]]"},
        BuiltinCase{&TypeOf<std::optional<int>>, "System.Nullable`1[[System.Int32, mscorlib]]"},
        BuiltinCase{&TypeOf<std::unique_ptr<Vehicle>>, "Tests.Reflection.Vehicle"},
        BuiltinCase{&TypeOf<TestRef<Vehicle>>, "Tests.Reflection.Vehicle"}));

struct FindCase {
    const char* query;
    const char* found; // null: nothing is found
};

void PrintTo(const FindCase& value, std::ostream* out) {
    *out << '"' << value.query << '"';
}

class FindByName : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindByName, ResolvesCurrentQualifiedAndFormerNames) {
    const TypeInfo* type = TypeRegistry::Instance().Find(GetParam().query);
    if (!GetParam().found) {
        EXPECT_EQ(type, nullptr);
    } else {
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->FullName(), GetParam().found);
    }
}

// A module after the comma must match the type's own, with or without a space: Car is found in
// engine_tests but not in game. Matching is case-sensitive, so the lower-case spelling of Car
// finds nothing.
INSTANTIATE_TEST_SUITE_P(
    , FindByName,
    ::testing::Values(FindCase{"Tests.Reflection.Car", "Tests.Reflection.Car"},
                      FindCase{"Tests.Reflection.Car, engine_tests", "Tests.Reflection.Car"},
                      FindCase{"Tests.Reflection.Car,engine_tests", "Tests.Reflection.Car"},
                      FindCase{"Tests.Reflection.Car, game", nullptr},
                      FindCase{"Tests.Reflection.kart, karts", "Tests.Reflection.kart"},
                      FindCase{"System.Int32, mscorlib", "System.Int32"},
                      // Former names: a marker with a module matches only names with that module.
                      FindCase{"Tests.Reflection.Automobile", "Tests.Reflection.Car"},
                      FindCase{"Tests.Legacy.Car, engine_tests", "Tests.Reflection.Car"},
                      FindCase{"Tests.Legacy.Car", nullptr},
                      // A container that only a field uses is findable by its name too.
                      FindCase{"System.Collections.Generic.List`1[[System.Int16, mscorlib]]",
                               "System.Collections.Generic.List`1[[System.Int16, mscorlib]]"},
                      FindCase{"System.Collections.Generic.List`1[[System.Int16, mscorlib]], mscorlib",
                               "System.Collections.Generic.List`1[[System.Int16, mscorlib]]"},
                      FindCase{"tests.reflection.car", nullptr}, FindCase{"", nullptr}));

TEST(TypeRegistry, AllIsSortedByOrdinalFullNameAndListsEachTypeOnce) {
    const auto names = NamesOf(TypeRegistry::Instance().All());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // adjacent_find sees only neighbouring duplicates, which is enough because the names were just
    // checked to be sorted.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Tests.Reflection.HeaderRegistered"), 1);
    // Built-in types are found but not listed.
    EXPECT_EQ(std::count(names.begin(), names.end(), "System.Int32"), 0);
}

TEST(TypeRegistry, GetFindsTypesByCppType) {
    EXPECT_EQ(TypeRegistry::Instance().Get<Car>(), TypeRegistry::Instance().Find("Tests.Reflection.Car"));
    EXPECT_EQ(TypeRegistry::Instance().Get<HeaderRegistered>()->FullName(),
              "Tests.Reflection.HeaderRegistered");
    // A local type without a registration, for which Get has to answer null.
    struct NotReflected {};
    EXPECT_EQ(TypeRegistry::Instance().Get<NotReflected>(), nullptr);
}

TEST(TypeRegistry, ResolvesBasesAndFieldTypesRegisteredInOtherFiles) {
    const TypeInfo& car = *TypeOf<Car>();
    ASSERT_EQ(car.Bases().size(), 3u);
    EXPECT_EQ(car.Bases()[1].Type(), TypeOf<Vehicle>());
    // Types are compared by address, so the field must lead to the registered object itself, not
    // to another description with the same name.
    EXPECT_EQ(car.FindField("tuning")->FieldType(), TypeOf<Tuning>());
    EXPECT_EQ(TypeOf<Garage>()->FindField("setups")->FieldType()->GenericArguments()[0], TypeOf<Tuning>());
}

struct InheritorsCase {
    const TypeInfo* (*base)();
    Engine::InheritorQuery query;
    std::vector<std::string> expected;
};

void PrintTo(const InheritorsCase& value, std::ostream* out) {
    *out << value.base()->FullName() << (value.query.includeAbstract ? " +abstract" : "")
         << (value.query.includeInterfaces ? " +interfaces" : "")
         << (value.query.includeBaseType ? " +base" : "");
}

class Inheritors : public ::testing::TestWithParam<InheritorsCase> {};

TEST_P(Inheritors, AreListedInDiscoveryOrder) {
    const auto found = TypeRegistry::Instance().InheritorsOf(*GetParam().base(), GetParam().query);
    EXPECT_EQ(NamesOf(found), GetParam().expected);
}

// Lower-case kart comes after Vehicle because names are compared by character code. AbstractTruck
// appears only with includeAbstract, and Vehicle itself only with includeBaseType. SportsCar
// derives from Vehicle through Car, so indirect descendants count; nothing is listed under
// SportsCar, so its own result is empty.
INSTANTIATE_TEST_SUITE_P(
    , Inheritors,
    ::testing::Values(
        InheritorsCase{&TypeOf<Vehicle>,
                       {},
                       {"Tests.Reflection.Buggy", "Tests.Reflection.Car", "Tests.Reflection.SportsCar",
                        "Tests.Reflection.kart"}},
        InheritorsCase{&TypeOf<Vehicle>,
                       {.includeAbstract = true},
                       {"Tests.Reflection.AbstractTruck", "Tests.Reflection.Buggy", "Tests.Reflection.Car",
                        "Tests.Reflection.SportsCar", "Tests.Reflection.kart"}},
        InheritorsCase{&TypeOf<Vehicle>,
                       {.includeBaseType = true},
                       {"Tests.Reflection.Buggy", "Tests.Reflection.Car", "Tests.Reflection.SportsCar",
                        "Tests.Reflection.Vehicle", "Tests.Reflection.kart"}},
        InheritorsCase{&TypeOf<IDrivable>,
                       {},
                       {"Tests.Reflection.Buggy", "Tests.Reflection.Car", "Tests.Reflection.SportsCar"}},
        // An interface is abstract too: includeInterfaces alone does not list it.
        InheritorsCase{&TypeOf<IDrivable>,
                       {.includeInterfaces = true},
                       {"Tests.Reflection.Buggy", "Tests.Reflection.Car", "Tests.Reflection.SportsCar"}},
        InheritorsCase{&TypeOf<IDrivable>,
                       {.includeAbstract = true, .includeInterfaces = true},
                       {"Tests.Reflection.Buggy", "Tests.Reflection.Car", "Tests.Reflection.IRaceable",
                        "Tests.Reflection.SportsCar"}},
        InheritorsCase{&TypeOf<SportsCar>, {}, {}}));

TEST(TypeRegistry, ImplementingListsAbstractTypesAndInterfacesToo) {
    // Gives the same list as InheritorsOf with both includeAbstract and includeInterfaces set, so
    // IRaceable is in it.
    const auto found = TypeRegistry::Instance().Implementing(*TypeOf<IDrivable>());
    EXPECT_EQ(NamesOf(found),
              (std::vector<std::string>{"Tests.Reflection.Buggy", "Tests.Reflection.Car",
                                        "Tests.Reflection.IRaceable", "Tests.Reflection.SportsCar"}));
}

// Lends a distinct C++ type to the name clash below and has no reflection of its own.
struct Impostor {};

TEST(TypeRegistry, RefusesASecondTypeWithATakenNameAndKeepsTheFirst) {
    Engine::TypeDefinition definition;
    definition.fullName = "Tests.Reflection.Car";
    definition.moduleName = "engine_tests";
    // The name is taken but the C++ type is new, so the refusal has to come from the name.
    definition.cppType = typeid(Impostor);
    ::testing::internal::CaptureStderr();
    const TypeInfo* added =
        TypeRegistry::Instance().Register(std::make_unique<TypeInfo>(std::move(definition)));
    // The clash is reported on stderr, so the output is captured around the call and must contain
    // the name in quotes.
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(added, nullptr);
    EXPECT_NE(logged.find("'Tests.Reflection.Car'"), std::string::npos);
    EXPECT_EQ(TypeRegistry::Instance().Find("Tests.Reflection.Car"), TypeOf<Car>());
    // A refused type must not stay behind in the lookup by C++ type either.
    EXPECT_EQ(TypeRegistry::Instance().Get<Impostor>(), nullptr);
}

TEST(TypeRegistry, RefusesTheSameCppTypeUnderASecondName) {
    Engine::TypeDefinition definition;
    definition.fullName = "Tests.Reflection.SecondCar";
    // The reverse clash: the name is free, but the C++ type already belongs to Car.
    definition.cppType = typeid(Car);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(TypeRegistry::Instance().Register(std::make_unique<TypeInfo>(std::move(definition))), nullptr);
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(TypeRegistry::Instance().Find("Tests.Reflection.SecondCar"), nullptr);
    EXPECT_EQ(TypeOf<Car>()->FullName(), "Tests.Reflection.Car");
}

TEST(TypeRegistry, AddedFormerNamesFindTheTypeAndTheFirstMappingStays) {
    TypeRegistry& registry = TypeRegistry::Instance();
    // Both calls map the same old name. The second returns false and the name still leads to
    // Tuning, so an existing mapping cannot be taken over.
    EXPECT_TRUE(registry.AddFormerTypeName(*TypeOf<Tuning>(), "Tests.Reflection.Setup"));
    EXPECT_FALSE(registry.AddFormerTypeName(*TypeOf<Skin>(), "Tests.Reflection.Setup"));
    EXPECT_EQ(registry.Find("Tests.Reflection.Setup"), TypeOf<Tuning>());
    EXPECT_EQ(registry.FormerNameTarget("Tests.Reflection.Setup"), "Tests.Reflection.Tuning, engine_tests");

    // This overload takes the target as text, and the target has to be known: with NoSuchType the
    // call returns false and the old name stays unresolved.
    EXPECT_TRUE(registry.AddFormerTypeName("Tests.Reflection.Skin, engine_tests", "Tests.Reflection.Paint"));
    EXPECT_EQ(registry.Find("Tests.Reflection.Paint"), TypeOf<Skin>());
    EXPECT_FALSE(registry.AddFormerTypeName("Tests.Reflection.NoSuchType", "Tests.Reflection.Other"));
    EXPECT_EQ(registry.Find("Tests.Reflection.Other"), nullptr);
    // Markers on types are in the same map.
    EXPECT_FALSE(registry.AddFormerTypeName(*TypeOf<Skin>(), "Tests.Reflection.Automobile"));
    EXPECT_EQ(registry.FormerNameTarget("Tests.Reflection.Automobile"), "Tests.Reflection.Car, engine_tests");
}

TEST(TypeRegistry, ModuleDefaultsToTheCompilingLayerUnlessNamed) {
    EXPECT_EQ(TypeOf<Car>()->ModuleName(), "engine_tests");
    // The qualified name is the full name, a comma, a space and the module, a form that Find
    // accepts as a query.
    EXPECT_EQ(TypeOf<Car>()->QualifiedName(), "Tests.Reflection.Car, engine_tests");
    EXPECT_EQ(TypeOf<kart>()->QualifiedName(), "Tests.Reflection.kart, karts");
    EXPECT_EQ(TypeOf<int>()->QualifiedName(), "System.Int32, mscorlib");
}

TEST(TypeRegistry, EnumerationsNameTheirValues) {
    const TypeInfo& drivetrain = *TypeOf<Drivetrain>();
    EXPECT_TRUE(drivetrain.IsEnum());
    ASSERT_EQ(drivetrain.EnumValues().size(), 3u);
    EXPECT_EQ(Engine::EnumName(Drivetrain::AllWheel), "AllWheel");
    EXPECT_EQ(Engine::EnumName(Drivetrain::Front), "Front");
    // No enumerator has the value 2, so the name is empty; a cast can give an enum variable such a
    // value without an error.
    EXPECT_EQ(Engine::EnumName(static_cast<Drivetrain>(2)), "");
    EXPECT_EQ(drivetrain.EnumValueOf("Rear"), 1);
    // Names are matched case-sensitively, and nullopt keeps an unknown name apart from any real
    // number.
    EXPECT_EQ(drivetrain.EnumValueOf("rear"), std::nullopt);
}

// What a second translation unit holding a registration of the same C++ type does.
std::string RegisterHeaderTypeAgain(const char* fullName, const char* moduleName) {
    ::testing::internal::CaptureStderr();
    // The C++ type and the describe function stay fixed, so the calls differ only in the name and
    // module given.
    Engine::Detail::RegisterType<HeaderRegistered, Engine::TypeKind::Class>(fullName, moduleName,
                                                                            &EngineReflectDescribe);
    return ::testing::internal::GetCapturedStderr();
}

TEST(TypeRegistry, ARepeatedRegistrationIsCheckedAgainstTheKeptOne) {
    // An identical repeat is silent, as a type registered in a header needs when several files
    // include it. A different module or name is reported and dropped, and the first registration
    // stays in force.
    EXPECT_EQ(RegisterHeaderTypeAgain("Tests.Reflection.HeaderRegistered", "engine_tests"), "");
    EXPECT_NE(RegisterHeaderTypeAgain("Tests.Reflection.HeaderRegistered", "game").find("'game'"),
              std::string::npos);
    EXPECT_NE(RegisterHeaderTypeAgain("Tests.Reflection.Renamed", "engine_tests")
                  .find("'Tests.Reflection.Renamed'"),
              std::string::npos);
    EXPECT_EQ(TypeOf<HeaderRegistered>()->QualifiedName(), "Tests.Reflection.HeaderRegistered, engine_tests");
    EXPECT_EQ(TypeRegistry::Instance().Find("Tests.Reflection.Renamed"), nullptr);
}

TEST(TypeRegistry, ConcurrentFirstLookupsAgreeOnOneType) {
    using Nested = std::map<std::string, std::vector<std::optional<Skin>>>;
    constexpr int threadCount = 8;
    std::latch start(threadCount);
    // One slot per thread in each vector: the threads write without a lock because no two of them
    // touch the same element.
    std::vector<const TypeInfo*> byType(threadCount);
    std::vector<const TypeInfo*> byName(threadCount);
    std::vector<std::size_t> fieldCounts(threadCount);
    {
        // jthread joins in its destructor, so all writes are finished at the end of this block.
        // The results may be read only after it.
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i) {
            threads.emplace_back([&, i] {
                // Holds each thread until all eight have arrived, so that their lookups of Nested
                // overlap as much as possible.
                start.arrive_and_wait();
                byType[i] = TypeOf<Nested>();
                // The name is looked up right after the type, so a type must be findable by name
                // as soon as TypeOf has returned it.
                byName[i] = TypeRegistry::Instance().Find(byType[i]->FullName());
                fieldCounts[i] = TypeOf<SportsCar>()->Fields().size();
            });
        }
    }
    for (int i = 0; i < threadCount; ++i) {
        EXPECT_EQ(byType[i], byType[0]);
        EXPECT_EQ(byName[i], byType[0]);
        // One field from SportsCar, four from Car and three from Vehicle. A thread that saw a
        // half-built list would report a different count.
        EXPECT_EQ(fieldCounts[i], 8u);
    }
    EXPECT_EQ(byType[0]->GenericArguments()[1], TypeOf<std::vector<std::optional<Skin>>>());
}

} // namespace
} // namespace Tests::Reflection
