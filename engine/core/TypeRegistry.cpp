/*
 * Holds the program's type descriptions and finds them by C++ type or by name. The constructor
 * inserts the built-in types, Register and RegisterGeneric take the program's own, and
 * GetOrAddGeneric and GetOrAddArray make container types on request. A name lookup completes
 * pending generics, tries current names, resolves the field types of registered types and tries
 * again; Find then turns to former names. _owned keeps the descriptions alive while the indexes
 * hold plain pointers to them. Methods ending in Locked expect _mutex to be held, and it is
 * recursive because resolving a type calls back into the registry.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <iostream>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/FormerlyKnownAsAttribute.h"
#include "engine/core/StoredTypeNames.h"
#include "engine/core/Decimal.h"
#include "engine/core/Guid.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeValue.h"

namespace Engine {

namespace {

// Every name given here is one of StoredTypeNames (StoredTypeNames.h lists them with their C++ types).
struct BuiltinType {
    std::string_view fullName;
    std::type_index cppType;
    // Null when the type is abstract or has no default constructor, as FactoryFor decides.
    OwnedInstance (*create)();
    const ValueOperations* operations;
    TypeKind kind;
};

// Derives the type index, factory and operations from the one T, so a table row cannot pair a name
// with parts of different types.
template <class T> BuiltinType Builtin(std::string_view fullName, TypeKind kind = TypeKind::Primitive) {
    return {fullName, typeid(T), Detail::FactoryFor<T>(), &Detail::OperationsFor<T>(), kind};
}

// Only these three kinds have a definition name here; any other kind gives an empty view, so
// GetOrAddGeneric expects one of the three.
std::string_view GenericDefinition(TypeKind kind) {
    switch (kind) {
    case TypeKind::List:
        return StoredTypeNames::List;
    case TypeKind::Dictionary:
        return StoredTypeNames::Dictionary;
    case TypeKind::Nullable:
        return StoredTypeNames::Nullable;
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
        // Qualified names contain a comma themselves, so each argument gets its own brackets: two
        // arguments give "D[[A, m],[B, m]]". ModuleSeparator relies on this nesting.
        name += arguments[i]->QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

// "[]" for one dimension, "[,]" for two, and so on.
std::string ArraySuffix(std::size_t rank) {
    std::string suffix = "[";
    // Rank 3 appends two commas and gives "[,,]". The test keeps rank 0 from wrapping around to a
    // huge count; it gives "[]".
    suffix.append(rank > 0 ? rank - 1 : 0, ',');
    suffix += ']';
    return suffix;
}

// Strips spaces only, not tabs. The result is a view into the given text and lives no longer than
// that text; text made of spaces alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Position of the comma that separates a qualified name's module: the last one outside brackets.
std::size_t ModuleSeparator(std::string_view name) {
    // In "A`1[[B, m]], n" the first comma is met at depth 2 and skipped, while the second is at
    // depth 0 and is kept. The comma of an array suffix such as "[,]" is skipped the same way.
    // Without a comma at depth 0 the result stays npos.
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
    // Built on the first call; the language makes concurrent first calls wait for that single
    // construction.
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    namespace Names = StoredTypeNames;
    // A local table: the registry may be first used while other translation units initialise.
    const BuiltinType builtinTypes[] = {
        Builtin<bool>(Names::Boolean),         Builtin<std::int8_t>(Names::SByte),
        Builtin<std::uint8_t>(Names::Byte),    Builtin<std::int16_t>(Names::Int16),
        Builtin<std::uint16_t>(Names::UInt16), Builtin<std::int32_t>(Names::Int32),
        Builtin<std::uint32_t>(Names::UInt32), Builtin<std::int64_t>(Names::Int64),
        Builtin<std::uint64_t>(Names::UInt64), Builtin<float>(Names::Single),
        Builtin<double>(Names::Double),        Builtin<char16_t>(Names::Char),
        Builtin<std::string>(Names::String),   Builtin<DateTime>(Names::DateTime),
        Builtin<TimeSpan>(Names::TimeSpan),    Builtin<std::any>(Names::Object, TypeKind::Class),
        Builtin<Decimal>(Names::Decimal),      Builtin<Guid>(Names::Guid),
        Builtin<TypeValue>(Names::Type),
    };
    for (const BuiltinType& builtin : builtinTypes) {
        TypeDefinition definition;
        definition.fullName = builtin.fullName;
        definition.moduleName = Names::BuiltinModule;
        definition.cppType = builtin.cppType;
        definition.kind = builtin.kind;
        definition.create = builtin.create;
        definition.operations = builtin.operations;
        // Insert, unlike Register, leaves _registered alone, which is why built-in types do not
        // show up in All() or InheritorsOf().
        Insert(std::make_unique<TypeInfo>(std::move(definition)));
    }
}

TypeRegistry::~TypeRegistry() = default;

// Checks for no duplicates: emplace would keep an older index entry while the new type still went
// into _owned, so RegisterLocked tests both indexes first. The raw pointer is taken before the
// move and stays valid as _owned grows, because only the owning pointers are relocated.
const TypeInfo* TypeRegistry::Insert(std::unique_ptr<TypeInfo> type) const {
    const TypeInfo* added = type.get();
    _byType.emplace(added->CppType(), added);
    _byName.emplace(added->FullName(), added);
    _owned.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Register(std::unique_ptr<TypeInfo> type) {
    std::lock_guard lock(_mutex);
    return RegisterLocked(std::move(type));
}

// Both checks come before any change, so a refused type leaves no trace in the indexes and is
// destroyed on return.
const TypeInfo* TypeRegistry::RegisterLocked(std::unique_ptr<TypeInfo> type) const {
    if (auto known = _byType.find(type->CppType()); known != _byType.end()) {
        std::cerr << "TypeRegistry: the C++ type of '" << type->FullName() << "' is registered twice; '"
                  << known->second->FullName() << "' stays\n";
        return nullptr;
    }
    // The index also holds built-in types, open definitions and containers made so far, so a name
    // clash with one of those is refused too.
    if (auto known = _byName.find(type->FullName()); known != _byName.end()) {
        std::cerr << "TypeRegistry: two C++ types register the name '" << type->FullName()
                  << "'; the first registration stays\n";
        return nullptr;
    }
    const TypeInfo* added = Insert(std::move(type));
    // Kept in registration order and only appended to, since _fieldTypesResolved is a position in
    // this list.
    _registered.push_back(added);
    _sortedValid = false;
    // Before the first scan nothing is needed, as the scan will reach this type. Afterwards no
    // second scan runs, so a late type must add its former names here.
    if (_formerNamesScanned) AddFormerNamesOfLocked(*added);
    return added;
}

void TypeRegistry::RegisterGeneric(TypeDefinition definition, std::vector<LazyType> arguments) {
    std::lock_guard lock(_mutex);
    // Saves the definition name, because CompletePendingLocked later overwrites fullName with the
    // constructed name.
    definition.genericDefinition = definition.fullName;
    // Must precede the move below, which empties the strings it reads. It makes the open
    // definition findable at once, even while the arguments are unresolved.
    DefinitionLocked(definition.fullName, definition.moduleName);
    _pendingGenerics.push_back({std::move(definition), std::move(arguments)});
}

// All instantiations of one generic share a single open definition: the first call makes it and
// later calls find it by name, in which case moduleName is ignored.
const TypeInfo* TypeRegistry::DefinitionLocked(const std::string& name, const std::string& moduleName) const {
    if (auto known = _byName.find(name); known != _byName.end()) return known->second;
    TypeDefinition definition;
    definition.fullName = name;
    definition.moduleName = moduleName;
    definition.isAbstract = true;
    definition.isGenericTypeDefinition = true;
    definition.genericDefinition = name;
    auto type = std::make_unique<TypeInfo>(std::move(definition));
    const TypeInfo* added = type.get();
    // Found by name only: an open type has no C++ type of its own.
    _byName.emplace(added->FullName(), added);
    _owned.push_back(std::move(type));
    return added;
}

void TypeRegistry::CompletePendingLocked() const {
    // Resolving an argument queries the registry again; those inner queries see the pending list as is.
    if (_pendingGenerics.empty() || _completingGenerics) return;
    // The lock does not stop the same thread from re-entering, so this flag does; otherwise a
    // nested call could erase entries while the loop below is reading them.
    _completingGenerics = true;
    // An argument may itself be pending, so passes repeat until one completes nothing. With
    // Box<Box<int>> listed before Box<int>, the first pass skips the outer type and completes the
    // inner one, the second completes the outer, and the third finds nothing and ends the loop.
    // Entries still unresolved wait for a later query.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < _pendingGenerics.size();) {
            std::vector<const TypeInfo*> arguments;
            for (const LazyType& argument : _pendingGenerics[i].arguments) {
                const TypeInfo* resolved = argument.Get();
                if (!resolved) break;
                arguments.push_back(resolved);
            }
            // A shorter list means that an argument did not resolve. Only this path advances i;
            // after an erase the next entry has already moved into position i.
            if (arguments.size() != _pendingGenerics[i].arguments.size()) {
                ++i;
                continue;
            }
            TypeDefinition definition = std::move(_pendingGenerics[i].definition);
            // Removed before registration, so a type that RegisterLocked refuses is not tried
            // again on every query.
            _pendingGenerics.erase(_pendingGenerics.begin() + static_cast<std::ptrdiff_t>(i));
            definition.fullName = GenericName(definition.genericDefinition, arguments);
            definition.genericArguments = std::move(arguments);
            definition.genericTypeDefinition =
                DefinitionLocked(definition.genericDefinition, definition.moduleName);
            RegisterLocked(std::make_unique<TypeInfo>(std::move(definition)));
            progress = true;
        }
    }
    _completingGenerics = false;
}

const TypeInfo* TypeRegistry::GetOrAddGeneric(TypeKind kind, std::type_index cppType,
                                              std::vector<const TypeInfo*> arguments,
                                              OwnedInstance (*create)(),
                                              const ValueOperations* operations) const {
    std::lock_guard lock(_mutex);
    // ResolveGeneric looked the type up without holding the lock throughout, so another thread may
    // have added it since. Checking again here keeps one TypeInfo per C++ type.
    if (auto known = _byType.find(cppType); known != _byType.end()) return known->second;
    const std::string definitionName(GenericDefinition(kind));
    TypeDefinition definition;
    // Every argument must be non-null, as GenericName dereferences each one; ResolveGeneric
    // returns early otherwise.
    definition.fullName = GenericName(definitionName, arguments);
    definition.moduleName = StoredTypeNames::BuiltinModule;
    definition.cppType = cppType;
    definition.kind = kind;
    definition.genericDefinition = definitionName;
    definition.genericTypeDefinition = DefinitionLocked(definitionName, definition.moduleName);
    definition.genericArguments = std::move(arguments);
    definition.create = create;
    definition.operations = operations;
    auto type = std::make_unique<TypeInfo>(std::move(definition));
    const TypeInfo* added = type.get();
    // Another C++ container may carry the same name (a different allocator): the name keeps
    // finding the first one.
    _byType.emplace(cppType, added);
    _byName.emplace(added->FullName(), added);
    // Not added to _registered, so containers are found by type or name but never listed by All().
    _owned.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::GetOrAddArray(std::type_index cppType, const TypeInfo& element,
                                            std::size_t rank, OwnedInstance (*create)(),
                                            const ValueOperations* operations) const {
    std::lock_guard lock(_mutex);
    if (auto known = _byType.find(cppType); known != _byType.end()) return known->second;
    TypeDefinition definition;
    // The suffix follows the element's full name, so a two-dimensional array whose element is
    // "System.Int32[]" is named "System.Int32[][,]".
    definition.fullName = element.FullName() + ArraySuffix(rank);
    definition.moduleName = element.ModuleName();
    definition.cppType = cppType;
    definition.kind = TypeKind::Array;
    // Stored as a plain pointer, so the element's TypeInfo must outlive the array's; one owned by
    // this registry does.
    definition.elementType = &element;
    definition.arrayRank = rank;
    definition.create = create;
    definition.operations = operations;
    auto type = std::make_unique<TypeInfo>(std::move(definition));
    const TypeInfo* added = type.get();
    _byType.emplace(cppType, added);
    _byName.emplace(added->FullName(), added);
    _owned.push_back(std::move(type));
    return added;
}

// Tries the index first, so known types never pay for completing pending generics. During
// completion itself the nested CompletePendingLocked returns at once, and a type still pending
// gives null.
const TypeInfo* TypeRegistry::Get(std::type_index type) const {
    std::lock_guard lock(_mutex);
    auto found = _byType.find(type);
    if (found != _byType.end()) return found->second;
    if (_pendingGenerics.empty()) return nullptr;
    CompletePendingLocked();
    // Looked up afresh, because completing generics may insert into the map and invalidate the
    // earlier iterator.
    found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindCurrentLocked(std::string_view name) const {
    // The whole text is tried first, so a constructed generic name, whose commas sit inside
    // brackets, matches without being split.
    if (auto found = _byName.find(name); found != _byName.end()) return found->second;
    const std::size_t separator = ModuleSeparator(name);
    if (separator == std::string_view::npos) return nullptr;
    const std::string_view typePart = Trim(name.substr(0, separator));
    const std::string_view modulePart = Trim(name.substr(separator + 1));
    auto found = _byName.find(typePart);
    // For "Game.Car, game" the type part is "Game.Car" and the module must equal "game"; a right
    // type name with a wrong module finds nothing.
    if (found == _byName.end() || found->second->ModuleName() != modulePart) return nullptr;
    return found->second;
}

void TypeRegistry::ResolveFieldTypesLocked() const {
    // Container types exist once asked for; looking up every field type makes all containers used
    // by reflected fields findable by name.
    while (_fieldTypesResolved < _registered.size()) {
        // The counter moves on before the fields are looked up, so a nested call does not start on
        // the same type again. The loop rereads the size each time and thus covers types
        // registered meanwhile, and a later call resumes where this one stopped.
        const TypeInfo* type = _registered[_fieldTypesResolved++];
        for (const FieldInfo* field : type->DeclaredFields())
            field->FieldType();
        for (const FieldInfo* field : type->StaticFields())
            field->FieldType();
    }
}

const TypeInfo* TypeRegistry::FindCurrent(std::string_view name) const {
    if (name.empty()) return nullptr;
    std::lock_guard lock(_mutex);
    CompletePendingLocked();
    if (const TypeInfo* found = FindCurrentLocked(name)) return found;
    // Done only after a miss, since it walks the fields of every registered type not yet visited.
    ResolveFieldTypesLocked();
    return FindCurrentLocked(name);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    std::lock_guard lock(_mutex);
    CompletePendingLocked();
    if (const TypeInfo* found = FindCurrentLocked(name)) return found;
    ResolveFieldTypesLocked();
    if (const TypeInfo* found = FindCurrentLocked(name)) return found;
    // Former names come last, so a current name wins over an equal former name.
    ScanFormerNamesLocked();
    if (auto former = _formerNames.find(name); former != _formerNames.end()) {
        // The target is looked up among current names only; former names are not followed in a
        // chain.
        return FindCurrentLocked(former->second);
    }
    return nullptr;
}

std::optional<std::string> TypeRegistry::FormerNameTarget(std::string_view formerName) const {
    std::lock_guard lock(_mutex);
    // Reads the mapping alone, without asking whether a current type bears the name. For a class
    // template the result is the open definition's qualified name, to which the caller adds the
    // arguments.
    ScanFormerNamesLocked();
    auto former = _formerNames.find(formerName);
    if (former == _formerNames.end()) return std::nullopt;
    return former->second;
}

void TypeRegistry::AddFormerNamesOfLocked(const TypeInfo& type) const {
    // A class template's marker stands for the template, as every instantiation carries it: the
    // former name maps to the open definition, and resolvers carry the arguments over.
    const TypeInfo* definition = type.GenericTypeDefinition();
    const std::string& target = definition && definition->IsGenericTypeDefinition() && type.Kind() == TypeKind::Class
                                    ? definition->QualifiedName()
                                    : type.QualifiedName();
    for (const FormerlyKnownAsAttribute* marker : type.GetAttributes<FormerlyKnownAsAttribute>()) {
        auto [entry, added] = _formerNames.emplace(marker->PreviousName(), target);
        // Instantiations of one template repeat the same marker with the same target, which is
        // expected and passes silently; only a different target is reported.
        if (!added && entry->second != target) {
            std::cerr << "TypeRegistry: the former name '" << marker->PreviousName() << "' of '"
                      << type.FullName() << "' already names '" << entry->second << "'; that mapping stays\n";
        }
    }
}

void TypeRegistry::ScanFormerNamesLocked() const {
    if (_formerNamesScanned) return;
    // Set before the loop because SortedLocked may complete pending generics, and RegisterLocked
    // then adds their former names directly. The loop meets those types again with the same
    // target, which changes nothing.
    _formerNamesScanned = true;
    // Sorted order lets the full name, not the order of registration, decide which of two already
    // registered types keeps a contested former name.
    for (const TypeInfo* type : SortedLocked())
        AddFormerNamesOfLocked(*type);
}

bool TypeRegistry::AddFormerTypeName(const TypeInfo& type, std::string previousName) {
    std::lock_guard lock(_mutex);
    // Scanning first gives the markers on types precedence over a mapping added by this call.
    ScanFormerNamesLocked();
    return _formerNames.emplace(std::move(previousName), type.QualifiedName()).second;
}

bool TypeRegistry::AddFormerTypeName(std::string_view currentTypeName, std::string previousName) {
    // Find also accepts a former name here, and the new mapping then points to the type's current
    // qualified name. The pointer stays valid between the two locked calls because the registry
    // removes no types.
    const TypeInfo* current = Find(currentTypeName);
    return current && AddFormerTypeName(*current, std::move(previousName));
}

const std::vector<const TypeInfo*>& TypeRegistry::SortedLocked() const {
    // Has to come before the flag is tested, since completing a generic registers a type and
    // clears _sortedValid.
    CompletePendingLocked();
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
    // Copies the list while the lock is held; the cached vector may be rebuilt once it is
    // released.
    return SortedLocked();
}

std::vector<const TypeInfo*> TypeRegistry::InheritorsOf(const TypeInfo& base, InheritorQuery query) const {
    std::vector<const TypeInfo*> found;
    // Works on a copy, so the assignability tests run without holding the lock.
    for (const TypeInfo* type : All()) {
        if (type->IsAbstract() && !query.includeAbstract) continue;
        if (type->IsInterface() && !query.includeInterfaces) continue;
        // An abstract base is listed only when both includeAbstract and includeBaseType are set,
        // because the test for abstract types comes first.
        if (type == &base && !query.includeBaseType) continue;
        if (base.IsAssignableFrom(*type)) found.push_back(type);
    }
    return found;
}

std::vector<const TypeInfo*> TypeRegistry::Implementing(const TypeInfo& contract) const {
    // includeBaseType stays false, so the contract itself is left out.
    return InheritorsOf(contract, InheritorQuery{.includeAbstract = true, .includeInterfaces = true});
}

} // namespace Engine
