#pragma once
// Lets the reflection of a class reach its private fields. Put ENGINE_REFLECT_ACCESS(Type); inside the
// class body; the class's ENGINE_REFLECT must then stand in the class's own namespace.

namespace Engine::Detail {

template <class T> struct TypeTag {};

template <class T> class TypeBuilder;

} // namespace Engine::Detail

#define ENGINE_REFLECT_ACCESS(Type)                                                                          \
    friend inline void EngineReflectDescribe(::Engine::Detail::TypeTag<Type>,                                \
                                             ::Engine::Detail::TypeBuilder<Type>&)
