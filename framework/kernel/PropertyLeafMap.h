#pragma once

#include "framework/kernel/collections/SlotIndex.h"
#include "framework/kernel/json/JsonObjectType.h"
#include "framework/kernel/observable/SmartProperty.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

// The leaves of one property-tree level, by key: iterated in insertion order, except that an entry
// added after a removal takes the place of the most recently removed entry (as OrderedMap does).
//
// Compact, since documents hold wide levels of small values: a leaf read from JSON whose text is short
// is kept inline (its text and kind) and its JsonProperty is made the first time the leaf itself is
// asked for (a lookup, an iteration, a copy of the map); from then on that object is the leaf. A level
// whose keys are "0", "1", ... in order (an array) keeps no keys and no index; other levels keep their
// keys, and a level of more than 8 entries a table of 32-bit entry numbers.
class PropertyLeafMap {
public:
    using Property = SmartProperty<std::string>;
    using PropertyPtr = std::shared_ptr<Property>;
    using JsonObjectType = Serialization::Json::JsonObjectType;

    // Texts up to this many bytes are kept inline.
    static constexpr std::size_t InlineCapacity = 14;

    struct Entry {
        const std::string& key;
        PropertyPtr& value;
    };
    struct ConstEntry {
        const std::string& key;
        const PropertyPtr& value;
    };

    // Dereferencing makes the leaf's object when it has none yet. The key of an array level lives in
    // the iterator: it holds until the iterator moves on.
    template <class EntryT> class Iterator {
    public:
        Iterator(const PropertyLeafMap* map, std::size_t slot) : _map(map), _slot(slot) { SkipFree(); }
        EntryT operator*() const { return EntryT{_map->KeyAt(_slot, _key), _map->Made(_slot)}; }
        Iterator& operator++() {
            ++_slot;
            SkipFree();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _slot == other._slot; }

    private:
        void SkipFree() {
            while (_slot < _map->_slots.size() && _map->_slots[_slot].state == Free)
                ++_slot;
        }
        const PropertyLeafMap* _map;
        std::size_t _slot;
        mutable std::string _key;
    };
    using iterator = Iterator<Entry>;
    using const_iterator = Iterator<ConstEntry>;

    PropertyLeafMap() = default;
    PropertyLeafMap(const PropertyLeafMap& other);
    PropertyLeafMap& operator=(const PropertyLeafMap& other);
    PropertyLeafMap(PropertyLeafMap&& other) noexcept;
    PropertyLeafMap& operator=(PropertyLeafMap&& other) noexcept;
    ~PropertyLeafMap() = default;

    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    bool ContainsKey(std::string_view key) const { return FindSlot(key) >= 0; }

    PropertyPtr* Find(std::string_view key);
    const PropertyPtr* Find(std::string_view key) const;

    // Adds an entry; false (and nothing changes) when the key is already present.
    bool Add(std::string_view key, PropertyPtr value);
    // Adds a leaf read from JSON (its text, strings unescaped, and its kind), inline when it is short;
    // false (and nothing changes) when the key is already present.
    bool AddJson(std::string_view key, std::string_view text, JsonObjectType type);

    bool Remove(std::string_view key);
    void Clear();

    // Gives back the room kept for entries not added yet (for a level that is complete).
    void ShrinkToFit();

    // What a leaf holds, read without making an object for an inline leaf.
    struct LeafText {
        std::string_view text;
        JsonObjectType type;  // String for leaves that are not JsonProperty
        bool quoted;          // whether JSON writes the text between quotes
    };
    // Calls visit(key, leafText) for each leaf in order, making no objects.
    template <class Visit> void ForEachLeaf(Visit&& visit) const {
        std::string key;
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].state == Free) continue;
            const LeafText leaf = TextAt(i);
            visit(KeyAt(i, key), leaf);
        }
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, _slots.size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _slots.size()); }

private:
    static constexpr std::uint8_t Free = 0xFF;
    static constexpr std::uint8_t MadeOnly = 0xFE; // no inline text: the object is the leaf

    struct Slot {
        Slot() = default;
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { delete made.load(std::memory_order_relaxed); }

        std::atomic<PropertyPtr*> made{nullptr}; // the leaf's object, once made (owned)
        char text[InlineCapacity] = {};          // inline text; a free slot's next free slot
        std::uint8_t size = 0;                   // of the inline text
        std::uint8_t state = MadeOnly;           // Free, MadeOnly, or the JsonObjectType of inline text
    };

    // The index an array level's key stands for; -1 when it names none of its entries.
    std::int64_t DenseSlot(std::string_view key) const;
    std::int64_t FindSlot(std::string_view key) const;
    // A slot for a new entry of that key (not present): appended, or the most recently freed one.
    std::size_t NewSlot(std::string_view key);
    // Keys kept from now on: the level no longer reads as an array.
    void KeepKeys();
    const std::string& KeyAt(std::size_t slot, std::string& buffer) const;
    PropertyPtr& Made(std::size_t slot) const;
    LeafText TextAt(std::size_t slot) const;
    std::int32_t NextFree(const Slot& slot) const;
    void SetNextFree(Slot& slot, std::int32_t next);

    auto KeyOf() const {
        return [this](std::size_t slot) -> const std::string& { return _keys[slot]; };
    }
    auto InUseOf() const {
        return [this](std::size_t slot) { return _slots[slot].state != Free; };
    }
    void CopyFrom(const PropertyLeafMap& other);

    std::vector<Slot> _slots;
    std::vector<std::string> _keys; // by slot; empty while the level reads as an array
    SlotIndex _index;               // by _keys; unused while the level reads as an array
    std::size_t _count = 0;
    std::int32_t _freeList = -1;
    bool _dense = true; // the keys are "0", "1", ... by slot, none removed: no keys are kept
};

} // namespace Vantrel
