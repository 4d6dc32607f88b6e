/*
 * Builds, at compile time, the function tables through which code holding only a void* can work on
 * a value of a known C++ type. OperationsFor picks the entries by testing T's traits and its
 * ContainerShape, and container tables point to the SlotAccess of their items. SlotAccessFor does
 * the same for a place that holds a value, by PointerShape or the reference traits. The tables are
 * function-local statics, so their addresses stay fixed and they may point to each other. The
 * lambdas cast their void* without a check: the caller must pair a table with an object of exactly
 * its type.
 */
#pragma once
// The ValueOperations and SlotAccess tables of each C++ type. Included at the end of TypeRegistry.h:
// the tables look types up in the registry.
#include <any>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/ReferenceTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/ValueOperations.h"

namespace Engine::Detail {

// Sorts T into at most one container kind. The specializations inherit the false flags from
// ContainerShape<void> and hide just the one that applies, so each flag can be tested for any T.
template <class T> struct ContainerShape {
    static constexpr bool isList = false;
    static constexpr bool isDictionary = false;
    static constexpr bool isNullable = false;
    static constexpr bool isArray = false;
};
template <class E, class A> struct ContainerShape<std::vector<E, A>> : ContainerShape<void> {
    static constexpr bool isList = true;
    using Item = E;
};
template <class K, class V, class C, class A>
struct ContainerShape<std::map<K, V, C, A>> : ContainerShape<void> {
    static constexpr bool isDictionary = true;
    using Key = K;
    using Item = V;
};
template <class E> struct ContainerShape<std::optional<E>> : ContainerShape<void> {
    static constexpr bool isNullable = true;
    using Item = E;
};
template <class E, std::size_t R> struct ContainerShape<Array<E, R>> : ContainerShape<void> {
    static constexpr bool isArray = true;
    static constexpr std::size_t rank = R;
    using Item = E;
};

// Whether copying a T compiles: std::is_copy_constructible says yes for every standard container,
// whatever its items (a std::vector<std::unique_ptr<T>> claims to copy), so containers are looked into.
template <class T> struct Copyable : std::is_copy_constructible<T> {};
template <class T, class D> struct Copyable<std::unique_ptr<T, D>> : std::false_type {};
// Containers ask their items, to any depth: a std::vector<std::map<int, std::unique_ptr<T>>> asks
// the map, which asks both its key and its value, and comes out false.
template <class E, class A> struct Copyable<std::vector<E, A>> : Copyable<E> {};
template <class K, class V, class C, class A>
struct Copyable<std::map<K, V, C, A>> : std::conjunction<Copyable<K>, Copyable<V>> {};
template <class E> struct Copyable<std::optional<E>> : Copyable<E> {};
template <class E, std::size_t R> struct Copyable<Array<E, R>> : Copyable<E> {};

// Types an std::any can hold: it copies its contents, and std::is_copy_constructible cannot tell
// whether a class's copy would compile (a member std::vector<std::unique_ptr<T>> says it copies).
// Scalars, text, dates, shared pointers and the standard containers of such types.
template <class T>
struct AnyStorable
    : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::any>> {};
template <> struct AnyStorable<std::string> : std::true_type {};
template <class Rep, class Period> struct AnyStorable<std::chrono::duration<Rep, Period>> : std::true_type {};
template <class C, class D> struct AnyStorable<std::chrono::time_point<C, D>> : std::true_type {};
// Copying shares the pointee, so it does not matter whether T itself can be copied.
template <class T> struct AnyStorable<std::shared_ptr<T>> : std::true_type {};
template <class E, class A> struct AnyStorable<std::vector<E, A>> : AnyStorable<E> {};
template <class K, class V, class C, class A>
struct AnyStorable<std::map<K, V, C, A>> : std::conjunction<AnyStorable<K>, AnyStorable<V>> {};
template <class E> struct AnyStorable<std::optional<E>> : AnyStorable<E> {};
template <class E, std::size_t R> struct AnyStorable<Array<E, R>> : AnyStorable<E> {};

template <class T> struct PointerShape { static constexpr SlotKind kind = SlotKind::Value; };
// Matches the default deleter only; a std::unique_ptr with another deleter keeps kind Value.
template <class T> struct PointerShape<std::unique_ptr<T>> {
    static constexpr SlotKind kind = SlotKind::UniquePointer;
    using Target = T;
};
template <class T> struct PointerShape<std::shared_ptr<T>> {
    static constexpr SlotKind kind = SlotKind::SharedPointer;
    using Target = T;
};

// The most derived type of an object seen through a T, and its address as that type.
template <class T> const TypeInfo* DynamicTypeOf(const T* object) {
    // Must come first: typeid on a dereferenced null pointer of a polymorphic type throws
    // std::bad_typeid.
    if (!object) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
        return TypeRegistry::Instance().Get(typeid(*object));
    } else {
        // Without virtual functions the object carries no run-time type, so the declared type is
        // the answer, even for a derived object.
        return TypeOf<T>();
    }
}
template <class T> void* DynamicAddressOf(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        // dynamic_cast to void gives the start of the complete object, which can differ from the T
        // address under multiple inheritance. It must agree with DynamicTypeOf, as callers use
        // that type's table on this address. Null stays null.
        return const_cast<void*>(dynamic_cast<const void*>(object));
    } else {
        return const_cast<T*>(object);
    }
}

