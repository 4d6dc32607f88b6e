#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "engine/core/FieldInfo.h"
#include "engine/core/FormerlyKnownAsAttribute.h"

namespace Engine {

namespace {

// The names of the built-in types (the table in the constructor) and of the standard containers
// (GenericDefinition) are written into stored data and configuration. They follow the managed
// runtime's names and must never change.
constexpr std::string_view kBuiltinModule = "mscorlib";

struct BuiltinType {
    std::string_view fullName;
    std::type_index cppType;
    OwnedInstance (*create)();
};

std::string_view GenericDefinition(TypeKind kind) {
    switch (kind) {
    case TypeKind::List:
        return "System.Collections.Generic.List`1";
    case TypeKind::Dictionary:
        return "System.Collections.Generic.Dictionary`2";
    case TypeKind::Nullable:
        return "System.Nullable`1";
    default:
        return {};
    }
}

// A constructed generic name: the definition, then each argument's qualified name in brackets:
// "System.Collections.Generic.List`1[[System.Int32, mscorlib]]".
std::string GenericName(std::string_view definition, const std::vector<const TypeInfo*>& arguments) {
    std::string name(definition);
    name += '[';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) name += ',';
        name += '[';
        name += arguments[i]->QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Position of the comma that separates a qualified name's module: the last one outside brackets.
std::size_t ModuleSeparator(std::string_view name) {
    int depth = 0;
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[')
            ++depth;
        else if (name[i] == ']')
            --depth;
        else if (name[i] == ',' && depth == 0)
            found = i;
    }
    return found;
}

} // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    // A local table: the registry may be first used while other translation units initialise.
    const BuiltinType builtinTypes[] = {
        {"System.Boolean", typeid(bool), Detail::FactoryFor<bool>()},
        {"System.SByte", typeid(std::int8_t), Detail::FactoryFor<std::int8_t>()},
        {"System.Byte", typeid(std::uint8_t), Detail::FactoryFor<std::uint8_t>()},
        {"System.Int16", typeid(std::int16_t), Detail::FactoryFor<std::int16_t>()},
        {"System.UInt16", typeid(std::uint16_t), Detail::FactoryFor<std::uint16_t>()},
        {"System.Int32", typeid(std::int32_t), Detail::FactoryFor<std::int32_t>()},
        {"System.UInt32", typeid(std::uint32_t), Detail::FactoryFor<std::uint32_t>()},
        {"System.Int64", typeid(std::int64_t), Detail::FactoryFor<std::int64_t>()},
        {"System.UInt64", typeid(std::uint64_t), Detail::FactoryFor<std::uint64_t>()},
        {"System.Single", typeid(float), Detail::FactoryFor<float>()},
        {"System.Double", typeid(double), Detail::FactoryFor<double>()},
        {"System.String", typeid(std::string), Detail::FactoryFor<std::string>()},
    };
    for (const BuiltinType& builtin : builtinTypes) {
        TypeDefinition definition;
        definition.fullName = builtin.fullName;
        definition.moduleName = kBuiltinModule;
        definition.cppType = builtin.cppType;
        definition.kind = TypeKind::Primitive;
        definition.create = builtin.create;
        Insert(std::make_unique<TypeInfo>(std::move(definition)));
    }
}

TypeRegistry::~TypeRegistry() = default;

