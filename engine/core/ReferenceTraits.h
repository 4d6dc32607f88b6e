#pragma once
// Points where handle types plug into reflection. A handle type that refers to an engine object
// (such as Ref<T>) specialises ObjectReferenceTraits; one that refers to a loaded resource
// specialises ResourceReferenceTraits. Both take this shape:
//
//   template <class T> struct ObjectReferenceTraits<Ref<T>> {
//       using Target = T;                                              // the referred type
//       static T* Pointer(const Ref<T>& handle) { return handle.get(); } // null for an empty handle
//       static Ref<T> FromPointer(T* object) { return Ref<T>(object); }
//   };
//
// A field of such a type then reports Target as its field type and reads and writes as
// {"ref": id} or {"resource": "path"} through the Read/WriteContext hooks.

namespace Engine {

template <class Handle> struct ObjectReferenceTraits;

template <class Handle> struct ResourceReferenceTraits;

template <class Handle>
concept ObjectReference = requires {
    typename ObjectReferenceTraits<Handle>::Target;
};

template <class Handle>
concept ResourceReference = requires {
    typename ResourceReferenceTraits<Handle>::Target;
};

} // namespace Engine
