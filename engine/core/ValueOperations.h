#pragma once
// Type-erased operations on values of reflected types, for code that walks objects through their
// field tables without knowing their C++ types (the framework's JSON object writer and reader).
// Every TypeInfo made for a C++ type carries one ValueOperations table; entries that do not apply to
// the type are null. A SlotAccess describes how a place (a field, a list item, a dictionary value)
// holds a value of its declared type.
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/TypeInfo.h"

namespace Engine {

enum class SlotKind : std::uint8_t {
    Value,         // the value itself, of exactly the declared type
    UniquePointer, // std::unique_ptr<T>: empty, or owning a T or a type derived from T
    SharedPointer, // std::shared_ptr<T>: the same, shared
    Handle,        // a handle to an engine object or a loaded resource (ReferenceTraits.h)
};

struct SlotAccess {
    SlotKind kind = SlotKind::Value;
    // Pointer and handle slots: the pointee seen as the declared type; null when empty.
    void* (*pointee)(const void* slot) = nullptr;
    // Pointer and handle slots: the pointee's most derived type (null when that type is not
    // reflected or the slot is empty) and the pointee's address seen as that type.
    const TypeInfo* (*pointeeType)(const void* slot) = nullptr;
    void* (*pointeeObject)(const void* slot) = nullptr;
    // Pointer slots: takes `instance`, an object of `type`. False, and the instance is destroyed,
    // when `type` is neither the declared type nor derived from it, or when a std::unique_ptr could
    // not delete it correctly (a base without a virtual destructor).
    bool (*reset)(void* slot, OwnedInstance instance, const TypeInfo& type) = nullptr;
    // Shared slots: shares `object`, an object of `type`; false as for reset.
    bool (*share)(void* slot, const std::shared_ptr<void>& object, const TypeInfo& type) = nullptr;
    // Pointer and handle slots: makes the slot empty.
    void (*clear)(void* slot) = nullptr;
};

// std::vector<T>.
struct ListOperations {
    std::size_t (*count)(const void* list);
    // New items are default-constructed.
    void (*resize)(void* list, std::size_t count);
    // Calls visit(context, item) with the address of item `index`. Items of std::vector<bool> pass
    // through a temporary bool that is written back afterwards.
    void (*visit)(void* list, std::size_t index, void (*visit)(void* context, void* item), void* context);
    const SlotAccess* itemSlot;
};

// std::map<K, V>, keys of the first generic argument's type.
struct DictionaryOperations {
    std::size_t (*count)(const void* map);
    // In the map's order.
    void (*forEach)(const void* map, void (*visit)(void* context, const void* key, const void* value),
                    void* context);
    // Adds a default-constructed value under `key` (a value of the key type) and returns its address;
    // null, with the map unchanged, when the key is present already.
    void* (*add)(void* map, const void* key);
    void (*clear)(void* map);
    const SlotAccess* valueSlot;
};

// std::optional<T>.
struct NullableOperations {
    bool (*hasValue)(const void* optional);
    // Null when empty.
    void* (*value)(const void* optional);
    // Makes a default-constructed value and returns its address.
    void* (*emplace)(void* optional);
    void (*reset)(void* optional);
};

// Engine::Array<T, R>.
struct ArrayOperations {
    // Writes one length per dimension.
    void (*lengths)(const void* array, std::size_t* lengths);
    // Makes the array of that shape (one length per dimension), every element default-constructed.
    void (*reshape)(void* array, const std::size_t* lengths);
    // An element by its row-major position.
    void* (*at)(const void* array, std::size_t index);
    const SlotAccess* itemSlot;
};

// Enumerations, through their underlying integer.
struct EnumOperations {
    std::int64_t (*get)(const void* value);
    void (*set)(void* value, std::int64_t number);
};

struct ValueOperations {
    // Assigns a default-constructed value; null when the type cannot be made or assigned so.
    void (*resetToDefault)(void* value) = nullptr;
    // Moves `source` over `target`, both of this type; null when the type cannot be moved.
    void (*moveAssign)(void* target, void* source) = nullptr;
    // An std::any copies its contents: only for scalars, text, dates, shared pointers and the
    // standard containers of such types; null for classes.
    std::any (*makeDefaultAny)() = nullptr;
    void (*moveIntoAny)(void* value, std::any& target) = nullptr;
    // The value an any holds when it holds this type; null otherwise.
    const void* (*inAny)(const std::any& any) = nullptr;

    const ListOperations* list = nullptr;
    const DictionaryOperations* dictionary = nullptr;
    const NullableOperations* nullable = nullptr;
    const ArrayOperations* array = nullptr;
    const EnumOperations* enumeration = nullptr;
};

namespace Detail {

// Defined in ValueOperationsFor.h, which TypeRegistry.h includes.
template <class T> const ValueOperations& OperationsFor();
template <class S> const SlotAccess& SlotAccessFor();

} // namespace Detail

} // namespace Engine
