#pragma once
// Registration of reflected types. Place the macro after the type, preferably in its .cpp (a header
// works too: the type still registers once), inside the type's namespace:
//
//   ENGINE_REFLECT(SlipSteering, "Game.SlipSteering", FIELD(stopSlidingAngle), FIELD(stopSlidingSpeed));
//   ENGINE_REFLECT_BASES(Rocket, "Game.Rocket", BASES(Weapon, IPoolable),
//                        ATTR(Engine::FormerlyKnownAsAttribute("Game.Missile")),
//                        FIELD(speed), SERIALIZED_FIELD(_fuse));
//   ENGINE_REFLECT_INTERFACE(IPoolable, "Game.IPoolable");
//   ENGINE_REFLECT_ENUM(CarState, "Game.CarState", VALUE(Idle), VALUE(Racing), VALUE(Finished));
//   using BoxOfItem = Box<Item>;
//   ENGINE_REFLECT(BoxOfItem, "A.B.Box`1", GENERIC_ARGS(Item), FIELD(content));
//
// Items, in any order after the name:
//   BASES(B...)                    base classes and interfaces, in declaration order
//   ATTR(a...)                     attributes of the type (objects of classes derived from Attribute)
//   MODULE("name")                 the module; by default the layer that compiles the registration
//   FIELD(x), FIELD_ATTR(x, a...)  a public field (static members are found as static fields)
//   SERIALIZED_FIELD(x, a...)      a private field that is stored with the object
//   PRIVATE_FIELD(x, a...)         a private field that is not stored
//   FIELD_FLAGS(x, flags, a...)    any other combination of FieldFlags
//   VALUE(v)                       a named value of an enumeration
//   GENERIC_ARGS(A...)             the arguments of one instantiation of a class template; the
//                                  name given is then the template's definition name, "Ns.Box`1",
//                                  and the full name "Ns.Box`1[[Ns.Item, game]]" is made from it
// Private fields need ENGINE_REFLECT_ACCESS(Type); in the class body (ReflectAccess.h).
// A component registered without BASES (the first form above) gets Engine::Component as its base, so
// scene files create it and Instantiate copies it; when it derives from another reflected class whose
// fields it should carry, name that class with ENGINE_REFLECT_BASES.
#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldInfo.h"
#include "engine/core/JsonTraits.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

class Component;

// The name of an enumeration value (for analytics and logs); empty when the enumeration is not
// reflected or the value has no name.
template <class E> std::string_view EnumName(E value) {
    static_assert(std::is_enum_v<E>);
    const TypeInfo* type = TypeOf<E>();
    return type ? type->EnumName(static_cast<std::int64_t>(value)) : std::string_view();
}

