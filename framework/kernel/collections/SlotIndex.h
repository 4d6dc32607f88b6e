#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel {

// The key index of a map whose entries live in an array of slots: up to LinearLimit slots are
// searched through, more through an open-addressing table of 32-bit entry numbers (slot + 1, with
// Vacant and Removed places). The map owns the slots; each call says how to read a slot's key
// (keyOf(slot)) and whether a slot holds an entry (inUse(slot)).
class SlotIndex {
public:
    // Levels of up to this many slots are searched through without a table.
    static constexpr std::size_t LinearLimit = 8;

    SlotIndex() = default;
    SlotIndex(const SlotIndex&) = default;
    SlotIndex& operator=(const SlotIndex&) = default;
    SlotIndex(SlotIndex&& other) noexcept
        : _table(std::move(other._table)), _used(std::exchange(other._used, 0)) {
        other._table.clear();
    }
    SlotIndex& operator=(SlotIndex&& other) noexcept {
        if (this != &other) {
            _table = std::move(other._table);
            _used = std::exchange(other._used, 0);
            other._table.clear();
        }
        return *this;
    }

    void Clear() {
        _table.clear();
        _used = 0;
    }

    // The slot (of slotCount) holding the key; -1 when none does.
    template <class KeyOf, class InUse>
    std::int64_t Find(std::string_view key, std::size_t slotCount, KeyOf&& keyOf, InUse&& inUse) const {
        if (_table.empty()) {
            for (std::size_t i = 0; i < slotCount; ++i) {
                if (inUse(i) && keyOf(i) == key) return static_cast<std::int64_t>(i);
            }
            return -1;
        }
        const std::size_t mask = _table.size() - 1;
        for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            const std::uint32_t entry = _table[at];
            if (entry == Vacant) return -1;
            if (entry != Removed && keyOf(entry - 1) == key) return static_cast<std::int64_t>(entry - 1);
        }
    }

    // After an entry was put in the slot: slotCount slots, count entries, the slot's included.
    template <class KeyOf, class InUse>
    void Added(std::uint32_t slot, std::size_t slotCount, std::size_t count, KeyOf&& keyOf, InUse&& inUse) {
        if (_table.empty()) {
            if (slotCount > LinearLimit) Rebuild(slotCount, count, keyOf, inUse);
            return;
        }
        // At most half the table in use (removed places included), so probes stay short.
        if ((_used + 1) * 2 > _table.size()) {
            Rebuild(slotCount, count, keyOf, inUse);
            return;
        }
        Place(slot, keyOf);
    }

    // Before the slot's entry goes (its key still readable).
    template <class KeyOf> void Removing(std::uint32_t slot, KeyOf&& keyOf) {
        if (_table.empty()) return;
        const std::size_t mask = _table.size() - 1;
        for (std::size_t at = Hash(keyOf(slot)) & mask;; at = (at + 1) & mask) {
            if (_table[at] == slot + 1) {
                _table[at] = Removed;
                return;
            }
        }
    }

    // A fresh table for the slots in use, sized for count entries.
    template <class KeyOf, class InUse>
    void Rebuild(std::size_t slotCount, std::size_t count, KeyOf&& keyOf, InUse&& inUse) {
        _table.assign(std::bit_ceil(std::max<std::size_t>(2 * (count + 1), 2 * LinearLimit)), Vacant);
        _used = 0;
        for (std::size_t i = 0; i < slotCount; ++i) {
            if (inUse(i)) Place(static_cast<std::uint32_t>(i), keyOf);
        }
    }

private:
    static constexpr std::uint32_t Vacant = 0;
    static constexpr std::uint32_t Removed = 0xFFFFFFFFu;

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // Puts the slot in the first free place of its probe sequence.
    template <class KeyOf> void Place(std::uint32_t slot, KeyOf&& keyOf) {
        const std::size_t mask = _table.size() - 1;
        for (std::size_t at = Hash(keyOf(slot)) & mask;; at = (at + 1) & mask) {
            if (_table[at] == Vacant) {
                ++_used;
                _table[at] = slot + 1;
                return;
            }
            if (_table[at] == Removed) {
                _table[at] = slot + 1;
                return;
            }
        }
    }

    std::vector<std::uint32_t> _table; // slot + 1 of each entry, Vacant or Removed; empty for small levels
    std::size_t _used = 0;             // places of _table that are not Vacant
};

} // namespace Vantrel
