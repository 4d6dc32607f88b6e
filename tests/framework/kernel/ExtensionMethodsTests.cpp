/*
 * Pins down the results and edge cases of the ExtensionMethods helpers: dependency sorting, lazy
 * de-duplication, small collection utilities, random picks and a component search through a
 * hierarchy. The sorting tests go through one local helper that turns a map into the dependency
 * callback, while the random tests pass in seeded generators so that runs can be compared. The
 * component test builds a small tree of game objects and checks which branches the search descends
 * into.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using Vantrel::ExtensionMethods;

namespace {

using Graph = std::map<std::string, std::vector<std::string>>;

// The graph maps an item to the items it depends on. An item without an entry has no dependencies,
// so the cases list only those that have some.
std::vector<std::string> Sort(const std::vector<std::string>& source, const Graph& graph, bool throwOnCycle) {
    return ExtensionMethods::TopologicalSort(
        source,
        [&](const std::string& item) {
            auto found = graph.find(item);
            return found == graph.end() ? std::vector<std::string>{} : found->second;
        },
        throwOnCycle);
}

struct SortCase {
    std::vector<std::string> source;
    Graph graph;
    std::vector<std::string> sorted;
};

class TopologicalSort : public ::testing::TestWithParam<SortCase> {};

// Equality is on the whole list, so the order among independent items is fixed too. With A and B
// both needing C, the source A, B, C must give C, A, B: C is pulled ahead of its first user and
// not repeated later.
TEST_P(TopologicalSort, PlacesEveryItemAfterItsDependencies) {
    EXPECT_EQ(Sort(GetParam().source, GetParam().graph, true), GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(
    , TopologicalSort,
    ::testing::Values(
        SortCase{{"A", "B"}, {{"A", {"B"}}}, {"B", "A"}}, // dependency moves before its user
        SortCase{{"A"}, {{"A", {"B"}}}, {"B", "A"}},      // reachable items are included
        SortCase{{"C", "A", "B"}, {}, {"C", "A", "B"}},   // no dependencies: source order
        SortCase{{"A"}, {{"A", {"B", "B", "C"}}, {"C", {"B"}}}, {"B", "C", "A"}}, // listed twice: once
        SortCase{{"A", "B", "C"}, {{"A", {"C"}}, {"B", {"C"}}}, {"C", "A", "B"}}));

// The walk goes A, then B, then back to A while A is still unfinished, so the message names A, the
// item reached twice, and not B, which holds the closing link.
TEST(TopologicalSortCycle, FailsNamingTheItemWhereTheCycleCloses) {
    try {
        Sort({"A"}, {{"A", {"B"}}, {"B", {"A"}}}, true);
        FAIL() << "expected a cycle";
    } catch (const Vantrel::Exception& e) {
        EXPECT_STREQ(e.what(), "Cyclic dependency found on item 'A'");
    }
}

// The link from B back to A is ignored, so B finishes first and A follows. Both items are still in
// the result, once each.
TEST(TopologicalSortCycle, IsCutWhereItClosesWhenNotThrowing) {
    EXPECT_EQ(Sort({"A"}, {{"A", {"B"}}, {"B", {"A"}}}, false), (std::vector<std::string>{"B", "A"}));
}

TEST(DistinctBy, KeepsTheFirstOfEachKeyAndStartsAfreshOnEveryWalk) {
    std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry"};
    // Counts the key selector's calls, which shows when the work happens.
    int selected = 0;
    auto distinct = ExtensionMethods::DistinctBy(words, [&](const std::string& w) {
        ++selected;
        return w.front();
    });
    EXPECT_EQ(selected, 0); // lazy: nothing runs before the walk

    // The first walk sees keys a, a, b, b, c and keeps apple, banana and cherry. If the set of
    // seen keys outlived that walk, the second one would come out empty.
    std::vector<std::string> first(distinct.begin(), distinct.end());
    std::vector<std::string> second(distinct.begin(), distinct.end());

    EXPECT_EQ(first, (std::vector<std::string>{"apple", "banana", "cherry"}));
    EXPECT_EQ(second, first);
}

TEST(Collections, LastSwapAndYield) {
    std::vector<int> values{1, 2, 3};
    EXPECT_EQ(ExtensionMethods::Last(values), 3);
    // An empty list yields a value-initialized element, here 0. The null case below needs its
    // explicit <int> because nullptr gives the compiler no element type to deduce.
    EXPECT_EQ(ExtensionMethods::Last(std::vector<int>{}), 0);
    EXPECT_EQ(ExtensionMethods::Last<int>(nullptr), 0);

    ExtensionMethods::Swap(values, 0, 2);
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
    // With three elements the valid indexes are 0 to 2, so 3 and -1 are both out of range and each
    // call leaves the list as it was.
    ExtensionMethods::Swap(values, 0, 3);
    ExtensionMethods::Swap(values, -1, 1);
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));

    auto once = ExtensionMethods::Yield(std::string("x"));
    EXPECT_EQ(std::vector<std::string>(once.begin(), once.end()), (std::vector<std::string>{"x"}));
}

TEST(Collections, ShuffleIsAPermutationDrivenByTheGenerator) {
    std::vector<int> values(20);
    for (int i = 0; i < 20; ++i)
        values[static_cast<std::size_t>(i)] = i;
    // Equal seeds must give equal orders, which holds only if the shuffle takes its randomness
    // from the generator passed in.
    Engine::Random::Generator a(7), b(7);
    std::vector<int> first = values, second = values;
    ExtensionMethods::Shuffle(first, a);
    ExtensionMethods::Shuffle(second, b);

    EXPECT_EQ(first, second);
    EXPECT_NE(first, values);
    // The input is 0 to 19 in ascending order, so sorting the shuffled copy restores it exactly
    // when no value was lost or doubled.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, values);

    int array[3] = {1, 2, 3};
    ExtensionMethods::Shuffle(array, a);
    EXPECT_EQ(array[0] + array[1] + array[2], 6);
}

TEST(Collections, ShortCollectionsDrawNoNumber) {
    Engine::Random::Generator generator(3);
    // Snapshot of the generator's state; a single draw for the one-element shuffle or the empty
    // pick would shift later results of a seeded sequence.
    auto before = generator.state();
    std::vector<int> one{5};
    ExtensionMethods::Shuffle(one, generator);
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<int>{}, generator), 0);
    auto after = generator.state();

    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(before.s0, after.s0);
    EXPECT_EQ(before.s3, after.s3);
}

TEST(Collections, PickRandomReturnsAnElement) {
    std::vector<std::string> list{"a", "b", "c"};
    Engine::Random::Generator generator(11);
    for (int i = 0; i < 20; ++i) {
        std::string picked = ExtensionMethods::PickRandom(list, generator);
        EXPECT_NE(std::find(list.begin(), list.end(), picked), list.end());
        EXPECT_NE(std::find(list.begin(), list.end(), ExtensionMethods::PickRandom(list)), list.end());
    }
}

class Marker : public Engine::Component {};

// The search starts below the given component, so root's own marker is left out. It stops at a
// match, which hides deeper behind marked, but passes through plain, which has no marker, to reach
// grandChild. The order follows the children: marked was attached to root before plain.
TEST(GetFirstComponents, FindsTheNearestComponentsBelowInChildOrder) {
    Engine::World world;
    auto* root = Engine::GameObject::Create("root");
    auto* rootMarker = root->AddComponent<Marker>();
    auto* marked = Engine::GameObject::Create("marked");
    marked->transform()->SetParent(root->transform());
    auto* markedMarker = marked->AddComponent<Marker>();
    auto* deeper = Engine::GameObject::Create("deeper");
    deeper->transform()->SetParent(marked->transform());
    deeper->AddComponent<Marker>();
    auto* plain = Engine::GameObject::Create("plain");
    plain->transform()->SetParent(root->transform());
    auto* grandChild = Engine::GameObject::Create("grandChild");
    grandChild->transform()->SetParent(plain->transform());
    auto* grandChildMarker = grandChild->AddComponent<Marker>();

    std::vector<Marker*> found = ExtensionMethods::GetFirstComponents<Marker>(*rootMarker);

    EXPECT_EQ(found, (std::vector<Marker*>{markedMarker, grandChildMarker}));
}

} // namespace