namespace Detail {

using AttributeList = std::vector<std::unique_ptr<const Attribute>>;

template <class... A> AttributeList MakeAttributes(A&&... attributes) {
    static_assert((std::is_base_of_v<Attribute, std::decay_t<A>> && ...),
                  "Attributes are objects of classes derived from Engine::Attribute");
    AttributeList list;
    list.reserve(sizeof...(A));
    (list.push_back(std::make_unique<std::decay_t<A>>(std::forward<A>(attributes))), ...);
    return list;
}

template <class Owner, class F> class MemberAccessor final : public FieldAccessor {
    using Value = std::remove_cv_t<F>;

public:
    explicit MemberAccessor(F Owner::*member) : _member(member) {}

    const TypeInfo* ResolveType() const override { return TypeOf<Value>(); }

    std::any Get(const void* owner) const override {
        if constexpr (Copyable<Value>::value) {
            return std::any(Of(owner));
        } else {
            return {};
        }
    }

    bool Set(void* owner, const std::any& value) const override {
        if constexpr (std::is_const_v<F> || !Copyable<Value>::value || !std::is_copy_assignable_v<Value>) {
            return false;
        } else {
            const Value* given = std::any_cast<Value>(&value);
            if (!given) return false;
            static_cast<Owner*>(owner)->*_member = *given;
            return true;
        }
    }

    nlohmann::json Write(const void* owner, WriteContext& context) const override {
        return JsonTraits<Value>::Write(Of(owner), context);
    }

    bool Read(void* owner, const nlohmann::json& json, ReadContext& context) const override {
        if constexpr (std::is_const_v<F>) {
            return false;
        } else {
            return JsonTraits<Value>::Read(json, static_cast<Owner*>(owner)->*_member, context);
        }
    }

    void* Address(void* owner) const override {
        return const_cast<Value*>(&(static_cast<Owner*>(owner)->*_member));
    }
    const SlotAccess& Slot() const override { return SlotAccessFor<Value>(); }

private:
    const Value& Of(const void* owner) const { return static_cast<const Owner*>(owner)->*_member; }

    F Owner::*_member;
};

template <class F> class StaticAccessor final : public FieldAccessor {
    using Value = std::remove_cv_t<F>;

public:
    explicit StaticAccessor(F* pointer) : _pointer(pointer) {}

    const TypeInfo* ResolveType() const override { return TypeOf<Value>(); }

    std::any Get(const void*) const override {
        if constexpr (Copyable<Value>::value) {
            return std::any(*_pointer);
        } else {
            return {};
        }
    }

    bool Set(void*, const std::any& value) const override {
        if constexpr (std::is_const_v<F> || !Copyable<Value>::value || !std::is_copy_assignable_v<Value>) {
            return false;
        } else {
            const Value* given = std::any_cast<Value>(&value);
            if (!given) return false;
            *_pointer = *given;
            return true;
        }
    }

    nlohmann::json Write(const void*, WriteContext& context) const override {
        return JsonTraits<Value>::Write(*_pointer, context);
    }

    bool Read(void*, const nlohmann::json& json, ReadContext& context) const override {
        if constexpr (std::is_const_v<F>) {
            return false;
        } else {
            return JsonTraits<Value>::Read(json, *_pointer, context);
        }
    }

    void* Address(void*) const override { return const_cast<Value*>(_pointer); }
    const SlotAccess& Slot() const override { return SlotAccessFor<Value>(); }

private:
    F* _pointer;
};

template <class Member> struct MemberValue;

template <class C, class F> struct MemberValue<F C::*> { using Type = F; };

struct FieldItem {
    std::unique_ptr<FieldInfo> field;
};

template <class Self, class Member, class... A>
FieldItem MakeField(const char* name, Member member, FieldFlags flags, A&&... attributes) {
    if constexpr (std::is_member_object_pointer_v<Member>) {
        using F = typename MemberValue<Member>::Type;
        // A member named through a base class is still reached from a pointer to this type.
        F Self::*own = member;
        if constexpr (std::is_const_v<F>) flags = flags | FieldFlags::ReadOnly;
        return {std::make_unique<FieldInfo>(name, flags, std::make_unique<MemberAccessor<Self, F>>(own),
                                            MakeAttributes(std::forward<A>(attributes)...))};
    } else {
        static_assert(std::is_pointer_v<Member> && std::is_object_v<std::remove_pointer_t<Member>>,
                      "A field is a data member");
        using F = std::remove_pointer_t<Member>;
        flags = flags | FieldFlags::Static;
        if constexpr (std::is_const_v<F>) flags = flags | FieldFlags::ReadOnly;
        return {std::make_unique<FieldInfo>(name, flags, std::make_unique<StaticAccessor<F>>(member),
                                            MakeAttributes(std::forward<A>(attributes)...))};
    }
}

template <class Derived, class Base> void* UpcastTo(void* object) {
    return static_cast<Base*>(static_cast<Derived*>(object));
}

template <class T> const TypeInfo* ResolveTypeOf() {
    return TypeOf<T>();
}

struct BasesItem {
    std::vector<BaseInfo> bases;
};

template <class Self, class... Bases> BasesItem MakeBases() {
    static_assert((std::is_base_of_v<Bases, Self> && ...), "BASES lists base classes of the type");
    static_assert((std::is_convertible_v<Self*, Bases*> && ...), "BASES lists public, unambiguous bases");
    return {{BaseInfo(LazyType(&ResolveTypeOf<Bases>), &UpcastTo<Self, Bases>)...}};
}

struct AttributesItem {
    AttributeList attributes;
};

template <class... A> AttributesItem MakeTypeAttributes(A&&... attributes) {
    return {MakeAttributes(std::forward<A>(attributes)...)};
}

struct ModuleItem {
    const char* name;
};

inline ModuleItem MakeModule(const char* name) {
    return {name};
}

struct EnumValueItem {
    const char* name;
    std::int64_t value;
};

template <class E> EnumValueItem MakeEnumValue(const char* name, E value) {
    static_assert(std::is_enum_v<E>, "VALUE names a value of a reflected enumeration");
    return {name, static_cast<std::int64_t>(value)};
}

struct GenericArgumentsItem {
    std::vector<LazyType> arguments;
};

template <class... Arguments> GenericArgumentsItem MakeGenericArguments() {
    static_assert(sizeof...(Arguments) > 0, "GENERIC_ARGS names the type's generic arguments");
    return {{LazyType(&ResolveTypeOf<Arguments>)...}};
}

template <class T> class TypeBuilder {
public:
    TypeBuilder(const char* fullName, const char* moduleName, TypeKind kind) {
        _definition.fullName = fullName;
        _definition.moduleName = moduleName;
        _definition.cppType = typeid(T);
        _definition.kind = kind;
        _definition.isAbstract = std::is_abstract_v<T>;
        _definition.create = FactoryFor<T>();
        _definition.operations = &OperationsFor<T>();
    }

    template <class... Items> void Add(Items&&... items) { (Apply(std::forward<Items>(items)), ...); }

    bool HasExplicitModule() const { return _explicitModule; }
    bool HasBases() const { return !_definition.bases.empty(); }
    template <class B> void AddBase() { Apply(MakeBases<T, B>()); }
    bool IsGeneric() const { return !_genericArguments.empty(); }
    std::unique_ptr<TypeInfo> Finish() { return std::make_unique<TypeInfo>(std::move(_definition)); }
    void FinishGeneric() {
        TypeRegistry::Instance().RegisterGeneric(std::move(_definition), std::move(_genericArguments));
    }

private:
    void Apply(FieldItem&& item) { _definition.fields.push_back(std::move(item.field)); }
    void Apply(BasesItem&& item) {
        for (BaseInfo& base : item.bases)
            _definition.bases.push_back(std::move(base));
    }
    void Apply(AttributesItem&& item) {
        for (auto& attribute : item.attributes)
            _definition.attributes.push_back(std::move(attribute));
    }
    void Apply(ModuleItem item) {
        _definition.moduleName = item.name;
        _explicitModule = true;
    }
    void Apply(EnumValueItem item) {
        static_assert(std::is_enum_v<T>, "VALUE names a value of a reflected enumeration");
        _definition.enumValues.push_back({item.name, item.value});
    }
    void Apply(GenericArgumentsItem&& item) { _genericArguments = std::move(item.arguments); }

    TypeDefinition _definition;
    std::vector<LazyType> _genericArguments;
    bool _explicitModule = false;
};

// Every translation unit that holds a registration checks it against the one that was kept: a
// type registered by two macros under different names, or a registration in a header compiled by
// several layers without MODULE(...), is a programming error reported on stderr.
void CheckRegistration(const TypeInfo& kept, const char* fullName, const char* moduleName,
                       bool explicitModule);

template <class T, TypeKind Kind>
bool RegisterType(const char* fullName, const char* defaultModule,
                  void (*describe)(TypeTag<T>, TypeBuilder<T>&)) {
    static_assert(Kind != TypeKind::Enum || std::is_enum_v<T>,
                  "ENGINE_REFLECT_ENUM registers an enumeration");
    static_assert(Kind == TypeKind::Enum || std::is_class_v<T>, "ENGINE_REFLECT registers a class or struct");
    struct Registration {
        const TypeInfo* type;
        bool explicitModule;
        bool generic = false;
    };
    // Once per program, however many translation units hold the registration.
    static const Registration registration = [&] {
        TypeBuilder<T> builder(fullName, defaultModule, Kind);
        describe(TypeTag<T>{}, builder);
        if constexpr (Kind == TypeKind::Class && std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            if (!builder.HasBases()) builder.template AddBase<Component>();
        }
        const bool explicitModule = builder.HasExplicitModule();
        if (builder.IsGeneric()) {
            // Named once its arguments are registered; see TypeRegistry::RegisterGeneric.
            builder.FinishGeneric();
            return Registration{nullptr, explicitModule, true};
        }
        return Registration{TypeRegistry::Instance().Register(builder.Finish()), explicitModule};
    }();
    if (registration.type)
        CheckRegistration(*registration.type, fullName, defaultModule, registration.explicitModule);
    return registration.type != nullptr || registration.generic;
}

} // namespace Detail
} // namespace Engine

