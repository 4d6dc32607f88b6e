// The remembered dynamic_cast: it must answer as dynamic_cast does for every pair of types, the first
// time and every time after, including casts across to a second base and types past its table's end.
#include "engine/core/CachedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Named {
    virtual ~Named() = default;
    int tag = 7;
};
struct Circle : Shape {};
// Named is the second base, so a Square's Named part sits away from its start.
struct Square : Shape, Named {
    double side = 2.0;
};
struct Cube final : Square {};
struct Line : Shape {};

// Many distinct types, to run past the table.
template <int N> struct Numbered : Shape, Named {};

template <class T> void ExpectSameAsDynamicCast(Shape* s) {
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(CachedCast<T>(s), dynamic_cast<T*>(s)) << "round " << round;
        const Shape* constant = s;
        EXPECT_EQ(CachedCast<const T>(constant), dynamic_cast<const T*>(constant)) << "round " << round;
    }
}

TEST(CachedCast, AnswersAsDynamicCastForEachPairOfTypes) {
    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.push_back(std::make_unique<Circle>());
    shapes.push_back(std::make_unique<Square>());
    shapes.push_back(std::make_unique<Cube>());
    shapes.push_back(std::make_unique<Line>());
    for (const auto& s : shapes) {
        ExpectSameAsDynamicCast<Shape>(s.get());
        ExpectSameAsDynamicCast<Circle>(s.get());
        ExpectSameAsDynamicCast<Square>(s.get());
        ExpectSameAsDynamicCast<Cube>(s.get());
        ExpectSameAsDynamicCast<Named>(s.get());
    }
    Square square;
    Named* named = CachedCast<Named>(static_cast<Shape*>(&square));
    ASSERT_NE(named, nullptr);
    EXPECT_NE(static_cast<void*>(named), static_cast<void*>(&square)) << "the second base is away from the start";
    EXPECT_EQ(named->tag, 7);
    EXPECT_EQ(CachedCast<Square>(named), &square) << "and back from the second base";
}

TEST(CachedCast, ANullPointerCastsToNull) {
    Shape* none = nullptr;
    EXPECT_EQ(CachedCast<Square>(none), nullptr);
}

template <int... N> void CastEach(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Shape>> shapes;
    (shapes.push_back(std::make_unique<Numbered<N>>()), ...);
    for (int round = 0; round < 2; ++round)
        for (const auto& s : shapes) {
            EXPECT_EQ(CachedCast<Named>(s.get()), dynamic_cast<Named*>(s.get()));
            EXPECT_EQ(CachedCast<Circle>(s.get()), nullptr);
        }
    EXPECT_NE(CachedCast<Numbered<0>>(shapes.front().get()), nullptr);
    EXPECT_EQ(CachedCast<Numbered<0>>(shapes.back().get()), nullptr);
}

TEST(CachedCast, TypesPastTheTableStillCastRight) {
    CastEach(std::make_integer_sequence<int, Detail::CastTable::kSize + 8>());
}

} // namespace
} // namespace Engine
