#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Vantrel::Initialization {

// One writable static slot of a core class: the initializer writes services, the configuration
// document and the remote-configuration handler into the slot whose declared type is theirs.
struct CoreSlot {
    std::string name;
    std::type_index type = typeid(void);
    // `value` points to the object as `type`; null empties the slot. The slot shares the ownership.
    std::function<void(std::shared_ptr<void> value)> write;
};

// The class whose static slots the initializer fills, with its slots in declaration order.
struct CoreClass {
    std::string fullName; // "Vantrel.Core"
    std::vector<CoreSlot> slots;

    // The name without its namespace.
    std::string Name() const {
        const auto dot = fullName.rfind('.');
        return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    }
    // The first slot of exactly that type; null when there is none.
    const CoreSlot* FindSlot(std::type_index slotType) const {
        for (const CoreSlot& slot : slots) {
            if (slot.type == slotType) return &slot;
        }
        return nullptr;
    }
    // A slot writer for a static shared pointer of the slot's type.
    template <class T> static CoreSlot Slot(std::string name, std::shared_ptr<T>& storage) {
        return {std::move(name), typeid(T), [&storage](std::shared_ptr<void> value) {
                    storage = std::static_pointer_cast<T>(std::move(value));
                }};
    }
};

} // namespace Vantrel::Initialization
