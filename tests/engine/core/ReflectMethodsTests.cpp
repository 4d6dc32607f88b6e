// Method entries of reflected types: listed in declaration order per type, called on the object,
// a method named through a base called on the derived object, and none for a type without entries.
#include "engine/core/Reflect.h"
#include "engine/core/ReflectMethods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTests {
namespace {

struct Launcher {
    virtual ~Launcher() = default;
    int fired = 0;
    void Fire() { ++fired; }
};

struct Turret final : Launcher {
    int reloaded = 0;
    void Reload() { ++reloaded; }
};

struct Plain {};

ENGINE_REFLECT_METHODS(Turret, METHOD(Reload), METHOD(Fire));

std::vector<std::string> Names(std::span<const Engine::MethodInfo* const> methods) {
    std::vector<std::string> names;
    for (const Engine::MethodInfo* method : methods) names.push_back(method->Name());
    return names;
}

TEST(ReflectMethods, ListsATypesMethodsInOrderAndCallsThemOnTheObject) {
    const auto methods = Engine::MethodTable::Of(typeid(Turret));
    EXPECT_EQ(Names(methods), (std::vector<std::string>{"Reload", "Fire"}));
    Turret turret;
    for (const Engine::MethodInfo* method : methods) method->Invoke(&turret);
    EXPECT_EQ(turret.reloaded, 1);
    EXPECT_EQ(turret.fired, 1) << "a base's method is called on the derived object";
}

TEST(ReflectMethods, ATypeWithoutEntriesHasNone) {
    EXPECT_TRUE(Engine::MethodTable::Of(typeid(Plain)).empty());
}

} // namespace
} // namespace EngineTests
