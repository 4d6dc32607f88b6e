#pragma once

#include "framework/kernel/collections/SlotIndex.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel {

// A map from strings that iterates like the managed runtime's dictionaries: in insertion order, except
// that an entry added after a removal takes the place of the most recently removed entry. Lookups take
// string views without building a key.
//
// Compact, since configuration documents hold hundreds of thousands of small levels and leaves: the
// entries live in one array (keys of up to 15 characters, array indices among them, inside the entry);
// a level of up to 8 entries is searched through, a larger one through a table of 32-bit entry numbers.
template <class V> class OrderedMap {
    static constexpr std::int32_t InUse = -2;

    struct Slot {
        std::string key;
        V value{};
        std::int32_t nextFree = InUse; // InUse while the slot holds an entry, else the next free slot or -1
    };

public:
    struct Entry {
        const std::string& key;
        V& value;
    };
    struct ConstEntry {
        const std::string& key;
        const V& value;
    };

    template <class SlotT, class EntryT> class Iterator {
    public:
        Iterator(SlotT* slot, SlotT* end) : _slot(slot), _end(end) { SkipFree(); }
        EntryT operator*() const { return EntryT{_slot->key, _slot->value}; }
        Iterator& operator++() {
            ++_slot;
            SkipFree();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _slot == other._slot; }

    private:
        void SkipFree() {
            while (_slot != _end && _slot->nextFree != InUse)
                ++_slot;
        }
        SlotT* _slot;
        SlotT* _end;
    };
    using iterator = Iterator<Slot, Entry>;
    using const_iterator = Iterator<const Slot, ConstEntry>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { CopyFrom(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    OrderedMap(OrderedMap&& other) noexcept
        : _slots(std::move(other._slots)), _index(std::move(other._index)),
          _count(std::exchange(other._count, 0)), _freeList(std::exchange(other._freeList, -1)) {}
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            _slots = std::move(other._slots);
            _index = std::move(other._index);
            _count = std::exchange(other._count, 0);
            _freeList = std::exchange(other._freeList, -1);
            other._slots.clear();
        }
        return *this;
    }

    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    bool ContainsKey(std::string_view key) const { return FindSlot(key) >= 0; }

    V* Find(std::string_view key) {
        const std::int64_t slot = FindSlot(key);
        return slot < 0 ? nullptr : &_slots[static_cast<std::size_t>(slot)].value;
    }
    const V* Find(std::string_view key) const {
        const std::int64_t slot = FindSlot(key);
        return slot < 0 ? nullptr : &_slots[static_cast<std::size_t>(slot)].value;
    }

    // Adds an entry; false (and nothing changes) when the key is already present.
    bool Add(std::string_view key, V value) {
        if (ContainsKey(key)) return false;
        std::uint32_t slot;
        if (_freeList >= 0) {
            slot = static_cast<std::uint32_t>(_freeList);
            _freeList = _slots[slot].nextFree;
        } else {
            slot = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
            _slots[slot].nextFree = -1;
        }
        Slot& entry = _slots[slot];
        entry.key.assign(key);
        entry.value = std::move(value);
        entry.nextFree = InUse;
        ++_count;
        IndexAdded(slot);
        return true;
    }

    bool Remove(std::string_view key) {
        const std::int64_t found = FindSlot(key);
        if (found < 0) return false;
        const auto slot = static_cast<std::uint32_t>(found);
        IndexRemoved(slot);
        Slot& entry = _slots[slot];
        std::string().swap(entry.key);
        entry.value = V{};
        entry.nextFree = _freeList;
        _freeList = static_cast<std::int32_t>(slot);
        --_count;
        return true;
    }

    void Clear() {
        _slots.clear();
        _index.Clear();
        _count = 0;
        _freeList = -1;
    }

    // Gives back the room kept for entries not added yet (for a level that is complete).
    void ShrinkToFit() { _slots.shrink_to_fit(); }

    iterator begin() { return iterator(_slots.data(), _slots.data() + _slots.size()); }
    iterator end() { return iterator(_slots.data() + _slots.size(), _slots.data() + _slots.size()); }
    const_iterator begin() const { return const_iterator(_slots.data(), _slots.data() + _slots.size()); }
    const_iterator end() const {
        return const_iterator(_slots.data() + _slots.size(), _slots.data() + _slots.size());
    }

private:
    auto KeyOf() const {
        return [this](std::size_t slot) -> const std::string& { return _slots[slot].key; };
    }
    auto InUseOf() const {
        return [this](std::size_t slot) { return _slots[slot].nextFree == InUse; };
    }

    // The slot holding the key; -1 when none does.
    std::int64_t FindSlot(std::string_view key) const {
        return _index.Find(key, _slots.size(), KeyOf(), InUseOf());
    }

    void IndexAdded(std::uint32_t slot) { _index.Added(slot, _slots.size(), _count, KeyOf(), InUseOf()); }
    void IndexRemoved(std::uint32_t slot) { _index.Removing(slot, KeyOf()); }

    void CopyFrom(const OrderedMap& other) {
        _slots.reserve(other._count);
        for (const auto& [key, value] : other)
            Add(key, value);
    }

    std::vector<Slot> _slots;
    SlotIndex _index;
    std::size_t _count = 0;
    std::int32_t _freeList = -1;
};

} // namespace Vantrel