const TypeInfo* TypeRegistry::Insert(std::unique_ptr<TypeInfo> type) const {
    const TypeInfo* added = type.get();
    _byType.emplace(added->CppType(), added);
    _byName.emplace(added->FullName(), added);
    _owned.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Register(std::unique_ptr<TypeInfo> type) {
    std::lock_guard lock(_mutex);
    if (auto known = _byType.find(type->CppType()); known != _byType.end()) {
        std::cerr << "TypeRegistry: the C++ type of '" << type->FullName() << "' is registered twice; '"
                  << known->second->FullName() << "' stays\n";
        return nullptr;
    }
    if (auto known = _byName.find(type->FullName()); known != _byName.end()) {
        std::cerr << "TypeRegistry: two C++ types register the name '" << type->FullName()
                  << "'; the first registration stays\n";
        return nullptr;
    }
    const TypeInfo* added = Insert(std::move(type));
    _registered.push_back(added);
    _sortedValid = false;
    if (_formerNamesScanned) AddFormerNamesOfLocked(*added);
    return added;
}

const TypeInfo* TypeRegistry::GetOrAddGeneric(TypeKind kind, std::type_index cppType,
                                              std::vector<const TypeInfo*> arguments,
                                              OwnedInstance (*create)()) const {
    std::lock_guard lock(_mutex);
    if (auto known = _byType.find(cppType); known != _byType.end()) return known->second;
    const std::string_view definitionName = GenericDefinition(kind);
    TypeDefinition definition;
    if (kind == TypeKind::Array) {
        // An array is named after its element and lives in the element's module.
        definition.fullName = arguments.front()->FullName() + "[]";
        definition.moduleName = arguments.front()->ModuleName();
    } else {
        definition.fullName = GenericName(definitionName, arguments);
        definition.moduleName = kBuiltinModule;
    }
    definition.cppType = cppType;
    definition.kind = kind;
    definition.genericDefinition = definitionName;
    definition.genericArguments = std::move(arguments);
    definition.create = create;
    auto type = std::make_unique<TypeInfo>(std::move(definition));
    const TypeInfo* added = type.get();
    // Another C++ container may carry the same name (a different allocator): the name keeps
    // finding the first one.
    _byType.emplace(cppType, added);
    _byName.emplace(added->FullName(), added);
    _owned.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Get(std::type_index type) const {
    std::lock_guard lock(_mutex);
    auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindCurrentLocked(std::string_view name) const {
    if (auto found = _byName.find(name); found != _byName.end()) return found->second;
    const std::size_t separator = ModuleSeparator(name);
    if (separator == std::string_view::npos) return nullptr;
    const std::string_view typePart = Trim(name.substr(0, separator));
    const std::string_view modulePart = Trim(name.substr(separator + 1));
    auto found = _byName.find(typePart);
    if (found == _byName.end() || found->second->ModuleName() != modulePart) return nullptr;
    return found->second;
}

void TypeRegistry::ResolveFieldTypesLocked() const {
    // Container types exist once asked for; looking up every field type makes all containers used
    // by reflected fields findable by name.
    while (_fieldTypesResolved < _registered.size()) {
        const TypeInfo* type = _registered[_fieldTypesResolved++];
        for (const FieldInfo* field : type->DeclaredFields())
            field->FieldType();
        for (const FieldInfo* field : type->StaticFields())
            field->FieldType();
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    std::lock_guard lock(_mutex);
    if (const TypeInfo* found = FindCurrentLocked(name)) return found;
    ResolveFieldTypesLocked();
    if (const TypeInfo* found = FindCurrentLocked(name)) return found;
    ScanFormerNamesLocked();
    if (auto former = _formerNames.find(name); former != _formerNames.end()) {
        return FindCurrentLocked(former->second);
    }
    return nullptr;
}

std::optional<std::string> TypeRegistry::FormerNameTarget(std::string_view formerName) const {
    std::lock_guard lock(_mutex);
    ScanFormerNamesLocked();
    auto former = _formerNames.find(formerName);
    if (former == _formerNames.end()) return std::nullopt;
    return former->second;
}

void TypeRegistry::AddFormerNamesOfLocked(const TypeInfo& type) const {
    for (const FormerlyKnownAsAttribute* marker : type.GetAttributes<FormerlyKnownAsAttribute>()) {
        auto [entry, added] = _formerNames.emplace(marker->PreviousName(), type.QualifiedName());
        if (!added) {
            std::cerr << "TypeRegistry: the former name '" << marker->PreviousName() << "' of '"
                      << type.FullName() << "' already names '" << entry->second << "'; that mapping stays\n";
        }
    }
}

void TypeRegistry::ScanFormerNamesLocked() const {
    if (_formerNamesScanned) return;
    _formerNamesScanned = true;
    for (const TypeInfo* type : SortedLocked())
        AddFormerNamesOfLocked(*type);
}

bool TypeRegistry::AddFormerTypeName(const TypeInfo& type, std::string previousName) {
    std::lock_guard lock(_mutex);
    ScanFormerNamesLocked();
    return _formerNames.emplace(std::move(previousName), type.QualifiedName()).second;
}

bool TypeRegistry::AddFormerTypeName(std::string_view currentTypeName, std::string previousName) {
    const TypeInfo* current = Find(currentTypeName);
    return current && AddFormerTypeName(*current, std::move(previousName));
}

const std::vector<const TypeInfo*>& TypeRegistry::SortedLocked() const {
    if (!_sortedValid) {
        _sorted = _registered;
        std::sort(_sorted.begin(), _sorted.end(),
                  [](const TypeInfo* a, const TypeInfo* b) { return a->FullName() < b->FullName(); });
        _sortedValid = true;
    }
    return _sorted;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::lock_guard lock(_mutex);
    return SortedLocked();
}

std::vector<const TypeInfo*> TypeRegistry::InheritorsOf(const TypeInfo& base, InheritorQuery query) const {
    std::vector<const TypeInfo*> found;
    for (const TypeInfo* type : All()) {
        if (type->IsAbstract() && !query.includeAbstract) continue;
        if (type->IsInterface() && !query.includeInterfaces) continue;
        if (type == &base && !query.includeBaseType) continue;
        if (base.IsAssignableFrom(*type)) found.push_back(type);
    }
    return found;
}

std::vector<const TypeInfo*> TypeRegistry::Implementing(const TypeInfo& contract) const {
    return InheritorsOf(contract, InheritorQuery{.includeAbstract = true, .includeInterfaces = true});
}

} // namespace Engine
