/*
 * Checks what callers of the pools may rely on: an object is created only when none is waiting,
 * the last one released is the first handed out, and a repeated release changes nothing.
 * ObjectPool is tested as a local object with optional callbacks for Get and Release. The list,
 * set and map pools are reached through static functions, so what one test releases can be handed
 * out in a later one.
 */
#include "game/core/pools/CollectionPools.h"
#include "game/core/pools/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Particle {
    int uses = 0;
    bool live = false;
};

TEST(ObjectPool, CreatesOnlyWhenEmptyAndHandsOutTheLastReleasedFirst) {
    Game::ObjectPool<Particle> pool;
    Particle* first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    Particle* second = pool.Get();
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_NE(first, second);

    pool.Release(first);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), pool.countAll() - 1);
    pool.Release(second);
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
}

TEST(ObjectPool, RunsItsCallbacksOnGetAndOnRelease) {
    // The first callback runs on each Get and the second on each Release. Two Gets of the same
    // object therefore leave uses at 2.
    Game::ObjectPool<Particle> pool([](Particle& p) { p.live = true, ++p.uses; },
                                    [](Particle& p) { p.live = false; });
    Particle* particle = pool.Get();
    EXPECT_TRUE(particle->live);
    pool.Release(particle);
    EXPECT_FALSE(particle->live);
    EXPECT_EQ(pool.Get()->uses, 2);
}

TEST(ObjectPool, ASecondReleaseAndANullReleaseAreIgnored) {
    int releases = 0;
    Game::ObjectPool<Particle> pool({}, [&releases](Particle&) { ++releases; });
    Particle* particle = pool.Get();
    pool.Release(particle);
    pool.Release(particle);
    pool.Release(nullptr);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(pool.countInactive(), 1);
    // Only one entry may be waiting after the repeated release. The first Get takes it and the
    // second has to create another; a double entry would give the same object to two users.
    EXPECT_EQ(pool.Get(), particle);
    EXPECT_NE(pool.Get(), particle);
}

TEST(ListPool, ListsComeBackEmptyWithTheirCapacity) {
    std::vector<int>* list = Game::ListPool<int>::Get();
    list->assign({1, 2, 3, 4, 5});
    // The capacity is noted after the list has grown, so the equality below shows that clearing
    // keeps the memory.
    const auto capacity = list->capacity();
    Game::ListPool<int>::Release(list);
    std::vector<int>* again = Game::ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->capacity(), capacity);
    Game::ListPool<int>::Release(again);
}

TEST(ListPool, AListReleasedTwiceIsHandedOutOnce) {
    std::vector<std::string>* list = Game::ListPool<std::string>::Get();
    Game::ListPool<std::string>::Release(list);
    Game::ListPool<std::string>::Release(list);
    std::vector<std::string>* a = Game::ListPool<std::string>::Get();
    std::vector<std::string>* b = Game::ListPool<std::string>::Get();
    // Both lists are held at the same time, so equal pointers would mean two callers writing into
    // one list.
    EXPECT_NE(a, b);
    Game::ListPool<std::string>::Release(a);
    Game::ListPool<std::string>::Release(b);
}

TEST(CollectionPools, SetsAndMapsComeBackEmpty) {
    auto* set = Game::HashSetPool<int>::Get();
    set->insert({1, 2});
    Game::HashSetPool<int>::Release(set);
    EXPECT_TRUE(Game::HashSetPool<int>::Get()->empty());

    auto* map = Game::DictionaryPool<std::string, float>::Get();
    (*map)["a"] = 1.0f;
    Game::DictionaryPool<std::string, float>::Release(map);
    auto* again = Game::DictionaryPool<std::string, float>::Get();
    EXPECT_EQ(again, map);
    EXPECT_TRUE(again->empty());
}

} // namespace
