#pragma once
// A value that names a type, as a field of the managed runtime's type `Type` holds one: null or one
// reflected type.
namespace Engine {

class TypeInfo;

struct TypeValue {
    const TypeInfo* type = nullptr;

    friend bool operator==(const TypeValue&, const TypeValue&) = default;
};

} // namespace Engine
