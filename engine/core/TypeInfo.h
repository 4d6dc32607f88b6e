#pragma once
// What the engine knows about one C++ type at run time: its stable name, module, bases and
// interfaces, attributes, factory and serialized fields. Made by the reflection macros (Reflect.h)
// or, for numbers, strings and the standard containers, by the registry itself.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AttributeSet.h"

namespace Engine {

class FieldInfo;
class TypeInfo;
struct ValueOperations;

enum class TypeKind : std::uint8_t {
    Class,     // classes and structs
    Interface, // abstract contracts (pure virtual classes) that classes implement
    Enum,
    Primitive,  // numbers, bool, text
    List,       // std::vector<T>
    Dictionary, // std::map<std::string, T>
    Nullable,   // std::optional<T>
    Array,      // Engine::Array<T, Rank>
};

// Destroys an instance made by TypeInfo::CreateInstance as the type it was made as.
struct InstanceDeleter {
    void (*destroy)(void*) = nullptr;
    void operator()(void* instance) const noexcept {
        if (destroy && instance) destroy(instance);
    }
};

// Owns an instance of a reflected type known only at run time.
using OwnedInstance = std::unique_ptr<void, InstanceDeleter>;

// A type named by its C++ type and looked up on first use, so that declarations may name types
// whose registration runs later during start-up.
class LazyType {
public:
    using Resolver = const TypeInfo* (*)();

    explicit LazyType(Resolver resolver = nullptr) : _resolver(resolver) {}
    LazyType(const LazyType& other) : _resolver(other._resolver), _cached(other._cached.load()) {}
    LazyType& operator=(const LazyType& other) {
        _resolver = other._resolver;
        _cached.store(other._cached.load());
        return *this;
    }

    // Null while the type is not registered (or never will be).
    const TypeInfo* Get() const;

private:
    Resolver _resolver;
    mutable std::atomic<const TypeInfo*> _cached{nullptr};
};

// One base class or implemented interface, with the pointer adjustment from the derived type.
class BaseInfo {
public:
    using Upcast = void* (*)(void*);

    BaseInfo(LazyType type, Upcast upcast) : _type(std::move(type)), _upcast(upcast) {}

    // Null when the base is not reflected.
    const TypeInfo* Type() const { return _type.Get(); }
    bool IsInterface() const;
    // Converts a pointer to the derived object into a pointer to this base (multiple inheritance
    // moves the pointer).
    void* Cast(void* derived) const { return _upcast(derived); }
    Upcast UpcastFunction() const { return _upcast; }

private:
    LazyType _type;
    Upcast _upcast;
};

struct EnumValue {
    std::string name;
    std::int64_t value = 0;
};

// Everything a TypeInfo is made from; filled by the reflection macros and the registry.
struct TypeDefinition {
    std::string fullName;
    std::string moduleName;
    std::type_index cppType = typeid(void);
    TypeKind kind = TypeKind::Class;
    bool isAbstract = false;
    std::vector<BaseInfo> bases;
    std::vector<std::unique_ptr<const Attribute>> attributes;
    std::vector<std::unique_ptr<FieldInfo>> fields; // instance and static, in declaration order
    std::vector<EnumValue> enumValues;
    std::vector<const TypeInfo*> genericArguments;
    std::string genericDefinition; // "System.Collections.Generic.List`1" for generic types
    const TypeInfo* genericTypeDefinition = nullptr;
    bool isGenericTypeDefinition = false;  // the open generic type itself ("A.B.Box`1")
    const TypeInfo* elementType = nullptr; // arrays
    std::size_t arrayRank = 0;
    const ValueOperations* operations = nullptr;
    OwnedInstance (*create)() = nullptr;
};

class TypeInfo {
public:
    explicit TypeInfo(TypeDefinition definition);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;
    ~TypeInfo();

    // Namespace and name: "Vantrel.Input.InputService", "System.Collections.Generic.List`1[[...]]".
    const std::string& FullName() const { return _fullName; }
    // The name without its namespace ("InputService", "List`1").
    std::string_view Name() const;
    // The namespace part of the full name; empty when there is none.
    std::string_view Namespace() const;
    const std::string& ModuleName() const { return _moduleName; }
    // Full name, ", " and module name: the form written into stored data.
    const std::string& QualifiedName() const { return _qualifiedName; }
    std::type_index CppType() const { return _cppType; }
    TypeKind Kind() const { return _kind; }

    bool IsAbstract() const { return _isAbstract; }
    bool IsInterface() const { return _kind == TypeKind::Interface; }
    bool IsEnum() const { return _kind == TypeKind::Enum; }
    bool IsPrimitive() const { return _kind == TypeKind::Primitive; }
    bool IsGeneric() const { return !_genericDefinition.empty(); }
    bool IsList() const { return _kind == TypeKind::List; }
    bool IsDictionary() const { return _kind == TypeKind::Dictionary; }
    bool IsNullable() const { return _kind == TypeKind::Nullable; }
    bool IsArray() const { return _kind == TypeKind::Array; }

