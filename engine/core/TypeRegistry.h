#pragma once
// The process-wide table of reflected types. Types register during start-up (Reflect.h); afterwards
// the framework and the game find them "by type" or by their stable names, in a deterministic order
// (full name, ordinal). Every query is safe from any thread.
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/ReferenceTraits.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/ValueOperations.h"

namespace Engine {

// Which derived types InheritorsOf lists besides the concrete ones.
struct InheritorQuery {
    bool includeAbstract = false;
    bool includeInterfaces = false; // interfaces are abstract too, so they also need includeAbstract
    bool includeBaseType = false;
};

namespace Detail {

template <class T> void DestroyAs(void* instance) {
    std::unique_ptr<T> owner(static_cast<T*>(instance));
}

template <class T> OwnedInstance MakeOwned() {
    return OwnedInstance(std::make_unique<T>().release(), InstanceDeleter{&DestroyAs<T>});
}

template <class T> constexpr auto FactoryFor() -> OwnedInstance (*)() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        return &MakeOwned<T>;
    } else {
        return nullptr;
    }
}

template <class T> struct TypeResolver;

} // namespace Detail

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The type of a C++ type; null when it is not reflected. Numbers, bool, std::string and the
    // standard containers of reflected types are always known.
    template <class T> const TypeInfo* Get() const;
    // Only types already known (registered, built in, or containers asked for before).
    const TypeInfo* Get(std::type_index type) const;

    // By full name ("Game.SlipSteering"), by qualified name ("Game.SlipSteering, game") or by a
    // former name; null when none matches.
    const TypeInfo* Find(std::string_view name) const;
    // The same without former names: only a type's current full or qualified name finds it.
    const TypeInfo* FindCurrent(std::string_view name) const;
    // The qualified name a former name maps to, for callers that rebuild generic names.
    std::optional<std::string> FormerNameTarget(std::string_view formerName) const;

    // Every type registered through the reflection macros (not the built-in ones), sorted by full
    // name (ordinal).
    std::vector<const TypeInfo*> All() const;
    // Registered types that derive from or implement `base`, in the order of All().
    std::vector<const TypeInfo*> InheritorsOf(const TypeInfo& base, InheritorQuery query = {}) const;
    // Every registered type that implements `contract`, abstract types and interfaces included, in
    // the order of All().
    std::vector<const TypeInfo*> Implementing(const TypeInfo& contract) const;

    // Makes `previousName` find `type`. False when that former name is taken already (the first
    // mapping stays).
    bool AddFormerTypeName(const TypeInfo& type, std::string previousName);
    // False also when no type has the name `currentTypeName`.
    bool AddFormerTypeName(std::string_view currentTypeName, std::string previousName);

    // Adds a type described by the reflection macros. A second registration of the same C++ type or
    // of the same full name is logged to stderr and refused (null): the first one stays.
    const TypeInfo* Register(std::unique_ptr<TypeInfo> type);
    // A generic class of the program, described like any registered type with its definition name
    // ("A.B.Box`1") as full name. Its full name is made from its arguments' qualified names once
    // every argument is registered (the registrations of a program run in no fixed order); until
    // then no query finds it. Its open definition is found by the definition name.
    void RegisterGeneric(TypeDefinition definition, std::vector<LazyType> arguments);
    // The type of a standard container of the given arguments, made on first request.
    const TypeInfo* GetOrAddGeneric(TypeKind kind, std::type_index cppType,
                                    std::vector<const TypeInfo*> arguments, OwnedInstance (*create)(),
                                    const ValueOperations* operations) const;
    // The type of an Engine::Array of `element` with `rank` dimensions, made on first request:
    // named after its element ("Game.Car[]", "System.Int32[,]") in the element's module.
    const TypeInfo* GetOrAddArray(std::type_index cppType, const TypeInfo& element, std::size_t rank,
                                  OwnedInstance (*create)(), const ValueOperations* operations) const;

private:
    TypeRegistry();
    ~TypeRegistry();

    struct PendingGeneric {
        TypeDefinition definition;
        std::vector<LazyType> arguments;
    };

    const TypeInfo* Insert(std::unique_ptr<TypeInfo> type) const;
    const TypeInfo* RegisterLocked(std::unique_ptr<TypeInfo> type) const;
    const TypeInfo* DefinitionLocked(const std::string& name, const std::string& moduleName) const;
    void CompletePendingLocked() const;
    const TypeInfo* FindCurrentLocked(std::string_view name) const;
    void ResolveFieldTypesLocked() const;
    void ScanFormerNamesLocked() const;
    void AddFormerNamesOfLocked(const TypeInfo& type) const;
    const std::vector<const TypeInfo*>& SortedLocked() const;

    // Lazily made container types and caches change under this lock even in const queries.
    mutable std::recursive_mutex _mutex;
    mutable std::vector<std::unique_ptr<TypeInfo>> _owned;
    mutable std::unordered_map<std::type_index, const TypeInfo*> _byType;
    mutable std::map<std::string, const TypeInfo*, std::less<>> _byName;
    mutable std::vector<const TypeInfo*> _registered;
    mutable std::vector<const TypeInfo*> _sorted;
    mutable bool _sortedValid = false;
    mutable std::size_t _fieldTypesResolved = 0; // registered types whose field types were looked up
    mutable std::map<std::string, std::string, std::less<>> _formerNames; // former -> qualified name
    mutable bool _formerNamesScanned = false;
    mutable std::vector<PendingGeneric> _pendingGenerics;
    mutable bool _completingGenerics = false;
};