// `instance` seen as a T, or null when `type` is not T or derived from it.
template <class T> T* CastInstance(const OwnedInstance& instance, const TypeInfo& type) {
    // Only looks at the instance and leaves ownership with the caller. Upcast has to return the
    // address already adjusted to T, because a cast from void* adjusts nothing. A T that is not
    // reflected is refused.
    const TypeInfo* declared = TypeOf<T>();
    if (!declared || !instance) return nullptr;
    return static_cast<T*>(type.Upcast(instance.get(), *declared));
}

// Entries that do not fit the slot's kind stay null: a Value slot has none, a handle has no reset
// or share, and a std::unique_ptr has no share. TypeOf is called inside the lambdas, so the
// registry is asked when an entry is used, not when the table is built.
template <class S> SlotAccess MakeSlotAccess() {
    SlotAccess access;
    if constexpr (PointerShape<S>::kind != SlotKind::Value) {
        using T = typename PointerShape<S>::Target;
        access.kind = PointerShape<S>::kind;
        access.pointee = [](const void* slot) -> void* { return static_cast<const S*>(slot)->get(); };
        access.pointeeType = [](const void* slot) {
            return DynamicTypeOf<T>(static_cast<const S*>(slot)->get());
        };
        access.pointeeObject = [](const void* slot) {
            return DynamicAddressOf<T>(static_cast<const S*>(slot)->get());
        };
        access.clear = [](void* slot) { static_cast<S*>(slot)->reset(); };
        if constexpr (PointerShape<S>::kind == SlotKind::UniquePointer) {
            access.reset = [](void* slot, OwnedInstance instance, const TypeInfo& type) {
                T* cast = CastInstance<T>(instance, type);
                // Returning before release() lets the by-value `instance` destroy the object, and
                // the slot keeps what it held.
                if (!cast) return false;
                if constexpr (!std::has_virtual_destructor_v<T>) {
                    // Deleting through T would not run the created type's destructor.
                    if (&type != TypeOf<T>()) return false;
                }
                // From here the slot's default deleter is responsible, so the instance has to let
                // go first or the object would be deleted twice.
                instance.release();
                static_cast<S*>(slot)->reset(cast);
                return true;
            };
        } else {
            access.reset = [](void* slot, OwnedInstance instance, const TypeInfo& type) {
                T* cast = CastInstance<T>(instance, type);
                if (!cast) return false;
                // The instance's own deleter destroys it as the type it was made as.
                const InstanceDeleter deleter = instance.get_deleter();
                // The deleter must get the address the object was made at, not `cast`, which may
                // point to a base part inside it. If making the std::shared_ptr throws, it runs
                // this deleter itself, so the object is not leaked.
                void* raw = instance.release();
                *static_cast<S*>(slot) = S(cast, [deleter, raw](T*) { deleter(raw); });
                return true;
            };
            access.share = [](void* slot, const std::shared_ptr<void>& object, const TypeInfo& type) {
                const TypeInfo* declared = TypeOf<T>();
                if (!declared || !object) return false;
                // The new pointer shares the owner count of `object` but points at its T part, so
                // the object is destroyed once, in the way its first owner set up.
                void* cast = type.Upcast(object.get(), *declared);
                if (!cast) return false;
                *static_cast<S*>(slot) = S(object, static_cast<T*>(cast));
                return true;
            };
        }
    } else if constexpr (ObjectReference<S> || ResourceReference<S>) {
        using Traits =
            std::conditional_t<ObjectReference<S>, ObjectReferenceTraits<S>, ResourceReferenceTraits<S>>;
        using T = typename Traits::Target;
        access.kind = SlotKind::Handle;
        access.pointee = [](const void* slot) -> void* {
            // The slot is const but the entry returns a plain void*, so constness is cast away
            // here.
            return const_cast<T*>(Traits::Pointer(*static_cast<const S*>(slot)));
        };
        access.pointeeType = [](const void* slot) {
            return DynamicTypeOf<T>(Traits::Pointer(*static_cast<const S*>(slot)));
        };
        access.pointeeObject = [](const void* slot) {
            return DynamicAddressOf<T>(Traits::Pointer(*static_cast<const S*>(slot)));
        };
        access.clear = [](void* slot) { *static_cast<S*>(slot) = Traits::FromPointer(nullptr); };
    }
    return access;
}

