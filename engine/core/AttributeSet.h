#pragma once
// The attributes attached to one reflected type or field, in declaration order.
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Attribute.h"

namespace Engine {

class AttributeSet {
public:
    AttributeSet() = default;
    explicit AttributeSet(std::vector<std::unique_ptr<const Attribute>> items) : _items(std::move(items)) {}

    // The first attribute of class T (or derived from T), or null.
    template <class T> const T* Get() const {
        for (const auto& item : _items) {
            if (const T* found = dynamic_cast<const T*>(item.get())) return found;
        }
        return nullptr;
    }

    template <class T> std::vector<const T*> GetAll() const {
        std::vector<const T*> found;
        for (const auto& item : _items) {
            if (const T* one = dynamic_cast<const T*>(item.get())) found.push_back(one);
        }
        return found;
    }

    template <class T> bool Has() const { return Get<T>() != nullptr; }

    // Every attribute, for callers that compare exact attribute classes.
    std::span<const std::unique_ptr<const Attribute>> All() const { return _items; }
    bool Empty() const { return _items.empty(); }

private:
    std::vector<std::unique_ptr<const Attribute>> _items;
};

} // namespace Engine