template <class T> const TypeInfo* TypeRegistry::Get() const {
    using Plain = std::remove_cv_t<T>;
    // One registry per process, so each C++ type's answer is kept once found.
    static std::atomic<const TypeInfo*> cache{nullptr};
    const TypeInfo* found = cache.load(std::memory_order_acquire);
    if (!found) {
        found = Detail::TypeResolver<Plain>::Resolve(*this);
        if (found) cache.store(found, std::memory_order_release);
    }
    return found;
}

// The TypeInfo of T through the process-wide registry.
template <class T> const TypeInfo* TypeOf() {
    return TypeRegistry::Instance().Get<T>();
}

namespace Detail {

template <class T> struct TypeResolver {
    static const TypeInfo* Resolve(const TypeRegistry& registry) {
        if constexpr (ObjectReference<T>) {
            return registry.Get<typename ObjectReferenceTraits<T>::Target>();
        } else if constexpr (ResourceReference<T>) {
            return registry.Get<typename ResourceReferenceTraits<T>::Target>();
        } else {
            return registry.Get(typeid(T));
        }
    }
};

template <class Container, class... Arguments>
const TypeInfo* ResolveGeneric(const TypeRegistry& registry, TypeKind kind) {
    if (const TypeInfo* known = registry.Get(typeid(Container))) return known;
    std::vector<const TypeInfo*> arguments{registry.Get<Arguments>()...};
    for (const TypeInfo* argument : arguments) {
        if (!argument) return nullptr;
    }
    return registry.GetOrAddGeneric(kind, typeid(Container), std::move(arguments), FactoryFor<Container>(),
                                    &OperationsFor<Container>());
}

template <class E, class A> struct TypeResolver<std::vector<E, A>> {
    static const TypeInfo* Resolve(const TypeRegistry& registry) {
        return ResolveGeneric<std::vector<E, A>, E>(registry, TypeKind::List);
    }
};

// Dictionaries take text, integer or enumeration keys.
template <class K>
concept DictionaryKey = std::is_same_v<K, std::string> || std::is_enum_v<K> ||
    (std::is_integral_v<K> && !std::is_same_v<K, bool>);

template <DictionaryKey K, class V, class C, class A> struct TypeResolver<std::map<K, V, C, A>> {
    static const TypeInfo* Resolve(const TypeRegistry& registry) {
        return ResolveGeneric<std::map<K, V, C, A>, K, V>(registry, TypeKind::Dictionary);
    }
};

template <class T> struct TypeResolver<std::optional<T>> {
    static const TypeInfo* Resolve(const TypeRegistry& registry) {
        return ResolveGeneric<std::optional<T>, T>(registry, TypeKind::Nullable);
    }
};

// An owning or shared pointer field is declared as its pointee, as a reference-typed field would be.
template <class T, class D> struct TypeResolver<std::unique_ptr<T, D>> {
    static const TypeInfo* Resolve(const TypeRegistry& registry) { return registry.Get<T>(); }
};
template <class T> struct TypeResolver<std::shared_ptr<T>> {
    static const TypeInfo* Resolve(const TypeRegistry& registry) { return registry.Get<T>(); }
};

template <class T, std::size_t R> struct TypeResolver<Array<T, R>> {
    static const TypeInfo* Resolve(const TypeRegistry& registry) {
        using Container = Array<T, R>;
        if (const TypeInfo* known = registry.Get(typeid(Container))) return known;
        const TypeInfo* element = registry.Get<T>();
        if (!element) return nullptr;
        return registry.GetOrAddArray(typeid(Container), *element, R, FactoryFor<Container>(),
                                      &OperationsFor<Container>());
    }
};

} // namespace Detail

template <class T> std::unique_ptr<T> TypeInfo::CreateAs() const {
    const TypeInfo* target = TypeRegistry::Instance().Get<T>();
    if (!target || !CanCreateInstance()) return nullptr;
    if constexpr (!std::has_virtual_destructor_v<T>) {
        // Deleting through T would not run the created type's destructor.
        if (target != this) return nullptr;
    }
    OwnedInstance instance = CreateInstance();
    void* cast = Upcast(instance.get(), *target);
    if (!cast) return nullptr;
    instance.release();
    return std::unique_ptr<T>(static_cast<T*>(cast));
}

} // namespace Engine

#include "engine/core/ValueOperationsFor.h"
