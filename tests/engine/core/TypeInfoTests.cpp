/*
 * Checks what a TypeInfo reports about the test vehicle classes and what it can do with their
 * objects: list bases and fields, shift pointers between sub-objects, read and write fields, query
 * attributes and create instances. Casts and field access take untyped object pointers, so the
 * results are compared with static_cast or with the real members of the same object. Field values
 * travel in std::any, and a base, attribute or factory that does not exist shows up as null or an
 * empty result.
 */
#include "engine/core/TypeInfo.h"

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FieldInfo.h"
#include "engine/core/FormerlyKnownAsAttribute.h"
#include "engine/core/TestVehicles.h"
#include "engine/core/TypeRegistry.h"

namespace Tests::Reflection {
namespace {

using Engine::FieldFlags;
using Engine::FieldInfo;
using Engine::TypeInfo;
using Engine::TypeOf;

std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo* field : type.Fields())
        names.push_back(field->Name());
    return names;
}

TEST(TypeInfo, ListsBasesAndInterfacesInDeclarationOrder) {
    const auto bases = TypeOf<Car>()->Bases();
    ASSERT_EQ(bases.size(), 3u);
    EXPECT_EQ(bases[0].Type(), TypeOf<IDrivable>());
    EXPECT_EQ(bases[1].Type(), TypeOf<Vehicle>());
    EXPECT_EQ(bases[2].Type(), TypeOf<ITunable>());
    EXPECT_TRUE(bases[0].IsInterface());
    EXPECT_FALSE(bases[1].IsInterface());
    EXPECT_TRUE(bases[2].IsInterface());
    // BaseType skips interfaces, so it is Vehicle although IDrivable stands first in the list.
    EXPECT_EQ(TypeOf<Car>()->BaseType(), TypeOf<Vehicle>());
    EXPECT_EQ(TypeOf<IDrivable>()->BaseType(), nullptr);
}

TEST(TypeInfo, KindsAndFlags) {
    EXPECT_TRUE(TypeOf<IDrivable>()->IsInterface());
    EXPECT_TRUE(TypeOf<IDrivable>()->IsAbstract());
    EXPECT_TRUE(TypeOf<AbstractTruck>()->IsAbstract());
    EXPECT_FALSE(TypeOf<AbstractTruck>()->IsInterface());
    EXPECT_FALSE(TypeOf<Car>()->IsAbstract());
    EXPECT_TRUE(TypeOf<std::vector<int>>()->IsList());
    EXPECT_TRUE(TypeOf<std::vector<int>>()->IsGeneric());
    // Containers answer with .NET-style names: `1 is the number of generic arguments, and the
    // definition name leaves out the arguments themselves.
    EXPECT_EQ(TypeOf<std::vector<int>>()->GenericDefinitionName(), "System.Collections.Generic.List`1");
    EXPECT_EQ(TypeOf<std::vector<int>>()->Name(), "List`1");
    EXPECT_EQ(TypeOf<std::vector<int>>()->Namespace(), "System.Collections.Generic");
    EXPECT_EQ(TypeOf<Car>()->Name(), "Car");
    EXPECT_EQ(TypeOf<Car>()->Namespace(), "Tests.Reflection");
    EXPECT_TRUE(TypeOf<int>()->IsPrimitive());
}

struct AssignableCase {
    // These are functions and not TypeInfo pointers, so the lookup runs when a test or PrintTo
    // calls them, not while the case table is built.
    const TypeInfo* (*target)();
    const TypeInfo* (*from)();
    bool assignable;
};

void PrintTo(const AssignableCase& value, std::ostream* out) {
    *out << value.target()->Name() << " from " << value.from()->Name();
}

class Assignable : public ::testing::TestWithParam<AssignableCase> {};

TEST_P(Assignable, FollowsBasesAndInterfacesTransitively) {
    EXPECT_EQ(GetParam().target()->IsAssignableFrom(*GetParam().from()), GetParam().assignable);
}

