#include "framework/kernel/PropertyLeafMap.h"

#include "framework/kernel/json/JsonProperty.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace Vantrel {

using Serialization::Json::JsonProperty;

PropertyLeafMap::Slot::Slot(Slot&& other) noexcept
    : made(other.made.exchange(nullptr, std::memory_order_relaxed)), size(other.size), state(other.state) {
    std::memcpy(text, other.text, sizeof text);
}

PropertyLeafMap::Slot& PropertyLeafMap::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        delete made.exchange(other.made.exchange(nullptr, std::memory_order_relaxed), std::memory_order_relaxed);
        std::memcpy(text, other.text, sizeof text);
        size = other.size;
        state = other.state;
    }
    return *this;
}

PropertyLeafMap::PropertyLeafMap(const PropertyLeafMap& other) {
    CopyFrom(other);
}

PropertyLeafMap& PropertyLeafMap::operator=(const PropertyLeafMap& other) {
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

PropertyLeafMap::PropertyLeafMap(PropertyLeafMap&& other) noexcept
    : _slots(std::move(other._slots)), _keys(std::move(other._keys)), _index(std::move(other._index)),
      _count(std::exchange(other._count, 0)), _freeList(std::exchange(other._freeList, -1)),
      _dense(std::exchange(other._dense, true)) {
    other.Clear();
}

PropertyLeafMap& PropertyLeafMap::operator=(PropertyLeafMap&& other) noexcept {
    if (this != &other) {
        _slots = std::move(other._slots);
        _keys = std::move(other._keys);
        _index = std::move(other._index);
        _count = std::exchange(other._count, 0);
        _freeList = std::exchange(other._freeList, -1);
        _dense = std::exchange(other._dense, true);
        other.Clear();
    }
    return *this;
}

PropertyLeafMap::PropertyPtr* PropertyLeafMap::Find(std::string_view key) {
    const std::int64_t slot = FindSlot(key);
    return slot < 0 ? nullptr : &Made(static_cast<std::size_t>(slot));
}

const PropertyLeafMap::PropertyPtr* PropertyLeafMap::Find(std::string_view key) const {
    const std::int64_t slot = FindSlot(key);
    return slot < 0 ? nullptr : &Made(static_cast<std::size_t>(slot));
}

bool PropertyLeafMap::Add(std::string_view key, PropertyPtr value) {
    if (ContainsKey(key)) return false;
    Slot& slot = _slots[NewSlot(key)];
    slot.made.store(new PropertyPtr(std::move(value)), std::memory_order_relaxed);
    slot.size = 0;
    slot.state = MadeOnly;
    return true;
}

bool PropertyLeafMap::AddJson(std::string_view key, std::string_view text, JsonObjectType type) {
    if (text.size() > InlineCapacity) return Add(key, std::make_shared<JsonProperty>(std::string(text), type));
    if (ContainsKey(key)) return false;
    Slot& slot = _slots[NewSlot(key)];
    std::memcpy(slot.text, text.data(), text.size());
    slot.size = static_cast<std::uint8_t>(text.size());
    slot.state = static_cast<std::uint8_t>(type);
    return true;
}

bool PropertyLeafMap::Remove(std::string_view key) {
    if (FindSlot(key) < 0) return false;
    if (_dense) KeepKeys();
    const auto slot = static_cast<std::uint32_t>(FindSlot(key));
    _index.Removing(slot, KeyOf());
    Slot& entry = _slots[slot];
    delete entry.made.exchange(nullptr, std::memory_order_relaxed);
    entry.size = 0;
    entry.state = Free;
    SetNextFree(entry, _freeList);
    std::string().swap(_keys[slot]);
    _freeList = static_cast<std::int32_t>(slot);
    --_count;
    return true;
}

void PropertyLeafMap::Clear() {
    _slots.clear();
    _keys.clear();
    _index.Clear();
    _count = 0;
    _freeList = -1;
    _dense = true;
}

void PropertyLeafMap::ShrinkToFit() {
    _slots.shrink_to_fit();
    _keys.shrink_to_fit();
}

std::int64_t PropertyLeafMap::DenseSlot(std::string_view key) const {
    // Only the canonical text of an index names it: "07" or "+7" is another key.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return -1;
    std::uint64_t index = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return index < _slots.size() ? static_cast<std::int64_t>(index) : -1;
}

std::int64_t PropertyLeafMap::FindSlot(std::string_view key) const {
    if (_dense) return DenseSlot(key);
    return _index.Find(key, _slots.size(), KeyOf(), InUseOf());
}

std::size_t PropertyLeafMap::NewSlot(std::string_view key) {
    if (_dense) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, _slots.size());
        if (error == std::errc() && key == std::string_view(digits, static_cast<std::size_t>(end - digits))) {
            _slots.emplace_back();
            ++_count;
            return _slots.size() - 1;
        }
        KeepKeys();
    }
    std::uint32_t slot;
    if (_freeList >= 0) {
        slot = static_cast<std::uint32_t>(_freeList);
        _freeList = NextFree(_slots[slot]);
        _slots[slot] = Slot();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
        _keys.emplace_back();
    }
    _keys[slot].assign(key);
    ++_count;
    _index.Added(slot, _slots.size(), _count, KeyOf(), InUseOf());
    return slot;
}