template <class S> const SlotAccess& SlotAccessFor() {
    // Built on first use, once even if several threads ask together. Building it needs no other
    // table, so a type that contains itself through a list or pointer does not re-enter its own
    // initialization.
    static const SlotAccess access = MakeSlotAccess<S>();
    return access;
}

template <class L> const ListOperations* MakeListOperations() {
    using Item = typename L::value_type;
    static const ListOperations operations{
        [](const void* list) { return static_cast<const L*>(list)->size(); },
        [](void* list, std::size_t count) {
            // For items that have no default constructor this does nothing, even when shrinking,
            // so the count stays as it was.
            if constexpr (std::is_default_constructible_v<Item>) static_cast<L*>(list)->resize(count);
        },
        [](void* list, std::size_t index, void (*visit)(void*, void*), void* context) {
            L& items = *static_cast<L*>(list);
            if constexpr (std::is_same_v<Item, bool>) {
                // std::vector<bool> packs its items and has no bool to point to, so the visitor
                // gets a copy. The address is good only during the call, and the change is stored
                // after visit returns.
                bool item = items[index];
                visit(context, &item);
                items[index] = item;
            } else {
                // The index must be below the count, as operator[] does not check it. A later
                // resize can move the items, so the address should not be kept.
                visit(context, &items[index]);
            }
        },
        &SlotAccessFor<Item>()};
    return &operations;
}

template <class M> const DictionaryOperations* MakeDictionaryOperations() {
    using Key = typename M::key_type;
    using Item = typename M::mapped_type;
    static const DictionaryOperations operations{
        [](const void* map) { return static_cast<const M*>(map)->size(); },
        [](const void* map, void (*visit)(void*, const void*, const void*), void* context) {
            // Visitors get the addresses of the entries themselves, so nothing is copied; they
            // must not add or remove entries during the walk.
            for (const auto& [key, value] : *static_cast<const M*>(map))
                visit(context, &key, &value);
        },
        [](void* map, const void* key) -> void* {
            if constexpr (std::is_default_constructible_v<Item>) {
                // try_emplace copies the key and leaves an existing entry alone: adding key 7
                // twice gives an address, then null. The address stays good while the entry
                // exists, since map nodes do not move.
                auto [entry, added] = static_cast<M*>(map)->try_emplace(*static_cast<const Key*>(key));
                return added ? &entry->second : nullptr;
            } else {
                // Null here means that no value can be made, so for such types it does not show
                // that the key was present.
                return nullptr;
            }
        },
        [](void* map) { static_cast<M*>(map)->clear(); }, &SlotAccessFor<Item>()};
    return &operations;
}