// SportsCar reaches Vehicle through Car, so the check has to walk more than one level. The
// relation runs one way: Vehicle accepts a SportsCar, but not the reverse.
INSTANTIATE_TEST_SUITE_P(, Assignable,
                         ::testing::Values(AssignableCase{&TypeOf<Vehicle>, &TypeOf<Vehicle>, true},
                                           AssignableCase{&TypeOf<Vehicle>, &TypeOf<SportsCar>, true},
                                           AssignableCase{&TypeOf<IDrivable>, &TypeOf<SportsCar>, true},
                                           AssignableCase{&TypeOf<IDrivable>, &TypeOf<IRaceable>, true},
                                           AssignableCase{&TypeOf<ITunable>, &TypeOf<Buggy>, false},
                                           AssignableCase{&TypeOf<SportsCar>, &TypeOf<Vehicle>, false},
                                           AssignableCase{&TypeOf<Vehicle>, &TypeOf<Tuning>, false}));

TEST(TypeInfo, UpcastMovesThePointerToEachBaseUnderMultipleInheritance) {
    Car car;
    const TypeInfo& type = *TypeOf<Car>();
    EXPECT_EQ(type.Upcast(&car, *TypeOf<IDrivable>()), static_cast<IDrivable*>(&car));
    EXPECT_EQ(type.Upcast(&car, *TypeOf<Vehicle>()), static_cast<Vehicle*>(&car));
    EXPECT_EQ(type.Upcast(&car, *TypeOf<ITunable>()), static_cast<ITunable*>(&car));
    // ITunable does not sit at the start of a Car, so returning the address unchanged would be
    // wrong here. An unrelated type such as Buggy gives null.
    EXPECT_NE(type.Upcast(&car, *TypeOf<ITunable>()), static_cast<void*>(&car));
    EXPECT_EQ(type.Upcast(&car, *TypeOf<Buggy>()), nullptr);
    EXPECT_EQ(type.Bases()[2].Cast(&car), static_cast<ITunable*>(&car));
}

TEST(TypeInfo, UpcastCrossesSeveralLevels) {
    // SportsCar gets IDrivable both from Car and from IRaceable, so a direct static_cast to
    // IDrivable would be ambiguous; the last check goes through Car to pick one of the two.
    SportsCar car;
    const TypeInfo& type = *TypeOf<SportsCar>();
    EXPECT_EQ(type.Upcast(&car, *TypeOf<Vehicle>()), static_cast<Vehicle*>(&car));
    EXPECT_EQ(type.Upcast(&car, *TypeOf<ITunable>()), static_cast<ITunable*>(&car));
    EXPECT_EQ(type.Upcast(&car, *TypeOf<IRaceable>()), static_cast<IRaceable*>(&car));
    // Two IDrivable sub-objects: the first base's path is taken.
    EXPECT_EQ(type.Upcast(&car, *TypeOf<IDrivable>()), static_cast<IDrivable*>(static_cast<Car*>(&car)));
}

TEST(TypeInfo, FieldsListDeclaredBeforeInherited) {
    EXPECT_EQ(FieldNames(*TypeOf<Vehicle>()), (std::vector<std::string>{"name", "mass", "wheels"}));
    // Own fields come first, then those of the base: four from Car and three from Vehicle.
    // SportsCar puts one more in front, which makes eight. The static field `built` is not among
    // them.
    EXPECT_EQ(FieldNames(*TypeOf<Car>()), (std::vector<std::string>{"gears", "_topSpeed", "tuning",
                                                                    "_odometer", "name", "mass", "wheels"}));
    EXPECT_EQ(FieldNames(*TypeOf<SportsCar>()),
              (std::vector<std::string>{"spoiler", "gears", "_topSpeed", "tuning", "_odometer", "name",
                                        "mass", "wheels"}));
    EXPECT_EQ(TypeOf<SportsCar>()->DeclaredFields().size(), 1u);
    EXPECT_TRUE(TypeOf<SportsCar>()->FindField("mass")->IsInherited());
    EXPECT_EQ(&TypeOf<SportsCar>()->FindField("mass")->DeclaringType(), TypeOf<Vehicle>());
}

