#pragma once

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
        : _slots(std::move(other._slots)), _table(std::move(other._table)),
          _count(std::exchange(other._count, 0)), _tableUsed(std::exchange(other._tableUsed, 0)),
          _freeList(std::exchange(other._freeList, -1)) {}
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            _slots = std::move(other._slots);
            _table = std::move(other._table);
            _count = std::exchange(other._count, 0);
            _tableUsed = std::exchange(other._tableUsed, 0);
            _freeList = std::exchange(other._freeList, -1);
            other._slots.clear();
            other._table.clear();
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
        _table.clear();
        _count = 0;
        _tableUsed = 0;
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
    // Levels of up to this many slots are searched through without a table.
    static constexpr std::size_t LinearLimit = 8;
    static constexpr std::uint32_t Vacant = 0;
    static constexpr std::uint32_t Removed = 0xFFFFFFFFu;

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // The slot holding the key; -1 when none does.
    std::int64_t FindSlot(std::string_view key) const {
        if (_table.empty()) {
            for (std::size_t i = 0; i < _slots.size(); ++i) {
                if (_slots[i].nextFree == InUse && _slots[i].key == key) return static_cast<std::int64_t>(i);
            }
            return -1;
        }
        const std::size_t mask = _table.size() - 1;
        for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            const std::uint32_t entry = _table[at];
            if (entry == Vacant) return -1;
            if (entry != Removed && _slots[entry - 1].key == key) return static_cast<std::int64_t>(entry - 1);
        }
    }

    void IndexAdded(std::uint32_t slot) {
        if (_table.empty()) {
            if (_slots.size() > LinearLimit) Rebuild();
            return;
        }
        // At most half the table in use (removed places included), so probes stay short.
        if ((_tableUsed + 1) * 2 > _table.size()) {
            Rebuild();
            return;
        }
        Place(slot);
    }

    void IndexRemoved(std::uint32_t slot) {
        if (_table.empty()) return;
        const std::size_t mask = _table.size() - 1;
        for (std::size_t at = Hash(_slots[slot].key) & mask;; at = (at + 1) & mask) {
            if (_table[at] == slot + 1) {
                _table[at] = Removed;
                return;
            }
        }
    }

    // Puts the slot in the first free place of its probe sequence.
    void Place(std::uint32_t slot) {
        const std::size_t mask = _table.size() - 1;
        for (std::size_t at = Hash(_slots[slot].key) & mask;; at = (at + 1) & mask) {
            if (_table[at] == Vacant) {
                ++_tableUsed;
                _table[at] = slot + 1;
                return;
            }
            if (_table[at] == Removed) {
                _table[at] = slot + 1;
                return;
            }
        }
    }

    void Rebuild() {
        _table.assign(std::bit_ceil(std::max<std::size_t>(2 * (_count + 1), 2 * LinearLimit)), Vacant);
        _tableUsed = 0;
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].nextFree == InUse) Place(static_cast<std::uint32_t>(i));
        }
    }

    void CopyFrom(const OrderedMap& other) {
        _slots.reserve(other._count);
        for (const auto& [key, value] : other)
            Add(key, value);
    }

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _table; // slot + 1 of each entry, Vacant or Removed; empty for small levels
    std::size_t _count = 0;
    std::size_t _tableUsed = 0; // places of _table that are not Vacant
    std::int32_t _freeList = -1;
};

} // namespace Vantrel