#ifdef RACER_MODULE
#define ENGINE_REFLECT_DEFAULT_MODULE RACER_MODULE
#else
#define ENGINE_REFLECT_DEFAULT_MODULE "app"
#endif

#define ENGINE_REFLECT_CONCAT_(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_(a, b)

#define ENGINE_REFLECT_TYPE_(Kind, Type, FullName, ...)                                                      \
    inline void EngineReflectDescribe(::Engine::Detail::TypeTag<Type>,                                       \
                                      ::Engine::Detail::TypeBuilder<Type>& builder) {                        \
        using Self [[maybe_unused]] = Type;                                                                  \
        builder.Add(__VA_ARGS__);                                                                            \
    }                                                                                                        \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CONCAT(engineReflectRegistered_, __COUNTER__) =        \
        ::Engine::Detail::RegisterType<Type, ::Engine::TypeKind::Kind>(                                      \
            FullName, ENGINE_REFLECT_DEFAULT_MODULE, &EngineReflectDescribe)

#define ENGINE_REFLECT(Type, FullName, ...)                                                                  \
    ENGINE_REFLECT_TYPE_(Class, Type, FullName __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_REFLECT_BASES(Type, FullName, Bases, ...)                                                     \
    ENGINE_REFLECT_TYPE_(Class, Type, FullName, Bases __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_REFLECT_INTERFACE(Type, FullName, ...)                                                        \
    ENGINE_REFLECT_TYPE_(Interface, Type, FullName __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_REFLECT_ENUM(Type, FullName, ...)                                                             \
    ENGINE_REFLECT_TYPE_(Enum, Type, FullName __VA_OPT__(, ) __VA_ARGS__)

#define BASES(...) ::Engine::Detail::MakeBases<Self, __VA_ARGS__>()
#define ATTR(...) ::Engine::Detail::MakeTypeAttributes(__VA_ARGS__)
#define MODULE(name) ::Engine::Detail::MakeModule(name)
#define FIELD(name) ::Engine::Detail::MakeField<Self>(#name, &Self::name, ::Engine::FieldFlags::Public)
#define FIELD_ATTR(name, ...)                                                                                \
    ::Engine::Detail::MakeField<Self>(#name, &Self::name, ::Engine::FieldFlags::Public, __VA_ARGS__)
#define SERIALIZED_FIELD(name, ...)                                                                          \
    ::Engine::Detail::MakeField<Self>(                                                                       \
        #name, &Self::name,                                                                                  \
        ::Engine::FieldFlags::Private | ::Engine::FieldFlags::SerializedPrivate __VA_OPT__(, ) __VA_ARGS__)
#define PRIVATE_FIELD(name, ...)                                                                             \
    ::Engine::Detail::MakeField<Self>(#name, &Self::name,                                                    \
                                      ::Engine::FieldFlags::Private __VA_OPT__(, ) __VA_ARGS__)
#define FIELD_FLAGS(name, flags, ...)                                                                        \
    ::Engine::Detail::MakeField<Self>(#name, &Self::name, flags __VA_OPT__(, ) __VA_ARGS__)
#define VALUE(name) ::Engine::Detail::MakeEnumValue(#name, Self::name)
#define GENERIC_ARGS(...) ::Engine::Detail::MakeGenericArguments<__VA_ARGS__>()
