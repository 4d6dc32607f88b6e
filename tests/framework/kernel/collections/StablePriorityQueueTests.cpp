/*
 * Checks a queue that gives out the item with the lowest key first and, among equal keys, the one
 * enqueued earliest. The tests fill a queue, then read the order either through ToVector, which
 * leaves the items in place, or by dequeuing until nothing is left. The last test covers
 * duplicates, absent items and an empty queue.
 */
#include "framework/kernel/collections/StablePriorityQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Queue = Vantrel::StablePriorityQueue<std::string>;

std::vector<std::string> Drain(Queue& queue) {
    std::vector<std::string> order;
    // TryDequeue gives an empty optional once the queue is empty, which ends the loop and leaves
    // the caller's queue drained.
    while (auto item = queue.TryDequeue())
        order.push_back(*item);
    return order;
}

TEST(StablePriorityQueue, LowestKeyFirstAndEqualKeysInTheOrderQueued) {
    Queue queue;
    queue.Enqueue("b1", 2.0f);
    queue.Enqueue("a", 1.0f);
    queue.Enqueue("b2", 2.0f);
    queue.Enqueue("neg", -100.0f);
    queue.Enqueue("b3", 2.0f);
    EXPECT_EQ(queue.First(), "neg");
    EXPECT_EQ(queue.ToVector(), (std::vector<std::string>{"neg", "a", "b1", "b2", "b3"}));
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"neg", "a", "b1", "b2", "b3"}));
    EXPECT_TRUE(queue.Empty());
}

TEST(StablePriorityQueue, AnUpdatedKeyKeepsItsPlaceAmongEqualKeys) {
    Queue queue;
    queue.Enqueue("first", 1.0f);
    queue.Enqueue("moved", 5.0f);
    queue.Enqueue("last", 1.0f);
    ASSERT_TRUE(queue.UpdatePriority("moved", 1.0f));
    EXPECT_EQ(queue.GetPriority("moved"), 1.0f);
    // Enqueued before "last", so it comes out before it at the same key.
    EXPECT_EQ(queue.ToVector(), (std::vector<std::string>{"first", "moved", "last"}));
    ASSERT_TRUE(queue.UpdatePriority("last", 0.5f));
    // With keys last 0.5, first 1 and moved 1, the tie is settled by enqueue order.
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"last", "first", "moved"}));
    EXPECT_FALSE(queue.UpdatePriority("gone", 0.0f));
}

TEST(StablePriorityQueue, ContainsRemoveAndMisuse) {
    Queue queue;
    queue.Enqueue("x", 1.0f);
    queue.Enqueue("y", 2.0f);
    EXPECT_TRUE(queue.Contains("x"));
    EXPECT_THROW(queue.Enqueue("x", 3.0f), Vantrel::InvalidOperationException);
    EXPECT_TRUE(queue.Remove("x"));
    EXPECT_FALSE(queue.Contains("x"));
    EXPECT_FALSE(queue.Remove("x"));
    EXPECT_EQ(queue.GetPriority("x"), std::nullopt);
    EXPECT_EQ(queue.Count(), 1u);
    // A removed item may come back, behind the items already waiting at its key.
    queue.Enqueue("z", 2.0f);
    // A fresh Enqueue gives x a new place in line, unlike UpdatePriority, which keeps the old one.
    queue.Enqueue("x", 2.0f);
    EXPECT_EQ(queue.ToVector(), (std::vector<std::string>{"y", "z", "x"}));
    queue.Clear();
    EXPECT_THROW(queue.Dequeue(), Vantrel::InvalidOperationException);
    EXPECT_THROW(queue.First(), Vantrel::InvalidOperationException);
    EXPECT_EQ(queue.TryDequeue(), std::nullopt);
}

} // namespace