TEST(TypeInfo, InheritedFieldsReachTheBaseAtItsOffset) {
    SportsCar car;
    const TypeInfo& type = *TypeOf<SportsCar>();
    // The caller passes the address of the SportsCar, and the field finds the Vehicle part itself,
    // so the write shows up in car.mass.
    EXPECT_TRUE(type.FindField("mass")->Set(&car, std::any(950.0f)));
    EXPECT_EQ(car.mass, 950.0f);
    EXPECT_EQ(std::any_cast<std::string>(type.FindField("name")->Get(&car)), "car");
    EXPECT_TRUE(type.FindField("gears")->Set(&car, std::any(6)));
    EXPECT_EQ(car.gears, 6);
}

TEST(TypeInfo, PrivateFieldsAreReachedThroughTheFriendDeclaration) {
    Car car;
    car.SetTopSpeed(212.0f);
    // Reads and writes are both compared with the public accessors, which shows that the field
    // reaches the real private member and not a copy.
    const FieldInfo& topSpeed = *TypeOf<Car>()->FindField("_topSpeed");
    EXPECT_EQ(std::any_cast<float>(topSpeed.Get(&car)), 212.0f);
    EXPECT_TRUE(topSpeed.Set(&car, std::any(150.0f)));
    EXPECT_EQ(car.TopSpeed(), 150.0f);
}

struct FlagsCase {
    const char* field;
    FieldFlags flags;
    bool serialized;
};

void PrintTo(const FlagsCase& value, std::ostream* out) {
    *out << value.field;
}

class FieldFlagsOf : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(FieldFlagsOf, DecideWhatIsStored) {
    const FieldInfo* field = TypeOf<Car>()->FindField(GetParam().field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Flags(), GetParam().flags);
    EXPECT_EQ(field->IsSerialized(), GetParam().serialized);
}

// Storage follows from the flags: a plain public field is stored, a private one needs
// SerializedPrivate, and ReadOnly keeps even a public field out.
INSTANTIATE_TEST_SUITE_P(
    , FieldFlagsOf,
    ::testing::Values(FlagsCase{"gears", FieldFlags::Public, true},
                      FlagsCase{"_topSpeed", FieldFlags::Private | FieldFlags::SerializedPrivate, true},
                      FlagsCase{"_odometer", FieldFlags::Private, false},
                      FlagsCase{"wheels", FieldFlags::Public | FieldFlags::ReadOnly, false}));

TEST(TypeInfo, StaticFieldsAreListedApart) {
    const TypeInfo& vehicle = *TypeOf<Vehicle>();
    ASSERT_EQ(vehicle.StaticFields().size(), 1u);
    const FieldInfo& built = *vehicle.StaticFields()[0];
    EXPECT_EQ(built.Name(), "built");
    EXPECT_TRUE(built.IsStatic());
    EXPECT_FALSE(built.IsSerialized());
    Vehicle::built = 3;
    // A static field belongs to no object, so the instance argument is null. FindField does not
    // return it.
    EXPECT_EQ(std::any_cast<int>(built.Get(nullptr)), 3);
    EXPECT_EQ(vehicle.FindField("built"), nullptr);
}

TEST(TypeInfo, SetRefusesReadOnlyFieldsAndOtherTypes) {
    Car car;
    const TypeInfo& type = *TypeOf<Car>();
    EXPECT_FALSE(type.FindField("wheels")->Set(&car, std::any(6)));
    // 6.0 is a double and gears an int: Set does not convert. An empty any is refused as well, and
    // the checks that follow show that both fields kept their values.
    EXPECT_FALSE(type.FindField("gears")->Set(&car, std::any(6.0)));
    EXPECT_FALSE(type.FindField("gears")->Set(&car, std::any()));
    EXPECT_EQ(car.wheels, 4);
    EXPECT_EQ(car.gears, 5);
}

