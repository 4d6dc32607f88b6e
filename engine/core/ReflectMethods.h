#pragma once
// Method entries of reflected types: the public methods without arguments that return nothing, which
// tools list and call by name (the tester overlay's inspector). Registered beside the type's own
// registration, inside the type's namespace:
//
//   ENGINE_REFLECT_METHODS(Turret, METHOD(Fire), METHOD(Reload));
//
// A type's entries list its own methods in declaration order; a base's are listed by the base.
#include "engine/core/MethodInfo.h"

#include <memory>
#include <span>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

class TypeInfo;

class MethodTable {
public:
    // The methods registered for the C++ type (empty when none); each takes a pointer to an object
    // of that type.
    static std::span<const MethodInfo* const> Of(std::type_index type);
    static std::span<const MethodInfo* const> Of(const TypeInfo& type);
    // Adds the type's entries; called once per type by ENGINE_REFLECT_METHODS.
    static bool Register(std::type_index type, std::vector<std::unique_ptr<MethodInfo>> methods);
};

namespace Detail {

template <class Self, class C> std::unique_ptr<MethodInfo> MakeMethod(const char* name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, Self>, "METHOD names a method of the type");
    // A method named through a base class is still called on a pointer to this type.
    void (Self::*own)() = method;
    return std::make_unique<MemberMethodInfo<Self>>(name, own);
}

template <class Self, class... M> std::vector<std::unique_ptr<MethodInfo>> MakeMethods(M... methods) {
    std::vector<std::unique_ptr<MethodInfo>> list;
    (list.push_back(std::move(methods)), ...);
    return list;
}

} // namespace Detail
} // namespace Engine

#define ENGINE_REFLECT_METHODS_CONCAT_(a, b) a##b
#define ENGINE_REFLECT_METHODS_CONCAT(a, b) ENGINE_REFLECT_METHODS_CONCAT_(a, b)

#define ENGINE_REFLECT_METHODS(Type, ...)                                                                    \
    [[maybe_unused]] static const bool ENGINE_REFLECT_METHODS_CONCAT(engineReflectMethods_, __COUNTER__) =   \
        [] {                                                                                                 \
            using Self [[maybe_unused]] = Type;                                                              \
            return ::Engine::MethodTable::Register(typeid(Type), ::Engine::Detail::MakeMethods<Self>(__VA_ARGS__)); \
        }()

#define METHOD(name) ::Engine::Detail::MakeMethod<Self>(#name, &Self::name)
