/*
 * Checks the plain object pool through callbacks that log to a shared history, so that both the
 * elements handed out and the order of resets and destructions can be compared. Elements are
 * numbered as they are made, which lets a test name them in the history. Release resets an element
 * and then keeps or destroys it, and Get takes the newest kept one before it makes another.
 */
#include "framework/kernel/pools/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vantrel::ObjectPool;

namespace {

struct Element {
    int id = 0;
    int resets = 0;
};

// A pool whose callbacks record what happens to each element.
class PoolFixture : public ::testing::Test {
protected:
    PoolFixture()
        : pool([this] { return std::make_unique<Element>(Element{++created}); },
               [this](Element& e) { history.push_back("destroy " + std::to_string(e.id)); },
               [this](Element& e) {
                   ++e.resets;
                   history.push_back("reset " + std::to_string(e.id));
               }) {}

    // The counter and the history are declared before the pool, so they outlive it and are ready
    // for callbacks run while it is built or destroyed.
    int created = 0;
    std::vector<std::string> history;
    ObjectPool<Element> pool;
};

TEST_F(PoolFixture, FullPoolDestroysTheReleasedElementAfterResettingIt) {
    pool.SetMaximumInactiveElements(2);
    Element* a = pool.Get();
    Element* b = pool.Get();
    Element* c = pool.Get();
    EXPECT_EQ(pool.Count(), 3);

    pool.Release(a);
    pool.Release(b);
    // Two elements already wait, which is the limit, so the third is reset like the others and
    // then destroyed; Count falls from 3 to 2.
    pool.Release(c);

    EXPECT_EQ(pool.Inactive(), 2);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Active(), 0);
    EXPECT_EQ(history, (std::vector<std::string>{"reset 1", "reset 2", "reset 3", "destroy 3"}));
}

TEST_F(PoolFixture, GetReusesTheMostRecentlyReleasedElement) {
    Element* a = pool.Get();
    Element* b = pool.Get();
    pool.Release(a);
    pool.Release(b);

    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    // Both released elements are out again, so this call has to create the third.
    EXPECT_EQ(pool.Get()->id, 3);
    EXPECT_EQ(pool.Active(), 3);
}

TEST_F(PoolFixture, ReleasingTwiceOrAStrangerIsIgnored) {
    Element* a = pool.Get();
    Element stranger;
    pool.Release(a);
    pool.Release(a);
    pool.Release(&stranger);

    EXPECT_EQ(pool.Inactive(), 1);
    // One reset shows that the second release stopped before the reset callback.
    EXPECT_EQ(a->resets, 1);
}

TEST_F(PoolFixture, PopulateFillsUpToTheSizeWithoutHooks) {
    pool.Release(pool.Get());
    history.clear();

    pool.Populate(3);

    EXPECT_EQ(pool.Inactive(), 3);
    // One element was already waiting, so Populate(3) adds two, not three.
    EXPECT_EQ(created, 3);
    EXPECT_TRUE(history.empty());
}

TEST_F(PoolFixture, ClearDestroysTheInactiveMostRecentFirstAndKeepsThoseInUse) {
    Element* inUse = pool.Get();
    Element* a = pool.Get();
    Element* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    history.clear();

    pool.Clear();

    // The ids are 1 for inUse, 2 for a and 3 for b; b was released last and so goes first.
    EXPECT_EQ(history, (std::vector<std::string>{"destroy 3", "destroy 2"}));
    EXPECT_EQ(pool.Inactive(), 0);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Active(), 1);
    pool.Release(inUse);
    EXPECT_EQ(pool.Inactive(), 1);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Active(), 0);
}

TEST(ObjectPool, WithoutCreatorUsesTheDefaultConstructorAndPopulatesAtConstruction) {
    ObjectPool<std::vector<int>> pool(
        nullptr, nullptr, [](std::vector<int>& v) { v.clear(); }, 2);
    EXPECT_EQ(pool.Inactive(), 2);

    std::vector<int>* list = pool.Get();
    list->push_back(1);
    pool.Release(list);

    // The list released last comes back, and the reset callback has emptied it of the 1 pushed
    // above.
    EXPECT_TRUE(pool.Get()->empty());
}

} // namespace