template <class O> const NullableOperations* MakeNullableOperations() {
    using Item = typename O::value_type;
    static const NullableOperations operations{
        [](const void* optional) { return static_cast<const O*>(optional)->has_value(); },
        [](const void* optional) -> void* {
            const O& value = *static_cast<const O*>(optional);
            return value ? const_cast<Item*>(&*value) : nullptr;
        },
        [](void* optional) -> void* {
            if constexpr (std::is_default_constructible_v<Item>) {
                // A value already there is destroyed and replaced, so earlier addresses of it must
                // not be used.
                return &static_cast<O*>(optional)->emplace();
            } else {
                return nullptr;
            }
        },
        [](void* optional) { static_cast<O*>(optional)->reset(); }};
    return &operations;
}

template <class A> const ArrayOperations* MakeArrayOperations() {
    using Item = typename A::value_type;
    static const ArrayOperations operations{
        [](const void* array, std::size_t* lengths) {
            const auto& shape = static_cast<const A*>(array)->GetLengths();
            // Fills one entry per dimension, so the caller's buffer needs room for the array's
            // rank: a two-dimensional array writes lengths[0] and lengths[1].
            for (std::size_t d = 0; d < shape.size(); ++d)
                lengths[d] = shape[d];
        },
        [](void* array, const std::size_t* lengths) {
            typename A::Lengths shape{};
            for (std::size_t d = 0; d < shape.size(); ++d)
                shape[d] = lengths[d];
            static_cast<A*>(array)->Reshape(shape);
        },
        [](const void* array, std::size_t index) -> void* {
            return const_cast<Item*>(&(*static_cast<const A*>(array))[index]);
        },
        &SlotAccessFor<Item>()};
    return &operations;
}

template <class E> const EnumOperations* MakeEnumOperations() {
    static const EnumOperations operations{
        [](const void* value) { return static_cast<std::int64_t>(*static_cast<const E*>(value)); },
        [](void* value, std::int64_t number) { *static_cast<E*>(value) = static_cast<E>(number); }};
    return &operations;
}

template <class T> ValueOperations MakeOperations() {
    ValueOperations operations;
    // Lambdas are made only when T supports the operation, since their bodies would not compile
    // otherwise; callers must test an entry for null before calling it.
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
        operations.resetToDefault = [](void* value) { *static_cast<T*>(value) = T(); };
    }
    if constexpr (std::is_move_assignable_v<T>) {
        // The source stays alive in its moved-from state, and its owner still has to destroy it.
        operations.moveAssign = [](void* target, void* source) {
            *static_cast<T*>(target) = std::move(*static_cast<T*>(source));
        };
    }
    // std::any itself is left out because assigning one any to another passes on the contents
    // instead of nesting it, so inAny would never find an any inside.
    if constexpr (AnyStorable<T>::value && !std::is_same_v<T, std::any>) {
        if constexpr (std::is_default_constructible_v<T>) {
            operations.makeDefaultAny = [] { return std::any(T()); };
        }
        operations.moveIntoAny = [](void* value, std::any& target) {
            target = std::move(*static_cast<T*>(value));
        };
        // The match is exact: an any holding an int gives null when asked for a long. The address
        // points into the any and lasts until its contents change.
        operations.inAny = [](const std::any& any) -> const void* { return std::any_cast<T>(&any); };
    }
    if constexpr (std::is_enum_v<T>) {
        operations.enumeration = MakeEnumOperations<T>();
    } else if constexpr (ContainerShape<T>::isList) {
        operations.list = MakeListOperations<T>();
    } else if constexpr (ContainerShape<T>::isDictionary) {
        operations.dictionary = MakeDictionaryOperations<T>();
    } else if constexpr (ContainerShape<T>::isNullable) {
        operations.nullable = MakeNullableOperations<T>();
    } else if constexpr (ContainerShape<T>::isArray) {
        operations.array = MakeArrayOperations<T>();
    }
    return operations;
}

template <class T> const ValueOperations& OperationsFor() {
    static const ValueOperations operations = MakeOperations<T>();
    return operations;
}

} // namespace Engine::Detail
