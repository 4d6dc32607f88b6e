#pragma once

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/storage/IStorageProperty.h"
#include "game/core/storage/IStorageSerializer.h"

#include <memory>
#include <string>
#include <utility>

namespace Tamsol::Storage {

class StorageContainer;

namespace Detail {
// The platform's short name of a value type for the save log: Boolean, Int32, String, List`1, a
// record's class name.
template <class T> std::string ShortTypeName() {
    if constexpr (PointerTarget<T>::isPointer) {
        return ShortTypeName<typename PointerTarget<T>::Target>();
    } else {
        const Engine::TypeInfo* type = Engine::TypeOf<T>();
        return type ? std::string(type->Name()) : std::string("Object");
    }
}
} // namespace Detail

// One typed value of a container, read once and cached for the process. Changing the value writes
// nothing: the owner calls Save() after a change. Everyone who asks the container for the same key and
// type shares one object.
template <class T>
class StorageProperty final : public IStorageProperty,
                              public std::enable_shared_from_this<StorageProperty<T>> {
public:
    StorageProperty(StorageContainer& container, std::string key, T value)
        : _container(&container), _key(std::move(key)), _value(std::move(value)) {}

    StorageContainer& Container() const { return *_container; }
    const std::string& Key() const { return _key; }
    T& Value() { return _value; }
    const T& Value() const { return _value; }
    void SetValue(T value) { _value = std::move(value); }
    operator const T&() const { return _value; }

    // Writes this key into its container's stored text and flushes the store.
    void Save();

    std::string SerializeValue(IStorageSerializer& serializer) const override {
        return serializer.Serialize(_value);
    }

private:
    StorageContainer* _container; // containers live for the process
    std::string _key;
    T _value;
};

// The value of a property, or T's zero value for none.
template <class T> T ValueOf(const std::shared_ptr<StorageProperty<T>>& property) {
    return property ? property->Value() : T{};
}

} // namespace Tamsol::Storage

#include "game/core/storage/StorageContainer.h"

namespace Tamsol::Storage {

template <class T> void StorageProperty<T>::Save() {
    Engine::Debug::Log("Storage Save: " + _key + " (typeof " + Detail::ShortTypeName<T>() + ")");
    _container->SaveProperty(*this);
}

} // namespace Tamsol::Storage
