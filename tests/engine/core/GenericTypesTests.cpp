// Class templates registered once per instantiation, and the built-in names added for them.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Reflect.h"
#include "engine/core/TestVehicles.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeRegistry.h"

namespace Tests::Reflection {

// The braces value-initialise content, so a Crate<int> starts at 0 and not at an indeterminate
// value.
template <class T> struct Crate { T content{}; };

template <class T> struct Pallet : Crate<T> { int count = 1; };

// The argument registers in another file; the instantiation is named once it has.
using CrateOfTuning = Crate<Tuning>;
// Each instantiation is registered separately under the same open name; GENERIC_ARGS supplies what
// is needed to tell them apart and to build the full name.
ENGINE_REFLECT(CrateOfTuning, "Tests.Reflection.Crate`1", GENERIC_ARGS(Tuning), FIELD(content));
using CrateOfInt = Crate<int>;
ENGINE_REFLECT(CrateOfInt, "Tests.Reflection.Crate`1", GENERIC_ARGS(int), FIELD(content));
using PalletOfInt = Pallet<int>;
// Lists just the field Pallet adds. content is reached through CrateOfInt, which therefore has to
// be registered as well.
ENGINE_REFLECT_BASES(PalletOfInt, "Tests.Reflection.Pallet`1", GENERIC_ARGS(int), BASES(CrateOfInt),
                     FIELD(count));

namespace {

using Engine::TypeInfo;
using Engine::TypeOf;
using Engine::TypeRegistry;

TEST(GenericTypes, AreNamedFromTheirArgumentsQualifiedNames) {
    const TypeInfo* crate = TypeOf<CrateOfTuning>();
    ASSERT_NE(crate, nullptr);
    // The full name is the open name followed by the argument's qualified name, assembly included,
    // in double brackets.
    EXPECT_EQ(crate->FullName(), "Tests.Reflection.Crate`1[[Tests.Reflection.Tuning, engine_tests]]");
    EXPECT_EQ(crate->Name(), "Crate`1");
    EXPECT_EQ(crate->Namespace(), "Tests.Reflection");
    EXPECT_EQ(crate->GenericDefinitionName(), "Tests.Reflection.Crate`1");
    ASSERT_EQ(crate->GenericArguments().size(), 1u);
    EXPECT_EQ(crate->GenericArguments()[0], TypeOf<Tuning>());
    // The qualified name must lead back to the very same TypeInfo, as stored names are looked up
    // this way.
    EXPECT_EQ(TypeRegistry::Instance().Find(crate->QualifiedName()), crate);
    ASSERT_NE(crate->FindField("content"), nullptr);
    EXPECT_EQ(crate->FindField("content")->FieldType(), TypeOf<Tuning>());
}

TEST(GenericTypes, ShareOneOpenDefinitionFoundByItsName) {
    // Found here with an assembly part; the List`1 lookup below does without one.
    const TypeInfo* open = TypeRegistry::Instance().FindCurrent("Tests.Reflection.Crate`1, engine_tests");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->IsGenericTypeDefinition());
    // It stands for the template with its argument left open, so there is no concrete type to
    // construct.
    EXPECT_FALSE(open->CanCreateInstance());
    // Pointer equality here and on the next line shows that both instantiations share one
    // definition object.
    EXPECT_EQ(TypeOf<CrateOfTuning>()->GenericTypeDefinition(), open);
    EXPECT_EQ(TypeOf<CrateOfInt>()->GenericTypeDefinition(), open);
    EXPECT_EQ(TypeOf<std::vector<int>>()->GenericTypeDefinition(),
              TypeRegistry::Instance().FindCurrent("System.Collections.Generic.List`1"));
    // Open definitions are not listed with the registered types.
    for (const TypeInfo* type : TypeRegistry::Instance().All())
        EXPECT_FALSE(type->IsGenericTypeDefinition()) << type->FullName();
}

TEST(GenericTypes, DeriveLikeOtherTypes) {
    const TypeInfo* pallet = TypeOf<PalletOfInt>();
    ASSERT_NE(pallet, nullptr);
    EXPECT_EQ(pallet->BaseType(), TypeOf<CrateOfInt>());
    // Asked of the base with the derived type as argument: a Pallet<int> can stand where a
    // Crate<int> is wanted.
    EXPECT_TRUE(TypeOf<CrateOfInt>()->IsAssignableFrom(*pallet));
    // A type's own fields come before inherited ones, so index 0 is count and index 1 is content.
    ASSERT_EQ(pallet->Fields().size(), 2u);
    EXPECT_EQ(pallet->Fields()[1]->Name(), "content");
}

TEST(GenericTypes, FindCurrentIgnoresFormerNames) {
    // Automobile is a former name of Car. Find still resolves it, FindCurrent accepts present
    // names alone.
    EXPECT_NE(TypeRegistry::Instance().Find("Tests.Reflection.Automobile"), nullptr);
    EXPECT_EQ(TypeRegistry::Instance().FindCurrent("Tests.Reflection.Automobile"), nullptr);
    EXPECT_EQ(TypeRegistry::Instance().FindCurrent("Tests.Reflection.Car"), TypeOf<Car>());
}

struct NameCase {
    // A function and not a TypeInfo pointer, so the type is looked up inside the test body and not
    // while the parameter list is being built.
    const TypeInfo* (*type)();
    const char* qualifiedName;
};

class AddedBuiltinNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(AddedBuiltinNames, AreTheStoredNames) {
    const TypeInfo* type = GetParam().type();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->QualifiedName(), GetParam().qualifiedName);
}

// Arguments keep their own assembly: Drivetrain is listed under engine_tests inside a dictionary
// that belongs to mscorlib. A shared_ptr adds no layer of its own, so shared_ptr<Car> carries the
// name of Car.
INSTANTIATE_TEST_SUITE_P(
    , AddedBuiltinNames,
    ::testing::Values(NameCase{&TypeOf<char16_t>, "System.Char, mscorlib"},
                      NameCase{&TypeOf<Engine::DateTime>, "System.DateTime, mscorlib"},
                      NameCase{&TypeOf<Engine::TimeSpan>, "System.TimeSpan, mscorlib"},
                      NameCase{&TypeOf<std::any>, "System.Object, mscorlib"},
                      NameCase{&TypeOf<std::map<int, std::string>>,
                               "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],"
                               "[System.String, mscorlib]], mscorlib"},
                      NameCase{&TypeOf<std::map<Drivetrain, int>>,
                               "System.Collections.Generic.Dictionary`2[[Tests.Reflection.Drivetrain, "
                               "engine_tests],[System.Int32, mscorlib]], mscorlib"},
                      NameCase{&TypeOf<std::shared_ptr<Car>>, "Tests.Reflection.Car, engine_tests"}));

} // namespace
} // namespace Tests::Reflection
