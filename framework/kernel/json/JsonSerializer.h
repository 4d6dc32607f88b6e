#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/JsonSerializationArgs.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vantrel::Serialization::Json {

class IGenericDataProvider;

namespace Detail {

// A value to write: its address as its own (most derived) type, or null.
struct ObjectRef {
    const void* address = nullptr;
    const Engine::TypeInfo* type = nullptr;
};

template <class T> struct IsOwningPointer : std::false_type {};
template <class T> struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};

template <class T> ObjectRef RefOf(const T* value) {
    const Engine::TypeInfo* declared = Engine::TypeOf<T>();
    if (!value) return {nullptr, declared};
    if constexpr (std::is_polymorphic_v<T>) {
        if (const Engine::TypeInfo* actual = Engine::TypeRegistry::Instance().Get(typeid(*value)))
            return {dynamic_cast<const void*>(value), actual};
    }
    return {value, declared};
}

template <class T> ObjectRef RefOf(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return RefOf(static_cast<const std::remove_pointer_t<T>*>(value));
    } else if constexpr (IsOwningPointer<T>::value) {
        return RefOf(static_cast<const typename T::element_type*>(value.get()));
    } else {
        return RefOf(&value);
    }
}

} // namespace Detail

// Writes objects as compact JSON through their field tables (JsonUtility::GetSerializableFields): an
// object's members in field order, the most derived class's fields first; lists and arrays (nested
// per dimension) as arrays; dictionaries as objects with text keys; numbers in the invariant culture
// (float with up to 7 significant digits, double with 15, NaN and Infinity unquoted); dates in the
// sortable form and time spans in the constant form, quoted. A field of abstract or interface type
// writes the concrete type's name first, under "core_InstanceType". Problems are logged and the write
// goes on; an object met again among its own members is written as null, so cycles end.
class JsonSerializer {
public:
    static constexpr std::string_view EncodedTypeKey = "core_InstanceType";
    static constexpr std::string_view EncodedValueKey = "core_InstanceValue";

    // The bare value with an empty key, else the member "key":value. A polymorphic object is written
    // as its most derived type; a null pointer gives null.
    template <class T> static std::string Serialize(const T& value, std::string_view key = {}) {
        const Detail::ObjectRef ref = Detail::RefOf(value);
        return Serialize(ref.address, ref.type, key);
    }
    // The same into caller-made args: the text goes to their builder (made when they have none) and
    // is also returned; the path starts empty.
    template <class T>
    static std::string Serialize(const T& value, std::string_view key, JsonSerializationArgs& args) {
        const Detail::ObjectRef ref = Detail::RefOf(value);
        return Serialize(ref.address, ref.type, key, args);
    }

    // `value` points to a value of exactly `type` (its most derived type), or is null.
    static std::string Serialize(const void* value, const Engine::TypeInfo* type, std::string_view key = {});
    static std::string Serialize(const void* value, const Engine::TypeInfo* type, std::string_view key,
                                 JsonSerializationArgs& args);

    // Builds a provider's generic data from an object (for authoring tools): one sub-tree per field
    // that some serializer can store, under `parent` (the provider's root when null).
    static void FillGenericDataForObject(IGenericDataProvider& provider, const void* object,
                                         const Engine::TypeInfo& type, PropertyTree* parent = nullptr);
    // Stores a value into a generic-data node: a scalar as "core_InstanceValue", a list as numbered
    // sub-trees with their items' types, an object as one sub-tree per field with its type.
    static void SerializeToGenericObject(PropertyTree& node, const void* object,
                                         const Engine::TypeInfo* type);
};

} // namespace Vantrel::Serialization::Json
