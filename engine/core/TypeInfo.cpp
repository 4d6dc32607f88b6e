/*
 * Answers questions about a type by walking its base list, whose entries resolve lazily and may
 * still be null. Casts and inherited fields follow the same links, adjusting the object's address
 * at each step. Types are compared by the address of their TypeInfo, so one type must have one
 * object.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/FieldInfo.h"

namespace Engine {

// A null result is not stored, so a type registered later is found by a later call. The release
// store pairs with the acquire load: a thread that sees the pointer also sees what was written
// before it was stored.
const TypeInfo* LazyType::Get() const {
    const TypeInfo* found = _cached.load(std::memory_order_acquire);
    if (!found && _resolver) {
        found = _resolver();
        if (found) _cached.store(found, std::memory_order_release);
    }
    return found;
}

bool BaseInfo::IsInterface() const {
    const TypeInfo* type = Type();
    return type && type->IsInterface();
}

// The qualified name is built from the members, since the definition's strings have been moved out
// by then; this needs _fullName and _moduleName declared before it.
TypeInfo::TypeInfo(TypeDefinition definition)
    : _fullName(std::move(definition.fullName)), _moduleName(std::move(definition.moduleName)),
      _qualifiedName(_fullName + ", " + _moduleName), _cppType(definition.cppType), _kind(definition.kind),
      _isAbstract(definition.isAbstract || definition.kind == TypeKind::Interface),
      _bases(std::move(definition.bases)), _attributes(std::move(definition.attributes)),
      _ownedFields(std::move(definition.fields)), _enumValues(std::move(definition.enumValues)),
      _genericArguments(std::move(definition.genericArguments)),
      _genericDefinition(std::move(definition.genericDefinition)),
      _genericTypeDefinition(definition.genericTypeDefinition),
      _isGenericTypeDefinition(definition.isGenericTypeDefinition), _elementType(definition.elementType),
      _arrayRank(definition.arrayRank), _operations(definition.operations), _create(definition.create) {
    // Fields point back to this object, and the two lists hold plain pointers into _ownedFields,
    // which keeps the fields alive.
    for (const auto& field : _ownedFields) {
        field->_declaringType = this;
        (field->IsStatic() ? _staticFields : _declaredFields).push_back(field.get());
    }
}

// Defined here because destroying the owned fields needs the complete FieldInfo, which the header
// only declares.
TypeInfo::~TypeInfo() = default;

// Type arguments are cut off first, as they contain dots too: "A.B.Box`1[[C.D, M]]" becomes
// "A.B.Box`1", then "Box`1". The view points into _fullName and lives as long as this object.
std::string_view TypeInfo::Name() const {
    std::string_view name = _fullName;
    name = name.substr(0, name.find("[["));
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::string_view TypeInfo::Namespace() const {
    std::string_view name = _fullName;
    name = name.substr(0, name.find("[["));
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
}

const TypeInfo* TypeInfo::GenericTypeDefinition() const {
    return _isGenericTypeDefinition ? this : _genericTypeDefinition;
}

const TypeInfo* TypeInfo::BaseType() const {
    for (const BaseInfo& base : _bases) {
        const TypeInfo* type = base.Type();
        if (type && !type->IsInterface()) return type;
    }
    return nullptr;
}

// Searches upward from the other type, depth first. A base that is not registered ends that
// branch.
bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const {
    if (&other == this) return true;
    for (const BaseInfo& base : other._bases) {
        const TypeInfo* type = base.Type();
        if (type && IsAssignableFrom(*type)) return true;
    }
    return false;
}

// Takes the first base that leads to the target, so in a diamond declaration order decides the
// path. Each level applies its own pointer adjustment before the next one continues.
void* TypeInfo::Upcast(void* object, const TypeInfo& target) const {
    if (!object) return nullptr;
    if (&target == this) return object;
    for (const BaseInfo& base : _bases) {
        const TypeInfo* type = base.Type();
        if (!type || !target.IsAssignableFrom(*type)) continue;
        return type->Upcast(base.Cast(object), target);
    }
    return nullptr;
}

const void* TypeInfo::Upcast(const void* object, const TypeInfo& target) const {
    // The conversion only adjusts the address; constness is the caller's again.
    return Upcast(const_cast<void*>(object), target);
}

OwnedInstance TypeInfo::CreateInstance() const {
    return _create ? _create() : OwnedInstance();
}

// The list is built once, so a base still unregistered at the first call stays left out. Inherited
// fields are copied with the upcast added, so that they accept a pointer to this type. The
// recursion uses each base's own once flag. Growing _inheritedFields moves only the owning
// pointers, so the addresses in _fields stay valid.
std::span<const FieldInfo* const> TypeInfo::Fields() const {
    std::call_once(_fieldsOnce, [this] {
        _fields = _declaredFields;
        for (const BaseInfo& base : _bases) {
            const TypeInfo* type = base.Type();
            if (!type) continue;
            for (const FieldInfo* inherited : type->Fields()) {
                _inheritedFields.push_back(std::make_unique<FieldInfo>(*inherited, base.UpcastFunction()));
                _fields.push_back(_inheritedFields.back().get());
            }
        }
    });
    return _fields;
}

// Declared fields come first, so a field here hides an inherited one of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo* field : Fields()) {
        if (field->Name() == name) return field;
    }
    return nullptr;
}

std::string_view TypeInfo::EnumName(std::int64_t value) const {
    for (const EnumValue& entry : _enumValues) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

// Names must match exactly, including case; an empty result keeps an unknown name apart from a
// real value of 0.
std::optional<std::int64_t> TypeInfo::EnumValueOf(std::string_view name) const {
    for (const EnumValue& entry : _enumValues) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

} // namespace Engine
