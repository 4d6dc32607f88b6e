#pragma once
// One reflected field of a type: its name, type, access flags and attributes, and typed access to
// its value in an object (as std::any, or as JSON through the field type's JsonTraits).
#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AttributeSet.h"

namespace Engine {

class ReadContext;
class TypeInfo;
class WriteContext;
struct SlotAccess;

enum class FieldFlags : std::uint32_t {
    None = 0,
    Public = 1u << 0,
    Private = 1u << 1,           // not public (private or protected)
    SerializedPrivate = 1u << 2, // not public, yet stored with the object (scenes, prefabs, configuration)
    Static = 1u << 3,
    ReadOnly = 1u << 4,      // const: read, never assigned
    NonSerialized = 1u << 5, // public, yet never stored
};

constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr FieldFlags operator&(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(FieldFlags flags, FieldFlags flag) {
    return (flags & flag) == flag;
}

// The typed half of a field, made per C++ member by the reflection macros. `owner` points to an
// object of the type that declares the member.
class FieldAccessor {
public:
    virtual ~FieldAccessor() = default;
    virtual const TypeInfo* ResolveType() const = 0;
    virtual std::any Get(const void* owner) const = 0;
    virtual bool Set(void* owner, const std::any& value) const = 0;
    virtual nlohmann::json Write(const void* owner, WriteContext& context) const = 0;
    virtual bool Read(void* owner, const nlohmann::json& json, ReadContext& context) const = 0;
    // Where the member lives in `owner`, and how it holds its value.
    virtual void* Address(void* owner) const = 0;
    virtual const SlotAccess& Slot() const = 0;
};

class FieldInfo {
public:
    FieldInfo(std::string name, FieldFlags flags, std::unique_ptr<const FieldAccessor> accessor,
              std::vector<std::unique_ptr<const Attribute>> attributes);
    // The entry of an inherited field in a derived type's list: `upcast` converts a pointer to the
    // derived object into one to the type that lists `inherited`.
    FieldInfo(const FieldInfo& inherited, void* (*upcast)(void*));
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;
    ~FieldInfo();

    const std::string& Name() const { return _declared->_name; }
    FieldFlags Flags() const { return _declared->_flags; }
    bool IsPublic() const { return HasFlag(Flags(), FieldFlags::Public); }
    bool IsStatic() const { return HasFlag(Flags(), FieldFlags::Static); }
    bool IsReadOnly() const { return HasFlag(Flags(), FieldFlags::ReadOnly); }
    // Stored with the object: public or serialized-private, and neither static, read-only nor
    // marked not-serialized.
    bool IsSerialized() const;

    // The field's declared type, looked up on first use; null when that type is not reflected. A
    // std::unique_ptr<T> or object-handle field gives T.
    const TypeInfo* FieldType() const;
    // The type whose declaration lists the field.
    const TypeInfo& DeclaringType() const { return *_declared->_declaringType; }
    bool IsInherited() const { return _declared != this; }

    const AttributeSet& Attributes() const { return _declared->_attributes; }
    template <class T> const T* GetAttribute() const { return Attributes().Get<T>(); }
    template <class T> std::vector<const T*> GetAttributes() const { return Attributes().GetAll<T>(); }
    template <class T> bool HasAttribute() const { return Attributes().Has<T>(); }

    // `object` points to an object of the type whose field list holds this entry (ignored for static
    // fields). Get copies the value; it is empty for values that cannot be copied.
    std::any Get(const void* object) const;
    // False (and nothing changes) when `value` does not hold the field's C++ type or the field is
    // read-only.
    bool Set(void* object, const std::any& value) const;

    // The member's own storage in `object`, for code that walks values by their types (see
    // ValueOperations.h); Slot() tells whether it holds the value or a pointer or handle to it.
    void* Address(void* object) const;
    const void* Address(const void* object) const;
    const SlotAccess& Slot() const;

    nlohmann::json WriteJson(const void* object, WriteContext& context) const;
    // A JSON value of the wrong kind leaves the field unchanged, warns through the context naming
    // the field, and returns false.
    bool ReadJson(void* object, const nlohmann::json& json, ReadContext& context) const;

private:
    friend class TypeInfo;
    void* Reach(void* object) const;

    const FieldInfo* _declared;          // this, or the declared field an inherited entry stands for
    std::vector<void* (*)(void*)> _path; // upcasts from the listing type to the declaring type

    // Set on declared fields only.
    std::string _name;
    FieldFlags _flags = FieldFlags::None;
    std::unique_ptr<const FieldAccessor> _accessor;
    AttributeSet _attributes;
    const TypeInfo* _declaringType = nullptr;
    mutable std::atomic<const TypeInfo*> _fieldType{nullptr};
};

} // namespace Engine
