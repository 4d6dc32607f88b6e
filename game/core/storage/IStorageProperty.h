#pragma once

#include <string>

namespace Tamsol::Storage {

class IStorageSerializer;

// A cached property of a container, whatever its value type: what a whole-container save needs.
class IStorageProperty {
public:
    virtual ~IStorageProperty() = default;
    // The JSON text of the property's current value.
    virtual std::string SerializeValue(IStorageSerializer& serializer) const = 0;
};

} // namespace Tamsol::Storage
