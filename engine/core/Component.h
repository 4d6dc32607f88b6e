#pragma once
// Base of everything attached to a game object. Scripts override the frame callbacks; engine parts
// that need no per-frame call (transforms, bodies, colliders) say so through ReceivesFrameCallbacks().
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Collision;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Whether the component takes part in callbacks; a disabled component keeps its routines and
    // delayed calls.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Routines and delayed calls end with the object's activity, not the component's: deactivating the
    // game object (or a parent) stops its components' routines and cancels their delayed calls;
    // disabling a component keeps both; destroying it ends both.
    // Routines. The first step runs inside StartRoutine. Starting needs an active game object.
    Routine StartRoutine(Routine routine);
    Routine StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(const Routine& routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Delayed calls by name, in scaled time.
    void Invoke(std::string_view name, std::function<void()> call, float delay);
    void InvokeRepeating(std::string_view name, std::function<void()> call, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Per-type order of callbacks within a frame: lower runs earlier. Set once per type.
    int executionOrder() const { return _executionOrder; }

protected:
    Component();

    virtual bool ReceivesFrameCallbacks() const { return true; }
    // Room for `count` routines running at once, made now: a component whose first routine starts in
    // the middle of a race (not at load) then allocates nothing for it.
    void ReserveRoutines(size_t count) { _routines.reserve(count); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class ComponentCallbacks;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _live = false;          // OnEnable delivered, OnDisable not yet
    bool _destroying = false;
    int _executionOrder = 0;
    long long _sequence = 0;     // creation order; ties in execution order break by it
    int _listIndex = -1;         // slot in the world's callback list, or -1
    std::vector<std::shared_ptr<RoutineCore>> _routines;
};

// Gives engine parts (physics, rendering) access to the protected callbacks.
class ComponentCallbacks {
public:
    static void CollisionEnter(Component& c, const Collision& x) { c.OnCollisionEnter(x); }
    static void CollisionStay(Component& c, const Collision& x) { c.OnCollisionStay(x); }
    static void CollisionExit(Component& c, const Collision& x) { c.OnCollisionExit(x); }
    static void TriggerEnter(Component& c, Collider* x) { c.OnTriggerEnter(x); }
    static void TriggerStay(Component& c, Collider* x) { c.OnTriggerStay(x); }
    static void TriggerExit(Component& c, Collider* x) { c.OnTriggerExit(x); }
    static void BecameVisible(Component& c) { c.OnBecameVisible(); }
    static void BecameInvisible(Component& c) { c.OnBecameInvisible(); }
};

// Sets the execution order of a component type: ENGINE_EXECUTION_ORDER(Game::CameraFollow, 100);
void SetExecutionOrder(const std::type_info& type, int order);
int GetExecutionOrder(const std::type_info& type);

#define ENGINE_EXECUTION_ORDER_CAT2(a, b) a##b
#define ENGINE_EXECUTION_ORDER_CAT(a, b) ENGINE_EXECUTION_ORDER_CAT2(a, b)
#define ENGINE_EXECUTION_ORDER(Type, order)                                                                \
    [[maybe_unused]] static const bool ENGINE_EXECUTION_ORDER_CAT(engineExecutionOrder_, __LINE__) =       \
        (::Engine::SetExecutionOrder(typeid(Type), (order)), true)

} // namespace Engine

// GameObject.h defines Component's template members once GameObject is complete.
#include "engine/core/GameObject.h"
