#pragma once
// Base of every engine object (game objects and components): a name, an instance id and the shared
// handle block through which weak `Ref<T>` handles see the object disappear.
#include "engine/core/ReferenceTraits.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Object;
class GameObject;

// Shared by an object and every Ref to it; `object` turns null the moment the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return _name; }
    virtual void SetName(std::string value) { _name = std::move(value); }
    int GetInstanceID() const { return _instanceId; }

    // True once Destroy has taken effect (the object reads as gone through every Ref).
    bool IsDestroyed() const { return _handle->object == nullptr; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

    // Destroys a game object (with its children and components) or a component at the next
    // destruction point of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once: callbacks run now and every Ref reads null now; memory is released at the
    // end of the frame so callers further up the stack stay valid.
    static void DestroyImmediate(Object* object);
    // Keeps a root game object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

protected:
    explicit Object(std::string name);

private:
    friend class World;
    std::shared_ptr<ObjectHandle> _handle;
    std::string _name;
    int _instanceId;
};

// A weak handle to an engine object; tests false once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            _ptr = object;
            _handle = static_cast<const Object*>(object)->Handle();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (_handle && _handle->object) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void Reset() {
        _ptr = nullptr;
        _handle.reset();
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<ObjectHandle> _handle;
};

// Ref<T> fields of reflected types read and write as {"ref": id} in scene and prefab files.
template <class T> struct ObjectReferenceTraits<Ref<T>> {
    using Target = T;
    static T* Pointer(const Ref<T>& handle) { return handle.get(); }
    static Ref<T> FromPointer(T* object) { return Ref<T>(object); }
};

} // namespace Engine
