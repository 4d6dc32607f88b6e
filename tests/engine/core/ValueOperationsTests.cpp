#include "engine/core/ValueOperations.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestVehicles.h"
#include "engine/core/TypeRegistry.h"

namespace Tests::Reflection {
namespace {

using Engine::SlotKind;
using Engine::TypeOf;

void SetTrue(void*, void* item) {
    *static_cast<bool*>(item) = true;
}

TEST(ValueOperations, ListItemsOfBoolsAreWrittenBack) {
    std::vector<bool> flags(3, false);
    const Engine::ListOperations* list = TypeOf<std::vector<bool>>()->Operations()->list;
    ASSERT_NE(list, nullptr);
    list->visit(&flags, 1, &SetTrue, nullptr);
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
    list->resize(&flags, 5);
    EXPECT_EQ(list->count(&flags), 5u);
}

TEST(ValueOperations, DictionaryAddRefusesAPresentKey) {
    std::map<int, std::string> names;
    const Engine::DictionaryOperations* map = TypeOf<std::map<int, std::string>>()->Operations()->dictionary;
    ASSERT_NE(map, nullptr);
    const int key = 4;
    auto* added = static_cast<std::string*>(map->add(&names, &key));
    ASSERT_NE(added, nullptr);
    *added = "four";
    EXPECT_EQ(map->add(&names, &key), nullptr);
    EXPECT_EQ(names.at(4), "four");
}

TEST(ValueOperations, NullableEmplacesAndResets) {
    std::optional<int> value;
    const Engine::NullableOperations* nullable = TypeOf<std::optional<int>>()->Operations()->nullable;
    ASSERT_NE(nullable, nullptr);
    EXPECT_EQ(nullable->value(&value), nullptr);
    *static_cast<int*>(nullable->emplace(&value)) = 3;
    EXPECT_EQ(value, 3);
    nullable->reset(&value);
    EXPECT_FALSE(value.has_value());
}

TEST(ValueOperations, EnumerationsGoThroughTheirNumbers) {
    Drivetrain drive = Drivetrain::Front;
    const Engine::EnumOperations* enumeration = TypeOf<Drivetrain>()->Operations()->enumeration;
    ASSERT_NE(enumeration, nullptr);
    enumeration->set(&drive, static_cast<std::int64_t>(Drivetrain::Rear));
    EXPECT_EQ(drive, Drivetrain::Rear);
    EXPECT_EQ(enumeration->get(&drive), static_cast<std::int64_t>(Drivetrain::Rear));
}

TEST(ValueOperations, OwningSlotsTakeOnlyDerivedInstances) {
    const Engine::SlotAccess& slot = Engine::Detail::SlotAccessFor<std::unique_ptr<Vehicle>>();
    ASSERT_EQ(slot.kind, SlotKind::UniquePointer);
    std::unique_ptr<Vehicle> vehicle;
    EXPECT_TRUE(slot.reset(&vehicle, TypeOf<SportsCar>()->CreateInstance(), *TypeOf<SportsCar>()));
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(slot.pointeeType(&vehicle), TypeOf<SportsCar>());
    // The pointee as its own type: Vehicle is not SportsCar's first base, so the address moves.
    EXPECT_EQ(slot.pointeeObject(&vehicle), dynamic_cast<void*>(vehicle.get()));
    EXPECT_NE(slot.pointee(&vehicle), slot.pointeeObject(&vehicle));

    EXPECT_FALSE(slot.reset(&vehicle, TypeOf<Tuning>()->CreateInstance(), *TypeOf<Tuning>()));
    EXPECT_EQ(slot.pointeeType(&vehicle), TypeOf<SportsCar>());
    slot.clear(&vehicle);
    EXPECT_EQ(vehicle, nullptr);
    EXPECT_EQ(slot.pointeeType(&vehicle), nullptr);
}

TEST(ValueOperations, SharedSlotsDestroyWhatTheyTookAsItsOwnType) {
    const Engine::SlotAccess& slot = Engine::Detail::SlotAccessFor<std::shared_ptr<Vehicle>>();
    ASSERT_EQ(slot.kind, SlotKind::SharedPointer);
    std::shared_ptr<Vehicle> vehicle;
    ASSERT_TRUE(slot.reset(&vehicle, TypeOf<Car>()->CreateInstance(), *TypeOf<Car>()));
    EXPECT_EQ(vehicle->name, "car");

    auto shared = std::make_shared<Car>();
    ASSERT_TRUE(slot.share(&vehicle, shared, *TypeOf<Car>()));
    EXPECT_EQ(vehicle.get(), static_cast<Vehicle*>(shared.get()));
    EXPECT_EQ(shared.use_count(), 2);
}

} // namespace
} // namespace Tests::Reflection
