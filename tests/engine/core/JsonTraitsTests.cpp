/*
 * Checks how reflection describes a std::array and how JsonTraits writes and reads one. Podium is
 * a registered type holding an array, so the array is covered both as a type of its own and as a
 * field. The reading cases share one parameterized test that starts from the same three values
 * each time and compares the return value and the array afterwards.
 */
#include "engine/core/JsonTraits.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/ReadContext.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"

namespace Tests::Reflection {
namespace {

using nlohmann::json;

// The non-zero, distinct defaults make an item that a read left alone easy to tell from one it set
// or cleared.
struct Podium {
    std::array<int, 3> places{7, 8, 9};
    std::vector<int> laps;
};
ENGINE_REFLECT(Podium, "Tests.Reflection.Podium", FIELD(places), FIELD(laps));

class QuietReadContext : public Engine::ReadContext {
protected:
    void OnWarning(std::string_view) override {}
};

TEST(ArrayType, IsNamedAfterItsElementAndKnowsIt) {
    const Engine::TypeInfo* type = Engine::TypeOf<std::array<int, 3>>();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsArray());
    EXPECT_FALSE(type->IsList());
    EXPECT_FALSE(type->IsGeneric());
    EXPECT_EQ(type->FullName(), "System.Int32[]");
    ASSERT_EQ(type->GenericArguments().size(), 1u);
    EXPECT_EQ(type->GenericArguments()[0], Engine::TypeOf<int>());
    // Pointer equality holds because the field's type and TypeOf give the same TypeInfo object.
    EXPECT_EQ(Engine::TypeOf<Podium>()->FindField("places")->FieldType(), type);
}

TEST(ArrayJson, WritesEveryItem) {
    Podium podium;
    Engine::WriteContext context;
    EXPECT_EQ(Engine::JsonTraits<Podium>::Write(podium, context)["places"], json::parse("[7,8,9]"));
}

struct ArrayCase {
    const char* json;
    std::array<int, 3> expected;
    bool read;
};

class ArrayRead : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayRead, NeverChangesItsLength) {
    std::array<int, 3> places{7, 8, 9};
    QuietReadContext context;
    const bool read =
        Engine::JsonTraits<std::array<int, 3>>::Read(json::parse(GetParam().json), places, context);
    EXPECT_EQ(read, GetParam().read);
    EXPECT_EQ(places, GetParam().expected);
}

// For "[1]" the read succeeds and only item 0 changes, giving {1, 8, 9}. In "[1,\"x\",3]" the bad
// item comes second, yet item 0 must still be 7, so a failed read leaves no partial result.
INSTANTIATE_TEST_SUITE_P(, ArrayRead,
                         ::testing::Values(ArrayCase{"[1,2,3]", {1, 2, 3}, true},
                                           // Items not given keep their values.
                                           ArrayCase{"[1]", {1, 8, 9}, true},
                                           // Too many items or one of the wrong kind change nothing.
                                           ArrayCase{"[1,2,3,4]", {7, 8, 9}, false},
                                           ArrayCase{"[1,\"x\",3]", {7, 8, 9}, false},
                                           ArrayCase{"{\"0\":1}", {7, 8, 9}, false}));

} // namespace
} // namespace Tests::Reflection
