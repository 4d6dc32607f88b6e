/*
 * Turns type names given as text into registered types and answers structural questions about
 * those types. A name is first stripped of version details, then looked up as a current name and
 * only after that as a former one; generic arguments go back through the same entry point one by
 * one. Full names and listings are served from a cache filled once, with the registry's own lookup
 * behind it for names the cache lacks. Derived types are handed out as a lazy sequence, whose test
 * runs while the caller iterates.
 */
#include "framework/kernel/utility/ReflectionUtility.h"

#include "engine/core/StringFormat.h"
#include "engine/core/ValueOperations.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtilityIgnoredAssemblies.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace Vantrel::Utility {

using Engine::FieldInfo;
using Engine::TypeInfo;
using Engine::TypeRegistry;

namespace {

// Type names nest generic arguments in brackets; deeper names are refused before resolution recurses
// into them, so that no name can exhaust the stack.
constexpr int MaximumNameDepth = 32;

// `all` keeps the registry's order for listings, while `byFullName` answers lookups. The map's
// keys are views, so the text behind each FullName() has to live as long as the cache.
struct TypeCache {
    std::shared_ptr<const std::vector<const TypeInfo*>> all;
    std::unordered_map<std::string_view, const TypeInfo*> byFullName;
};

// Built on first use from what registered during start-up, then only read.
const TypeCache& Cache() {
    // A function-local static is initialised once even when several threads arrive together, and
    // later reads need no lock. A type registered after the first call does not enter the cache,
    // so nothing should call this before start-up registration is done.
    static const TypeCache cache = [] {
        TypeCache built;
        auto all = std::make_shared<std::vector<const TypeInfo*>>();
        for (const TypeInfo* type : TypeRegistry::Instance().All()) {
            if (ReflectionUtilityIgnoredAssemblies::Contains(type->ModuleName())) continue;
            // The first definition of a full name wins.
            if (built.byFullName.emplace(type->FullName(), type).second) all->push_back(type);
        }
        built.all = std::move(all);
        return built;
    }();
    return cache;
}

// Only spaces are trimmed, not tabs or line breaks. The early return matters because the
// subtraction below has no meaning when there is no first character to start from.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "type part, module part" at the last comma, unless that comma starts the text.
void SplitModule(std::string_view name, std::string_view& typePart, std::string_view& modulePart) {
    // "A.B.Item, Game" gives "A.B.Item" and "Game". Brackets are not considered:
    // "A.B.Box`1[[A.B.Item, Game]]" is cut inside its argument, into "A.B.Box`1[[A.B.Item" and
    // "Game]]", so callers must treat a generic name without its own module separately. Both
    // results are views into `name` and last only as long as its text.
    const auto comma = name.rfind(',');
    if (comma == std::string_view::npos || comma == 0) {
        typePart = name;
        modulePart = {};
        return;
    }
    typePart = name.substr(0, comma);
    modulePart = TrimBlanks(name.substr(comma + 1));
}

// Everything from the first backtick on (the generic mark and argument list) removed.
std::string_view StripGenericSpecification(std::string_view name) {
    // "A.B.Box`1[[A.B.Item, Game]]" becomes "A.B.Box". A backtick that is the very last character
    // is not taken as a generic mark, and the name comes back whole.
    const auto tick = name.find('`');
    if (tick == std::string_view::npos || tick + 1 >= name.size()) return name;
    return name.substr(0, tick);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWordCharacter(char c) {
    return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Matches the version number of ", Version=1.0.0.0": four runs of digits, each separated by any one
// character, the runs as long as possible. Returns where the match ends, or npos.
std::size_t MatchVersionNumber(std::string_view text, std::size_t at, int run) {
    std::size_t digits = 0;
    while (at + digits < text.size() && IsDigit(text[at + digits]))
        ++digits;
    for (; digits > 0; --digits) {
        const std::size_t end = at + digits;
        // The fourth run, counted from 0, needs no separator after it, so its longest form ends
        // the match.
        if (run == 3) return end;
        if (end < text.size() && text[end] != '\n') {
            const std::size_t matched = MatchVersionNumber(text, end + 1, run + 1);
            if (matched != std::string_view::npos) return matched;
        }
    }
    return std::string_view::npos;
}

// The end of a module detail that starts at `at`: ", Culture=\w*", ", PublicKeyToken=\w*" or
// ", Version=d.d.d.d"; npos when none starts there.
std::size_t MatchAssemblyDetail(std::string_view text, std::size_t at) {
    // `at` may not exceed the text's length, or substr throws; the stripping loop calls this only
    // for positions inside the text.
    const std::string_view rest = text.substr(at);
    for (std::string_view key : {std::string_view(", Culture="), std::string_view(", PublicKeyToken=")}) {
        if (rest.starts_with(key)) {
            std::size_t end = at + key.size();
            // The value may be empty and ends at the first character that is not an ASCII letter,
            // digit or underscore, so the comma before the next detail or the bracket closing an
            // argument stays in the text.
            while (end < text.size() && IsWordCharacter(text[end]))
                ++end;
            return end;
        }
    }
    constexpr std::string_view version = ", Version=";
    if (rest.starts_with(version)) return MatchVersionNumber(text, at + version.size(), 0);
    return std::string_view::npos;
}

// Counts brackets, not generic levels: "A.B.Box`1[[A.B.Item, Game]]" has depth 2, since each
// generic level opens one bracket for the list and one for the argument. An array argument, as in
// "[[A.B.Item[], Game]]", adds one more and gives 3.
int NameDepth(std::string_view name) {
    int depth = 0;
    int deepest = 0;
    for (char c : name) {
        if (c == '[') deepest = std::max(deepest, ++depth);
        if (c == ']') --depth;
    }
    return deepest;
}

// The registry's own lookup of a full or qualified name: only registered types are found.
const TypeInfo* PlatformLookup(std::string_view name) {
    return TypeRegistry::Instance().FindCurrent(name);
}

// A mapped name's type part with its own generic mark removed, then the generic part, then its module.
std::string CreateGenericTypeName(std::string_view mappedName, std::string_view genericPart) {
    std::string_view typePart, modulePart;
    SplitModule(mappedName, typePart, modulePart);
    std::string name(StripGenericSpecification(typePart));
    name += genericPart;
    if (!modulePart.empty()) {
        name += ", ";
        name += modulePart;
    }
    return name;
}

// Collects the text of each bracket pair at depth 2. "`2[[A.B.Item, Game],[A.B.Box`1[[A.B.Part,
// Game]], Game]]" gives "A.B.Item, Game" and "A.B.Box`1[[A.B.Part, Game]], Game". Text at depth 0
// or 1, such as the generic mark and the commas between arguments, is dropped, and an argument
// written without its own brackets is not collected.
std::vector<std::string> ParseGenericArguments(std::string_view genericArguments) {
    std::vector<std::string> arguments;
    int depth = 0;
    bool open = false;
    std::string current;
    for (char c : genericArguments) {
        if (c == '[') {
            ++depth;
            if (depth >= 2 && !open) {
                open = true;
                current.clear();
            } else if (open) {
                // Brackets deeper than the argument's own pair belong to its name, as in a nested
                // generic or "A.B.Item[]", and are kept so the argument can be resolved as a full
                // name later.
                current += c;
            }
        } else if (c == ']') {
            if (open) {
                // `depth` is lowered only after this test, so 2 means that this bracket closes the
                // argument itself.
                if (depth == 2) {
                    arguments.push_back(current);
                    open = false;
                } else if (depth >= 3) {
                    current += c;
                }
            } else if (depth >= 2) {
                Log::ErrorFormat("'{0}' is not a valid generic arguments format.", genericArguments);
            }
            --depth;
        } else if (open) {
            current += c;
        }
    }
    return arguments;
}

// For an element "A.B.Item" of module "Game" this asks for "A.B.Item[], Game". The result is null
// when that array type is not registered, even though the element is.
const TypeInfo* ArrayTypeOf(const TypeInfo& element) {
    // Array types exist once the program uses them (a field, a list of them, a lookup by C++ type).
    return PlatformLookup(element.FullName() + "[], " + element.ModuleName());
}

// The rebuilt name is looked up by its current name only: its parts are current names already, and a
// further round of former names would rebuild the same name again.
const TypeInfo* LookUpCurrent(const std::string& name) {
    std::string_view typePart, modulePart;
    SplitModule(name, typePart, modulePart);
    return modulePart.empty() ? ReflectionUtility::GetType(name) : PlatformLookup(name);
}

// Rebuilds a generic name with every argument replaced by its current qualified name. If "A.B.Old"
// is a former name of "A.B.New", then "A.B.Box, Game" with "`1[[A.B.Old, Game]]" is looked up as
// "A.B.Box`1[[A.B.New, Game]], Game". One argument that cannot be resolved makes the whole type
// null, as no partly resolved name is looked up.
const TypeInfo* TryMappingGenericType(std::string_view strippedTypeNameWithAssembly,
                                      std::string_view genericTypeArguments) {
    const std::vector<std::string> arguments = ParseGenericArguments(genericTypeArguments);
    if (arguments.empty()) {
        Log::ErrorFormat(
            "Invalid generic arguments format for type '{0}'. Passed arguments string was: '{1}'",
            strippedTypeNameWithAssembly, genericTypeArguments);
        return nullptr;
    }
    // The number after the backtick comes from the arguments actually parsed, not from the number
    // in the incoming text.
    std::string genericPart = "`";
    (genericPart += std::to_string(arguments.size())) += '[';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // This closes a recursion: the argument may be generic itself and carry former names of
        // its own. Each round works on the text inside two bracket levels, so the depth falls with
        // every generic level.
        const TypeInfo* argument = ReflectionUtility::GetTypeIncludingFormerNames(arguments[i]);
        if (!argument) {
            Log::ErrorFormat("Unknown type '{0}' while resolving generic type.", arguments[i]);
            return nullptr;
        }
        if (i > 0) genericPart += ',';
        genericPart += '[';
        genericPart += argument->QualifiedName();
        genericPart += ']';
    }
    genericPart += ']';
    return LookUpCurrent(CreateGenericTypeName(strippedTypeNameWithAssembly, genericPart));
}

const TypeInfo* TryGetFormerType(std::string_view fullTypeName, std::string_view assemblyName) {
    // The array suffix is removed before the generic part is split off, because otherwise "[]"
    // would count as part of the argument list. "A.B.Old[][]" passes here twice, once for each
    // pair, and each array type is then looked up from its resolved element. A bare "[]" has no
    // element name and is not taken as an array.
    if (fullTypeName.size() > 2 && fullTypeName.ends_with("[]")) {
        const TypeInfo* element =
            TryGetFormerType(fullTypeName.substr(0, fullTypeName.size() - 2), assemblyName);
        return element ? ArrayTypeOf(*element) : nullptr;
    }
    const std::string_view baseName = StripGenericSpecification(fullTypeName);
    const std::string_view genericPart = fullTypeName.substr(baseName.size());
    // "A.B.Old`1[[A.B.Item, Game]]" in module "Game" gives the key "A.B.Old, Game". The generic
    // mark is left out, so one former name serves a generic class whatever its arguments are.
    std::string key(baseName);
    if (!assemblyName.empty()) {
        key += ", ";
        key += assemblyName;
    }
    if (const auto mapped = TypeRegistry::Instance().FormerNameTarget(key)) {
        const std::string lookupName =
            genericPart.empty() ? *mapped : CreateGenericTypeName(*mapped, genericPart);
        std::string_view typePart, modulePart;
        SplitModule(lookupName, typePart, modulePart);
        if (modulePart.empty()) return ReflectionUtility::GetType(lookupName);
        // The arguments are first tried exactly as written, which avoids resolving each one when
        // they are all current names already.
        if (const TypeInfo* type = PlatformLookup(lookupName)) return type;
        // The mapped class exists under its new name but not with these arguments as written: some
        // of them may carry former names too.
        return genericPart.empty() ? nullptr : TryMappingGenericType(*mapped, genericPart);
    }
    // The class itself has no former name. A plain name has nothing left to try, while a generic
    // one may still fail only because of an argument's former name, so its own name is kept and
    // just the arguments are mapped.
    if (genericPart.empty()) return nullptr;
    return TryMappingGenericType(key, genericPart);
}

// Stands for one value of a dictionary: the "field" is the value itself.
class DictionaryValueAccessor final : public Engine::FieldAccessor {
public:
    DictionaryValueAccessor(const TypeInfo* valueType, const Engine::SlotAccess* slot)
        : _valueType(valueType), _slot(slot) {}

    const TypeInfo* ResolveType() const override { return _valueType; }
    // Get, Set, Write and Read do no work and report an empty value or failure. The useful parts
    // of this accessor are the value type, the address and the slot.
    std::any Get(const void*) const override { return {}; }
    bool Set(void*, const std::any&) const override { return false; }
    nlohmann::json Write(const void*, Engine::WriteContext&) const override { return nullptr; }
    bool Read(void*, const nlohmann::json&, Engine::ReadContext&) const override { return false; }
    // The owner passed in is already the pointer to the dictionary value, so no offset is added.
    void* Address(void* owner) const override { return owner; }
    const Engine::SlotAccess& Slot() const override { return *_slot; }

private:
    // Both pointers are borrowed. The accessor ends up in a static map that is never emptied, so
    // what they point to must last equally long.
    const TypeInfo* _valueType;
    const Engine::SlotAccess* _slot;
};

} // namespace

// Leaves the index on an accepted candidate or at the end of the list. The constructor and the
// increment both rely on this, because dereferencing does not test again and equality compares
// nothing but the index. A default-made iterator has no owner and stays at 0.
void InheritingTypes::Iterator::SkipRejected() {
    while (_owner && _index < _owner->_candidates->size() &&
           !_owner->Accepts(*(*_owner->_candidates)[_index]))
        ++_index;
}

// The conditions add up: an abstract base type appears only when both abstract types and the base
// type are included. The cheap flag tests run before the walks through the type hierarchy.
bool InheritingTypes::Accepts(const TypeInfo& type) const {
    if (type.IsAbstract() && !_query.includeAbstract) return false;
    if (type.IsInterface() && !_query.includeInterfaces) return false;
    if (&type == _query.baseType && !_query.includeBaseType) return false;
    if (!ReflectionUtility::InheritsOrImplements(&type, _query.baseType)) return false;
    for (const TypeInfo* excluded : _query.excludingDerivingFrom) {
        // The excluded type itself is compared separately, so it is left out without relying on
        // the inheritance test. A null entry in the list excludes nothing.
        if (&type == excluded || ReflectionUtility::InheritsOrImplements(&type, excluded)) return false;
    }
    return true;
}

const TypeInfo* ReflectionUtility::GetType(std::string_view fullName) {
    const TypeCache& cache = Cache();
    // The cache is keyed by full names without a module, so a qualified name such as "A.B.Item,
    // Game" falls through to the registry. For a full name that several modules define, the cached
    // first definition is preferred.
    if (auto found = cache.byFullName.find(fullName); found != cache.byFullName.end()) return found->second;
    return PlatformLookup(fullName);
}

// `type` is written on failure too, so the caller's earlier value is replaced by null.
bool ReflectionUtility::TryGetType(std::string_view fullName, const TypeInfo*& type) {
    type = GetType(fullName);
    return type != nullptr;
}

// The span views the cache's own vector, which stays unchanged once built, so callers may keep it
// without copying while the program runs.
std::span<const TypeInfo* const> ReflectionUtility::GetAllTypes() {
    return *Cache().all;
}

const TypeInfo* ReflectionUtility::GetTypeIncludingFormerNames(std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    // The depth is tested before any stripping or lookup, and again for each generic argument that
    // returns here.
    if (NameDepth(typeName) > MaximumNameDepth) {
        // The start of the name is enough to recognise it.
        Log::ErrorFormat(
            "Invalid type name exception for type '{0}...'. Generic arguments are nested too deeply",
            typeName.substr(0, 100));
        return nullptr;
    }
    const std::string stripped = StripAssemblyFullyQualifiedTypeName(typeName);
    std::string_view typePart, modulePart;
    SplitModule(stripped, typePart, modulePart);
    // A name ending in "]]" closes its argument list with no module after it. The split above has
    // then cut it inside the last argument, so its two parts must not be used for a former-name
    // lookup. An array name ends in "[]" and is not affected.
    const bool genericWithoutModule = std::string_view(stripped).ends_with("]]");

    // Current names come first, so a former name never hides a type that bears that name now.
    const TypeInfo* type = modulePart.empty() ? GetType(stripped) : PlatformLookup(stripped);
    if (!type && !genericWithoutModule) type = TryGetFormerType(typePart, modulePart);
    if (!type && genericWithoutModule) {
        // The exceptions policy decides whether this leaves the function. If the call returns, the
        // caller receives null.
        Exceptions::Throw(Exception(Engine::Format("Invalid type name exception for type '{0}'. Generic "
                                                   "types names are required to have assembly name "
                                                   "specified",
                                                   typeName)));
    }
    return type;
}

void ReflectionUtility::AddFormerTypeName(const TypeInfo& type, std::string previousName) {
    // Copied because `previousName` has been moved from by the time the message is built.
    const std::string key = previousName;
    if (!TypeRegistry::Instance().AddFormerTypeName(type, std::move(previousName))) {
        throw ArgumentException("An item with the same key has already been added. Key: " + key);
    }
}

void ReflectionUtility::AddFormerTypeName(std::string_view currentTypeName, std::string previousName) {
    const std::string stripped = StripAssemblyFullyQualifiedTypeName(currentTypeName);
    // The target must be given by its current name, as former names are not followed here. Version
    // details are stripped from that name only; `previousName` is passed on as given.
    const TypeInfo* type = PlatformLookup(stripped);
    if (!type) {
        Log::ErrorFormat("The former name '{0}' is not registered: no type is named '{1}'", previousName,
                         stripped);
        return;
    }
    AddFormerTypeName(*type, std::move(previousName));
}

std::string ReflectionUtility::StripAssemblyFullyQualifiedTypeName(std::string_view typeName) {
    std::string stripped;
    stripped.reserve(typeName.size());
    for (std::size_t at = 0; at < typeName.size();) {
        const std::size_t end = MatchAssemblyDetail(typeName, at);
        if (end == std::string_view::npos) {
            stripped += typeName[at++];
        } else {
            at = end;
        }
    }
    return stripped;
}

Engine::OwnedInstance ReflectionUtility::CreateInstance(const TypeInfo* type) {
    return type ? type->CreateInstance() : Engine::OwnedInstance();
}

// No constructor runs here: the name is resolved, then checked against `expected`, then checked
// for being creatable, so a caller that gets a type may create it at once. An unresolved generic
// name without a module reaches the exceptions policy before the null test below.
const TypeInfo* ReflectionUtility::ResolveCreatableType(std::string_view typeName, const TypeInfo& expected) {
    const TypeInfo* type = GetTypeIncludingFormerNames(typeName);
    if (!type) {
        Log::ErrorFormat("Unknown type '{0}' where a type of {1} is expected; nothing is created", typeName,
                         expected.FullName());
        return nullptr;
    }
    if (!expected.IsAssignableFrom(*type)) {
        Log::ErrorFormat("Type '{0}' is not a {1}; it is not created", type->FullName(), expected.FullName());
        return nullptr;
    }
    if (!type->CanCreateInstance()) {
        Log::ErrorFormat("Type '{0}' cannot be created (abstract, or without a parameterless constructor)",
                         type->FullName());
        return nullptr;
    }
    return type;
}

std::any ReflectionUtility::GetDefaultValue(const TypeInfo* type) {
    if (!type || !type->Operations()) return {};
    if (!type->IsPrimitive() && !type->IsEnum()) return {};
    // Text is turned away explicitly, so its default is an empty std::any and not one that holds
    // an empty string.
    if (type->CppType() == typeid(std::string)) return {};
    const auto makeDefault = type->Operations()->makeDefaultAny;
    return makeDefault ? makeDefault() : std::any();
}

bool ReflectionUtility::IsListOrArray(const TypeInfo* type) {
    return type && (type->IsArray() || type->IsList());
}

bool ReflectionUtility::IsDictionary(const TypeInfo* type) {
    return type && type->IsDictionary();
}

const TypeInfo* ReflectionUtility::GetArrayTypeElementType(const TypeInfo* type) {
    if (type && type->IsArray()) return type->ElementType();
    // A list states its element as its first generic argument. A list type without arguments falls
    // through to the exception, as does a null type.
    if (type && type->IsList() && !type->GenericArguments().empty()) return type->GenericArguments()[0];
    throw ArgumentException("Give type is not an array type");
}

const FieldInfo* ReflectionUtility::GetDictionaryValueFieldInfo(const TypeInfo* type) {
    if (!IsDictionary(type) || type->GenericArguments().size() < 2 || !type->Operations() ||
        !type->Operations()->dictionary) {
        throw ArgumentException("Give type is not an dictionary type");
    }
    static std::mutex mutex;
    static std::map<const TypeInfo*, std::unique_ptr<FieldInfo>> fields;
    // One lock covers both the search and the creation, so two threads cannot build the descriptor
    // of the same type twice.
    std::lock_guard lock(mutex);
    std::unique_ptr<FieldInfo>& field = fields[type];
    // Built once per dictionary type, so repeated calls return the same pointer. The map owns the
    // descriptor and erases none, which keeps that pointer valid as the map grows. If building
    // throws, the entry stays null and the next call tries again.
    if (!field) {
        field = std::make_unique<FieldInfo>(
            "value", Engine::FieldFlags::Public,
            std::make_unique<DictionaryValueAccessor>(type->GenericArguments()[1],
                                                      type->Operations()->dictionary->valueSlot),
            std::vector<std::unique_ptr<const Engine::Attribute>>());
    }
    return field.get();
}

InheritingTypes ReflectionUtility::GetInheritingTypes(const TypeInfo& baseType, bool includeAbstract,
                                                      bool includeInterfaces, std::string_view customAssembly,
                                                      std::span<const TypeInfo* const> excludingDerivingFrom,
                                                      bool includeBaseType) {
    std::shared_ptr<const std::vector<const TypeInfo*>> candidates;
    if (customAssembly.empty()) {
        // Shares the cached list without copying it. A module's own list is instead built anew on
        // each call from the whole registry, so it can also cover a module that the cache ignores,
        // such as "engine".
        candidates = Cache().all;
    } else {
        auto ofModule = std::make_shared<std::vector<const TypeInfo*>>();
        for (const TypeInfo* type : TypeRegistry::Instance().All()) {
            if (type->ModuleName() == customAssembly) ofModule->push_back(type);
        }
        candidates = std::move(ofModule);
    }
    InheritingTypes::Query query;
    query.baseType = &baseType;
    query.includeAbstract = includeAbstract;
    query.includeInterfaces = includeInterfaces;
    query.includeBaseType = includeBaseType;
    // Copied because candidates are tested after this function has returned, when the caller's
    // span may be gone. `baseType` is kept as a pointer only and must outlive the sequence.
    query.excludingDerivingFrom.assign(excludingDerivingFrom.begin(), excludingDerivingFrom.end());
    return InheritingTypes(std::move(candidates), std::move(query));
}

bool ReflectionUtility::InheritsOrImplements(const TypeInfo* checkedType, const TypeInfo* baseType) {
    if (!checkedType || !baseType) return false;
    // Plain assignability is enough for these types; a generic interface is also answered here,
    // without the walk below.
    if (!baseType->IsGeneric() || baseType->IsInterface()) return baseType->IsAssignableFrom(*checkedType);
    // For a class derived from "A.B.Box`1[[A.B.Item, Game]]", tested against the open "A.B.Box`1",
    // the first step finds no match and the second compares the base's generic definition and
    // succeeds. The assignability test inside the loop covers a `baseType` that already has its
    // arguments.
    for (const TypeInfo* type = checkedType; type; type = type->BaseType()) {
        if (type->IsGeneric() && type->GenericTypeDefinition() == baseType) return true;
        if (baseType->IsAssignableFrom(*type)) return true;
    }
    return false;
}

std::span<const FieldInfo* const> ReflectionUtility::GetAllFieldsForType(const TypeInfo* type) {
    if (!type) return {};
    return type->Fields();
}

} // namespace Vantrel::Utility