void PropertyLeafMap::KeepKeys() {
    std::vector<std::string> keys;
    keys.reserve(_slots.capacity());
    std::string buffer;
    for (std::size_t i = 0; i < _slots.size(); ++i)
        keys.push_back(KeyAt(i, buffer));
    _keys = std::move(keys);
    _dense = false;
    if (_slots.size() > SlotIndex::LinearLimit) _index.Rebuild(_slots.size(), _count, KeyOf(), InUseOf());
}

const std::string& PropertyLeafMap::KeyAt(std::size_t slot, std::string& buffer) const {
    if (!_dense) return _keys[slot];
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, slot);
    buffer.assign(digits, error == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
    return buffer;
}

PropertyLeafMap::PropertyPtr& PropertyLeafMap::Made(std::size_t index) const {
    // Logically const: the leaf's object is made once, by whichever reader asks first.
    Slot& slot = const_cast<Slot&>(_slots[index]);
    if (PropertyPtr* made = slot.made.load(std::memory_order_acquire)) return *made;
    auto fresh = std::make_unique<PropertyPtr>(std::make_shared<JsonProperty>(
        std::string(slot.text, slot.size), static_cast<JsonObjectType>(slot.state)));
    PropertyPtr* expected = nullptr;
    if (slot.made.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel,
                                          std::memory_order_acquire))
        return *fresh.release();
    return *expected; // another thread made it first
}

PropertyLeafMap::LeafText PropertyLeafMap::TextAt(std::size_t index) const {
    const Slot& slot = _slots[index];
    if (const PropertyPtr* made = slot.made.load(std::memory_order_acquire)) {
        const auto* json = dynamic_cast<const JsonProperty*>(made->get());
        return {(*made)->Value(), json ? json->ObjectType : JsonObjectType::String, json == nullptr || json->EnquoteValue};
    }
    const auto type = static_cast<JsonObjectType>(slot.state);
    return {{slot.text, slot.size}, type, type == JsonObjectType::String};
}

std::int32_t PropertyLeafMap::NextFree(const Slot& slot) const {
    std::int32_t next;
    std::memcpy(&next, slot.text, sizeof next);
    return next;
}

void PropertyLeafMap::SetNextFree(Slot& slot, std::int32_t next) {
    std::memcpy(slot.text, &next, sizeof next);
}

void PropertyLeafMap::CopyFrom(const PropertyLeafMap& other) {
    // Entries are shared, not copied: both maps hold the same leaf objects.
    _slots.reserve(other._count);
    for (const auto& [key, value] : other)
        Add(key, value);
}

} // namespace Vantrel
