/*
 * Checks the ordered map in two ways: long random runs compared with a simple slot model, and one
 * short case worked out by hand. The map and the model receive the same additions and removals,
 * and their return values must agree at each step, while full contents and order are compared at
 * intervals. After the run the map is also copied, shrunk and moved, with the entries compared
 * again each time.
 */
#include "framework/kernel/collections/OrderedMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vantrel::OrderedMap;

// The order the map must keep, written plainly: entries in slots, a removed slot reused by the next
// addition (the most recently freed first).
class Model {
public:
    // A key already present is refused and its old value kept, so adding a used key must change
    // nothing in either container.
    bool Add(const std::string& key, int value) {
        if (Find(key)) return false;
        if (!_free.empty()) {
            // The slot index is read before it is popped; with slots 3 and then 15 freed, this
            // fills 15 and leaves 3 for the next addition.
            _slots[_free.back()] = std::make_pair(key, value);
            _free.pop_back();
        } else {
            _slots.emplace_back(std::make_pair(key, value));
        }
        return true;
    }
    bool Remove(const std::string& key) {
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i] && _slots[i]->first == key) {
                _slots[i].reset();
                _free.push_back(i);
                return true;
            }
        }
        return false;
    }
    std::optional<int> Find(const std::string& key) const {
        for (const auto& slot : _slots) {
            if (slot && slot->first == key) return slot->second;
        }
        return std::nullopt;
    }
    std::vector<std::pair<std::string, int>> Entries() const {
        std::vector<std::pair<std::string, int>> entries;
        for (const auto& slot : _slots) {
            if (slot) entries.push_back(*slot);
        }
        return entries;
    }

private:
    std::vector<std::optional<std::pair<std::string, int>>> _slots;
    std::vector<std::size_t> _free;
};

std::vector<std::pair<std::string, int>> EntriesOf(const OrderedMap<int>& map) {
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [key, value] : map)
        entries.emplace_back(key, value);
    return entries;
}

class OrderedMapAgainstModel : public ::testing::TestWithParam<int> {};

// Levels small enough to be searched through and large enough for the table, with removals, re-adds,
// long keys and the empty key.
TEST_P(OrderedMapAgainstModel, KeepsTheOrderAndFindsEveryKey) {
    const int keys = GetParam();
    // Seeded with the key count, so a failing run repeats with the same operations.
    std::mt19937 random(static_cast<std::uint32_t>(keys));
    OrderedMap<int> map;
    Model model;
    // Maps 0, 7, 14 and so on to twenty k's plus the number, 1 to the empty key, and the others to
    // their digits: 14 ends in "k14", 2 is "2".
    auto keyOf = [](int n) {
        return n % 7 == 0 ? std::string(20, 'k') + std::to_string(n)
                          : (n == 1 ? std::string() : std::to_string(n));
    };
    for (int step = 0; step < 4000; ++step) {
        const int n = static_cast<int>(random() % static_cast<std::uint32_t>(keys));
        const std::string key = keyOf(n);
        if (random() % 3 == 0) {
            ASSERT_EQ(map.Remove(key), model.Remove(key)) << step;
        } else {
            ASSERT_EQ(map.Add(key, step), model.Add(key, step)) << step;
        }
        // Comparing everything is costly, so it happens at steps 0, 97, 194 and so on; the loop
        // also looks up keys that are absent at that moment.
        if (step % 97 == 0) {
            ASSERT_EQ(EntriesOf(map), model.Entries()) << step;
            for (int k = 0; k < keys; ++k) {
                const int* found = map.Find(keyOf(k));
                const std::optional<int> expected = model.Find(keyOf(k));
                ASSERT_EQ(found != nullptr, expected.has_value()) << step << " " << k;
                if (found) {
                    ASSERT_EQ(*found, *expected);
                }
            }
        }
    }
    EXPECT_EQ(map.Count(), model.Entries().size());
    OrderedMap<int> copy = map;
    EXPECT_EQ(EntriesOf(copy), model.Entries());
    copy.ShrinkToFit();
    EXPECT_EQ(EntriesOf(copy), model.Entries());
    OrderedMap<int> moved = std::move(copy);
    EXPECT_EQ(EntriesOf(moved), model.Entries());
    // A map that was moved from must be empty and still accept entries.
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copy.Add("again", 1));
    EXPECT_EQ(*copy.Find("again"), 1);
}

INSTANTIATE_TEST_SUITE_P(, OrderedMapAgainstModel, ::testing::Values(3, 8, 9, 40, 700));

TEST(OrderedMap, AnEntryAddedAfterARemovalTakesTheFreedPlace) {
    OrderedMap<int> map;
    for (int i = 0; i < 20; ++i)
        map.Add(std::to_string(i), i);
    map.Remove("3");
    map.Remove("15");
    // Slot 15 was freed last, so it is taken first, and 3 goes to the addition after it.
    map.Add("new", 100);
    map.Add("newer", 101);
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    EXPECT_EQ(keys[3], "newer");
    EXPECT_EQ(keys[15], "new");
    EXPECT_EQ(map.Count(), 20u);
    EXPECT_EQ(map.Find("3"), nullptr);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Find("new"), nullptr);
}

} // namespace
