#pragma once

#include "engine/core/FieldInfo.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Utility {

// The types that derive from one type, tested one by one while the sequence is walked: a caller that
// stops early does not test the rest.
class InheritingTypes {
public:
    struct Query {
        const Engine::TypeInfo* baseType = nullptr;
        bool includeAbstract = false;
        bool includeInterfaces = false;
        bool includeBaseType = false;
        std::vector<const Engine::TypeInfo*> excludingDerivingFrom;
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const Engine::TypeInfo*;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        Iterator() = default;
        Iterator(const InheritingTypes* owner, std::size_t index) : _owner(owner), _index(index) {
            SkipRejected();
        }
        reference operator*() const { return (*_owner->_candidates)[_index]; }
        Iterator& operator++() {
            ++_index;
            SkipRejected();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        void SkipRejected();

        const InheritingTypes* _owner = nullptr;
        std::size_t _index = 0;
    };

    InheritingTypes(std::shared_ptr<const std::vector<const Engine::TypeInfo*>> candidates, Query query)
        : _candidates(std::move(candidates)), _query(std::move(query)) {}

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _candidates->size()); }
    // Walks the whole sequence.
    std::vector<const Engine::TypeInfo*> ToVector() const { return {begin(), end()}; }

private:
    friend class Iterator;
    bool Accepts(const Engine::TypeInfo& type) const;

    std::shared_ptr<const std::vector<const Engine::TypeInfo*>> _candidates;
    Query _query;
};

// The framework's view of the type registry: resolves the type names that configuration, stored data
// and JSON carry ("core_InstanceType"), current and former ones, creates instances of the types they
// name and answers structural questions. Types are named by their full name ("A.B.Item"), their
// qualified name ("A.B.Item, Game") or a former name of either. Only registered types are ever found:
// a name from outside cannot reach any other constructor.
class ReflectionUtility {
public:
    // The listed type of that full name, else the registry's lookup of the text as a full or
    // qualified name (which also finds the standard containers, arrays and unlisted modules' types);
    // null when neither finds one. Former names are not followed.
    static const Engine::TypeInfo* GetType(std::string_view fullName);
    static bool TryGetType(std::string_view fullName, const Engine::TypeInfo*& type);
    // Every registered type outside the ignored modules, in discovery order (ordinal full name).
    static std::span<const Engine::TypeInfo* const> GetAllTypes();

    // Resolution with former names, also inside the argument lists of generic names and for arrays
    // ("A.B.Old[], Game"); null for an empty name or one that resolves to nothing. A generic name
    // without a module part that does not resolve is reported through the exceptions policy.
    static const Engine::TypeInfo* GetTypeIncludingFormerNames(std::string_view typeName);

    // Registers `previousName` as a former name of `type`. A former name that is taken already throws
    // ArgumentException and keeps the first mapping.
    static void AddFormerTypeName(const Engine::TypeInfo& type, std::string previousName);
    // The same for the type currently named `currentTypeName` (stripped first); a name that no type
    // has is logged as an error and registers nothing.
    static void AddFormerTypeName(std::string_view currentTypeName, std::string previousName);

    // Removes version, culture and public-key-token parts, also inside generic argument lists.
    static std::string StripAssemblyFullyQualifiedTypeName(std::string_view typeName);

    // A new default-constructed instance; empty for a null type or one that cannot be created.
    static Engine::OwnedInstance CreateInstance(const Engine::TypeInfo* type);
    template <class M> static std::unique_ptr<M> CreateInstance() {
        const Engine::TypeInfo* type = Engine::TypeOf<M>();
        return type ? type->CreateAs<M>() : nullptr;
    }
    // The type a name from outside (configuration, stored data, JSON) selects for a place that
    // expects `expected`: resolved with former names, and only when it is `expected` or derives from
    // it and can be created. Anything else is logged as an error and gives null.
    static const Engine::TypeInfo* ResolveCreatableType(std::string_view typeName,
                                                        const Engine::TypeInfo& expected);
    // An instance of the type a name from outside selects, seen as M; null (logged) as above.
    template <class M> static std::unique_ptr<M> CreateInstance(std::string_view typeFullName) {
        const Engine::TypeInfo* expected = Engine::TypeOf<M>();
        const Engine::TypeInfo* type = expected ? ResolveCreatableType(typeFullName, *expected) : nullptr;
        return type ? type->CreateAs<M>() : nullptr;
    }

    // The zero value of a number, bool, character, enumeration, date-time or time span; empty (null)
    // for a null type and for every other type.
    static std::any GetDefaultValue(const Engine::TypeInfo* type);
    // True for arrays and lists; false for a null type.
    static bool IsListOrArray(const Engine::TypeInfo* type);
    static bool IsDictionary(const Engine::TypeInfo* type);
    // The element type of an array or list; ArgumentException "Give type is not an array type" for
    // any other type.
    static const Engine::TypeInfo* GetArrayTypeElementType(const Engine::TypeInfo* type);
    // A field descriptor standing for one value of the dictionary: named "value", of the dictionary's
    // value type, without attributes and declared by no type; its address is the value itself.
    // ArgumentException "Give type is not an dictionary type" for other types.
    static const Engine::FieldInfo* GetDictionaryValueFieldInfo(const Engine::TypeInfo* type);

    // The registered types (or, with `customAssembly`, that module's types) that derive from or
    // implement `baseType`, in discovery order: concrete ones unless `includeAbstract`, interfaces
    // only with `includeAbstract` and `includeInterfaces`, `baseType` itself only with
    // `includeBaseType`, none that is or derives from one of `excludingDerivingFrom`.
    static InheritingTypes
    GetInheritingTypes(const Engine::TypeInfo& baseType, bool includeAbstract = false,
                       bool includeInterfaces = false, std::string_view customAssembly = {},
                       std::span<const Engine::TypeInfo* const> excludingDerivingFrom = {},
                       bool includeBaseType = false);
    // Assignability; for a generic class `baseType` also any class whose chain of base classes holds
    // a type made from that generic definition (so every box of any argument matches the open box).
    static bool InheritsOrImplements(const Engine::TypeInfo* checkedType, const Engine::TypeInfo* baseType);
    // The instance fields declared by `type`, then those of its bases; empty for a null type.
    static std::span<const Engine::FieldInfo* const> GetAllFieldsForType(const Engine::TypeInfo* type);
};

} // namespace Vantrel::Utility
