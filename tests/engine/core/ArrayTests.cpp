/*
 * Checks the engine's array type for one and two dimensions: element order and bounds, copying and
 * moving, its reflected type name, and its JSON form. The reflection test goes through the type
 * registry, and the JSON test writes an array and reads it back, then tries input that must be
 * refused.
 */
#include "engine/core/Array.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonTraits.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TestGarage.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"

namespace {

using Engine::Array;
using Engine::TypeOf;
using Grid = Array<int, 2>;
using GridJson = Engine::JsonTraits<Grid>;

TEST(Array, KeepsElementsInRowMajorOrder) {
    Array<int, 2> grid(2, 3);
    int next = 0;
    for (int& cell : grid)
        cell = next++;
    EXPECT_EQ(grid.Length(), 6u);
    EXPECT_EQ(grid.GetLength(0), 2u);
    EXPECT_EQ(grid.GetLength(1), 3u);
    // With three columns the flat position is row x 3 + column, so (1, 0) holds 3 and (0, 2) holds
    // 2.
    EXPECT_EQ(grid.At(1, 0), 3);
    EXPECT_EQ(grid.At(0, 2), 2);
    EXPECT_THROW(grid.At(2, 0), std::out_of_range);
    // Flat position 3 does exist among the six elements, so this throws only if each index is
    // checked against its own dimension.
    EXPECT_THROW(grid.At(0, 3), std::out_of_range);
}

TEST(Array, CopiesAreIndependentAndMovesLeaveAnEmptyArray) {
    Array<std::string> names{"a", "b"};
    Array<std::string> copy = names;
    copy[0] = "changed";
    EXPECT_EQ(names[0], "a");
    Array<std::string> moved = std::move(names);
    EXPECT_EQ(moved.Length(), 2u);
    EXPECT_EQ(names.Length(), 0u); // NOLINT: a moved-from array is empty by contract
}

TEST(Array, IsNamedAfterItsElementInTheElementsModule) {
    const Engine::TypeInfo* ints = TypeOf<Array<int>>();
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(ints->QualifiedName(), "System.Int32[], mscorlib");
    EXPECT_TRUE(ints->IsArray());
    EXPECT_EQ(ints->ArrayRank(), 1u);
    EXPECT_EQ(ints->ElementType(), TypeOf<int>());

    // Kept in a variable because the comma between the template arguments would split a test
    // macro's argument in two.
    const Engine::TypeInfo* grid = TypeOf<Array<Tests::Reflection::Tuning, 2>>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->QualifiedName(), "Tests.Reflection.Tuning[,], engine_tests");
    // Looking the name up must give the very same object, not an equal one, since pointers are
    // compared.
    EXPECT_EQ(Engine::TypeRegistry::Instance().FindCurrent("Tests.Reflection.Tuning[,], engine_tests"), grid);
    EXPECT_EQ(TypeOf<Array<Array<int>>>()->FullName(), "System.Int32[][]");
}

TEST(Array, JsonFormNestsOneLevelPerDimension) {
    Array<int, 2> grid(2, 2);
    grid.At(0, 0) = 1;
    grid.At(0, 1) = 2;
    grid.At(1, 0) = 3;
    grid.At(1, 1) = 4;
    Engine::WriteContext writing;
    const nlohmann::json json = GridJson::Write(grid, writing);
    EXPECT_EQ(json.dump(), "[[1,2],[3,4]]");

    Engine::ReadContext reading;
    Array<int, 2> read;
    // The target starts out without dimensions, so its 2 by 2 shape has to come from the JSON.
    ASSERT_TRUE(GridJson::Read(json, read, reading));
    EXPECT_EQ(read, grid);
    // Ragged rows do not make a rectangular array; the value stays as it was.
    EXPECT_FALSE(GridJson::Read(nlohmann::json::parse("[[1,2],[3]]"), read, reading));
    // The refused input shares its first three values with the grid, so this check would catch a
    // reader that changed the shape or cleared the array before noticing the short row.
    EXPECT_EQ(read, grid);
}

} // namespace
