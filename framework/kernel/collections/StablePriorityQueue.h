#pragma once

#include "framework/kernel/InvalidOperationException.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vantrel {

// A priority queue of distinct items keyed by a float: the lowest key comes first, and items of equal
// key come out in the order they were first enqueued. An item's key can be changed while it waits
// (it keeps its place among items of the same key), and any item can be tested for or removed.
// Iteration walks the items in the order they would be dequeued. Not thread-safe: its owner locks.
template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>> class StablePriorityQueue {
    struct Entry {
        float priority;
        std::uint64_t insertion;
        T item;
    };
    struct Order {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.priority != b.priority) return a.priority < b.priority;
            return a.insertion < b.insertion;
        }
    };
    using Entries = std::set<Entry, Order>;

public:
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator(typename Entries::const_iterator at) : _at(at) {}
        reference operator*() const { return _at->item; }
        pointer operator->() const { return &_at->item; }
        // The key the item waits with.
        float priority() const { return _at->priority; }
        const_iterator& operator++() {
            ++_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_at;
            return before;
        }
        const_iterator& operator--() {
            --_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return _at == other._at; }

    private:
        typename Entries::const_iterator _at;
    };

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    // Adds an item with its key; an item that is waiting already is an invalid operation.
    void Enqueue(T item, float priority) {
        if (_index.contains(item)) throw InvalidOperationException("The item is already in the queue.");
        auto [at, inserted] = _entries.insert(Entry{priority, _nextInsertion++, item});
        _index.emplace(std::move(item), at);
    }

    // The item with the lowest key, taken out; an empty queue is an invalid operation.
    T Dequeue() {
        if (_entries.empty()) throw InvalidOperationException("The queue is empty.");
        auto node = _entries.extract(_entries.begin());
        _index.erase(node.value().item);
        return std::move(node.value().item);
    }
    // The same, or nothing for an empty queue.
    std::optional<T> TryDequeue() {
        if (_entries.empty()) return std::nullopt;
        return Dequeue();
    }
    // The item with the lowest key, left in place; an empty queue is an invalid operation.
    const T& First() const {
        if (_entries.empty()) throw InvalidOperationException("The queue is empty.");
        return _entries.begin()->item;
    }

    bool Contains(const T& item) const { return _index.contains(item); }
    // The key of a waiting item; nothing when it is not waiting.
    std::optional<float> GetPriority(const T& item) const {
        auto found = _index.find(item);
        if (found == _index.end()) return std::nullopt;
        return found->second->priority;
    }
    // Gives a waiting item a new key, keeping its place among items of that key; false when the item
    // is not waiting.
    bool UpdatePriority(const T& item, float priority) {
        auto found = _index.find(item);
        if (found == _index.end()) return false;
        auto node = _entries.extract(found->second);
        node.value().priority = priority;
        found->second = _entries.insert(std::move(node)).position;
        return true;
    }
    // Takes an item out; false when it is not waiting.
    bool Remove(const T& item) {
        auto found = _index.find(item);
        if (found == _index.end()) return false;
        _entries.erase(found->second);
        _index.erase(found);
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    const_iterator begin() const { return const_iterator(_entries.begin()); }
    const_iterator end() const { return const_iterator(_entries.end()); }
    // The items in dequeue order.
    std::vector<T> ToVector() const {
        std::vector<T> items;
        items.reserve(_entries.size());
        for (const Entry& entry : _entries)
            items.push_back(entry.item);
        return items;
    }

private:
    Entries _entries;
    std::unordered_map<T, typename Entries::const_iterator, Hash, Equal> _index;
    std::uint64_t _nextInsertion = 0;
};

} // namespace Vantrel