    // Generic types: the definition's name ("System.Collections.Generic.List`1") and the arguments.
    const std::string& GenericDefinitionName() const { return _genericDefinition; }
    std::span<const TypeInfo* const> GenericArguments() const { return _genericArguments; }
    // The open generic type a constructed one is made from (itself for the open type); null for
    // types that are not generic.
    const TypeInfo* GenericTypeDefinition() const;
    // The open generic type itself: no arguments, no instances; found by its definition name.
    bool IsGenericTypeDefinition() const { return _isGenericTypeDefinition; }

    // Arrays: the element type and the number of dimensions (0 for other types).
    const TypeInfo* ElementType() const { return _elementType; }
    std::size_t ArrayRank() const { return _arrayRank; }

    // Type-erased access to values of this type; null only for open generic types.
    const ValueOperations* Operations() const { return _operations; }

    // Base classes and interfaces in declaration order.
    std::span<const BaseInfo> Bases() const { return _bases; }
    // The first base that is not an interface; null when there is none.
    const TypeInfo* BaseType() const;
    // True when `other` is this type or derives from it or implements it, directly or not.
    bool IsAssignableFrom(const TypeInfo& other) const;
    // Converts a pointer to an object of this type into a pointer to its base or interface
    // `target`; null when `target` is neither this type nor one of its bases.
    void* Upcast(void* object, const TypeInfo& target) const;
    const void* Upcast(const void* object, const TypeInfo& target) const;

    // Attributes declared on this type; with `inherit`, then those of its base classes.
    const AttributeSet& Attributes() const { return _attributes; }
    template <class T> const T* GetAttribute(bool inherit = false) const;
    template <class T> std::vector<const T*> GetAttributes(bool inherit = false) const;
    template <class T> bool HasAttribute(bool inherit = false) const {
        return GetAttribute<T>(inherit) != nullptr;
    }

    // Default-constructible, non-abstract types can be created.
    bool CanCreateInstance() const { return _create != nullptr; }
    // An empty handle when the type cannot be created.
    OwnedInstance CreateInstance() const;
    // A new instance seen as T (this type or one of its bases); null when the type cannot be created
    // or is not a T. Defined in TypeRegistry.h.
    template <class T> std::unique_ptr<T> CreateAs() const;

    // Instance fields: those declared by this type in declaration order, then those of each base
    // (a base's own before its bases'). Every entry takes a pointer to an object of this type.
    std::span<const FieldInfo* const> Fields() const;
    std::span<const FieldInfo* const> DeclaredFields() const { return _declaredFields; }
    std::span<const FieldInfo* const> StaticFields() const { return _staticFields; }
    // The first field of `Fields()` with that name; null when there is none.
    const FieldInfo* FindField(std::string_view name) const;

    // Enumerations: the named values in declaration order.
    std::span<const EnumValue> EnumValues() const { return _enumValues; }
    // The first name of a value; empty when the value has none.
    std::string_view EnumName(std::int64_t value) const;
    std::optional<std::int64_t> EnumValueOf(std::string_view name) const;

private:
    std::string _fullName;
    std::string _moduleName;
    std::string _qualifiedName;
    std::type_index _cppType;
    TypeKind _kind;
    bool _isAbstract;
    std::vector<BaseInfo> _bases;
    AttributeSet _attributes;
    std::vector<std::unique_ptr<FieldInfo>> _ownedFields;
    std::vector<const FieldInfo*> _declaredFields;
    std::vector<const FieldInfo*> _staticFields;
    std::vector<EnumValue> _enumValues;
    std::vector<const TypeInfo*> _genericArguments;
    std::string _genericDefinition;
    const TypeInfo* _genericTypeDefinition;
    bool _isGenericTypeDefinition;
    const TypeInfo* _elementType;
    std::size_t _arrayRank;
    const ValueOperations* _operations;
    OwnedInstance (*_create)();

    // Built on first use, when every base has registered.
    mutable std::once_flag _fieldsOnce;
    mutable std::vector<const FieldInfo*> _fields;
    mutable std::vector<std::unique_ptr<FieldInfo>> _inheritedFields;
};

template <class T> const T* TypeInfo::GetAttribute(bool inherit) const {
    for (const TypeInfo* type = this; type; type = inherit ? type->BaseType() : nullptr) {
        if (const T* found = type->_attributes.Get<T>()) return found;
    }
    return nullptr;
}

template <class T> std::vector<const T*> TypeInfo::GetAttributes(bool inherit) const {
    std::vector<const T*> found;
    for (const TypeInfo* type = this; type; type = inherit ? type->BaseType() : nullptr) {
        for (const T* one : type->_attributes.GetAll<T>())
            found.push_back(one);
    }
    return found;
}

} // namespace Engine