TEST(TypeInfo, TypeAttributesWithAndWithoutInheritance) {
    const TypeInfo& sportsCar = *TypeOf<SportsCar>();
    // Inheritance has to be asked for: without `true` only attributes on SportsCar itself count,
    // and it has none of this class. With it the nearest base answers first, hence Car before
    // Vehicle.
    EXPECT_EQ(sportsCar.GetAttribute<DisplayNameAttribute>(), nullptr);
    ASSERT_NE(sportsCar.GetAttribute<DisplayNameAttribute>(true), nullptr);
    EXPECT_EQ(sportsCar.GetAttribute<DisplayNameAttribute>(true)->text, "Car");
    std::vector<std::string> texts;
    for (const auto* attribute : sportsCar.GetAttributes<DisplayNameAttribute>(true))
        texts.push_back(attribute->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Car", "Vehicle"}));
    EXPECT_EQ(TypeOf<Car>()->GetAttributes<Engine::FormerlyKnownAsAttribute>().size(), 2u);
    EXPECT_FALSE(sportsCar.HasAttribute<Engine::FormerlyKnownAsAttribute>());
    EXPECT_EQ(TypeOf<Car>()->Attributes().All().size(), 3u);
}

TEST(TypeInfo, FieldAttributesAreQueriedByClass) {
    // mass is declared in Vehicle, yet its attributes are found through the field as seen from
    // Car.
    const FieldInfo& mass = *TypeOf<Car>()->FindField("mass");
    ASSERT_NE(mass.GetAttribute<RangeAttribute>(), nullptr);
    EXPECT_EQ(mass.GetAttribute<RangeAttribute>()->max, 3000.0f);
    // A derived attribute class answers for its base.
    ASSERT_NE(mass.GetAttribute<DisplayNameAttribute>(), nullptr);
    EXPECT_EQ(mass.GetAttribute<DisplayNameAttribute>()->text, "m");
    EXPECT_FALSE(TypeOf<Car>()->FindField("gears")->HasAttribute<RangeAttribute>());
}

TEST(TypeInfo, FactoriesExistForConcreteDefaultConstructibleTypes) {
    EXPECT_TRUE(TypeOf<Vehicle>()->CanCreateInstance());
    EXPECT_FALSE(TypeOf<IDrivable>()->CanCreateInstance());
    EXPECT_FALSE(TypeOf<AbstractTruck>()->CanCreateInstance());
    EXPECT_FALSE(TypeOf<AbstractTruck>()->CreateInstance());
    // The owner is untyped, so the cast below must name exactly the type that was asked to create
    // the instance.
    Engine::OwnedInstance list = TypeOf<std::vector<int>>()->CreateInstance();
    ASSERT_TRUE(list);
    EXPECT_TRUE(static_cast<std::vector<int>*>(list.get())->empty());
}

TEST(TypeInfo, CreateAsHandsOutTheRequestedBase) {
    // The pointer has to be shifted to the ITunable part before unique_ptr takes it, and deleting
    // a Car through it needs a virtual destructor in ITunable.
    std::unique_ptr<ITunable> tunable = TypeOf<Car>()->CreateAs<ITunable>();
    ASSERT_NE(tunable, nullptr);
    EXPECT_FLOAT_EQ(tunable->Boost(), 1.8f);
    std::unique_ptr<Vehicle> vehicle = TypeOf<SportsCar>()->CreateAs<Vehicle>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NE(dynamic_cast<SportsCar*>(vehicle.get()), nullptr);
    EXPECT_EQ(vehicle->name, "car");
    // The result is null when the target is no base of the type, and also when the type has no
    // factory. Asking for the type itself works.
    EXPECT_EQ(TypeOf<Car>()->CreateAs<Buggy>(), nullptr);
    EXPECT_EQ(TypeOf<IDrivable>()->CreateAs<IDrivable>(), nullptr);
    EXPECT_NE(TypeOf<Tuning>()->CreateAs<Tuning>(), nullptr);
}

} // namespace
} // namespace Tests::Reflection
