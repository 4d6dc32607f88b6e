/*
 * Exercises a fixed-capacity ring that gives up its oldest value when a push finds it full. The
 * parameterised suite pushes 1, 2, 3 and so on, pops from either end and compares what is left.
 * Two further tests cover wrap-around after pops and the release of overwritten elements.
 */
#include "engine/core/FixedRing.h"

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::FixedRing;

// Reads through the ring's own iterators, so the comparisons also check that iteration runs from
// oldest to newest.
template <class T, std::size_t N> std::vector<T> Contents(const FixedRing<T, N>& ring) {
    std::vector<T> out;
    for (const T& v : ring)
        out.push_back(v);
    return out;
}

struct RingCase {
    int pushes;
    int popFront;
    int popBack;
    std::vector<int> expected; // oldest first
};

class RingOfFour : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingOfFour, KeepsTheNewestValuesInOrder) {
    FixedRing<int, 4> ring;
    for (int i = 1; i <= GetParam().pushes; ++i)
        ring.Push(i);
    for (int i = 0; i < GetParam().popFront; ++i)
        ring.PopFront();
    for (int i = 0; i < GetParam().popBack; ++i)
        ring.PopBack();
    EXPECT_EQ(Contents(ring), GetParam().expected);
    EXPECT_EQ(ring.Count(), GetParam().expected.size());
    // Back throws on an empty ring, so the end values are compared just when something is left.
    if (!GetParam().expected.empty()) {
        EXPECT_EQ(ring.Front(), GetParam().expected.front());
        EXPECT_EQ(ring.Back(), GetParam().expected.back());
    }
}

// The last two cases pop more often than there are values. With 6 pushes, 3..6 remain; three front
// pops leave 6, the first back pop takes it and two more meet an empty ring, which must be
// harmless.
INSTANTIATE_TEST_SUITE_P(, RingOfFour,
                         ::testing::Values(RingCase{0, 0, 0, {}}, RingCase{3, 0, 0, {1, 2, 3}},
                                           RingCase{4, 0, 0, {1, 2, 3, 4}}, RingCase{6, 0, 0, {3, 4, 5, 6}},
                                           RingCase{11, 0, 0, {8, 9, 10, 11}}, RingCase{6, 1, 0, {4, 5, 6}},
                                           RingCase{6, 0, 2, {3, 4}}, RingCase{6, 3, 3, {}}, RingCase{2, 5, 0, {}}));

TEST(FixedRing, RefillingAfterPopsWrapsAround) {
    FixedRing<int, 3> ring;
    for (int i = 0; i < 3; ++i) ring.Push(i);
    ring.PopFront();
    ring.PopFront();
    ring.Push(7);
    ring.Push(8);
    ring.Push(9); // full again: 0 and 1 went, now 2 goes
    EXPECT_EQ(Contents(ring), (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(ring.Full());
    // The capacity is 3, so 3 is the first index out of range even on a full ring.
    EXPECT_THROW(ring.At(3), std::out_of_range);
    ring.Clear();
    EXPECT_TRUE(ring.Empty());
    EXPECT_THROW(ring.Back(), std::out_of_range);
}

TEST(FixedRing, DroppedValuesAreReleased) {
    auto shared = std::make_shared<int>(1);
    FixedRing<std::shared_ptr<int>, 2> ring;
    ring.Push(shared);
    ring.Push(shared);
    // The two null pushes overwrite both stored copies, so the use count falls from 3 to the 1
    // held by the local pointer.
    ring.Push(nullptr);
    ring.Push(nullptr);
    EXPECT_EQ(shared.use_count(), 1);
}

} // namespace
