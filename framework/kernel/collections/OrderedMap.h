#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vantrel {

// A map from strings that iterates like the managed runtime's dictionaries: in insertion order, except
// that an entry added after a removal takes the place of the most recently removed entry. Lookups take
// string views without building a key.
template <class V> class OrderedMap {
    struct Slot {
        const std::string* key = nullptr; // null while the slot is free
        V value{};
        std::int32_t nextFree = -1;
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
        EntryT operator*() const { return EntryT{*_slot->key, _slot->value}; }
        Iterator& operator++() {
            ++_slot;
            SkipFree();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _slot == other._slot; }

    private:
        void SkipFree() {
            while (_slot != _end && _slot->key == nullptr)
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
    OrderedMap(OrderedMap&&) noexcept =
        default; // moving the index keeps its nodes, so key pointers stay valid
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    std::size_t Count() const { return _index.size(); }
    bool Empty() const { return _index.empty(); }
    bool ContainsKey(std::string_view key) const { return _index.find(key) != _index.end(); }

    V* Find(std::string_view key) {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_slots[found->second].value;
    }
    const V* Find(std::string_view key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_slots[found->second].value;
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
        }
        auto [node, inserted] = _index.emplace(std::string(key), slot);
        _slots[slot].key = &node->first;
        _slots[slot].value = std::move(value);
        _slots[slot].nextFree = -1;
        return inserted;
    }

    bool Remove(std::string_view key) {
        auto found = _index.find(key);
        if (found == _index.end()) return false;
        std::uint32_t slot = found->second;
        _slots[slot].key = nullptr;
        _slots[slot].value = V{};
        _slots[slot].nextFree = _freeList;
        _freeList = static_cast<std::int32_t>(slot);
        _index.erase(found);
        return true;
    }

    void Clear() {
        _index.clear();
        _slots.clear();
        _freeList = -1;
    }

    iterator begin() { return iterator(_slots.data(), _slots.data() + _slots.size()); }
    iterator end() { return iterator(_slots.data() + _slots.size(), _slots.data() + _slots.size()); }
    const_iterator begin() const { return const_iterator(_slots.data(), _slots.data() + _slots.size()); }
    const_iterator end() const {
        return const_iterator(_slots.data() + _slots.size(), _slots.data() + _slots.size());
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void CopyFrom(const OrderedMap& other) {
        _slots.reserve(other._slots.size());
        for (const auto& [key, value] : other)
            Add(key, value);
    }

    std::vector<Slot> _slots;
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> _index;
    std::int32_t _freeList = -1;
};

} // namespace Vantrel
