/*
 * Routes calls by class and member name to function objects held in one process-wide registry
 * behind a mutex. Each call or field read has two stages: under the lock it looks up the class,
 * picks the body and records the call; after unlocking it logs a miss or runs the body, which may
 * therefore use the bridge itself. Callbacks go the other way, through the main-thread queue, and
 * are recorded when they run, not when they are posted. Reset empties the registry and raises a
 * generation number, which makes callbacks queued before it give up.
 */
#include "engine/device/JavaBridge.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

namespace Engine {

namespace {

// The history keeps the latest calls only, so a long run does not grow without end.
constexpr std::size_t kHistoryLimit = 4096;

// The mutex guards all the fields, and the methods ending in Locked expect the caller to hold it.
// A std::mutex is not recursive, so code that may call the bridge again must run after it is
// released.
struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<const JavaClassDefinition>> classes;
    std::deque<JavaCall> history;
    // Bumped by Reset, so callbacks queued before it are dropped rather than delivered.
    std::uint64_t generation = 0;

    // Hands out a shared owner, not a reference, so a definition that is replaced or unregistered
    // during a call lives until that call ends. Names are unique because Register replaces, so the
    // first match is the only one.
    std::shared_ptr<const JavaClassDefinition> FindLocked(std::string_view name) const {
        for (const auto& c : classes)
            if (c->name() == name) return c;
        return nullptr;
    }
    // Returns the call that fell out of the history, for the caller to release after unlocking (its
    // values may hold the last reference to a listener).
    JavaCall RecordLocked(JavaCallKind kind, std::string_view className, std::string_view method,
                          const JavaArgs& args, bool handled) {
        history.push_back(JavaCall{kind, std::string(className), std::string(method), args, handled});
        JavaCall dropped;
        // One removal is enough, since each record adds one entry: a full history of 4096 grows to
        // 4097 and drops its oldest. Below the limit a default JavaCall is returned.
        if (history.size() > kHistoryLimit) {
            dropped = std::move(history.front());
            history.pop_front();
        }
        return dropped;
    }
};

Registry& Shared() {
    static Registry registry;
    return registry;
}

// An entry whose function object is empty counts as not found, as invoking it would throw
// std::bad_function_call. The pointer leads into the definition's own list, so the caller must
// hold the definition for as long as it uses the pointer. Field getters are looked up this way
// too.
template <class Body>
auto FindMethod(const std::vector<std::pair<std::string, Body>>& methods, std::string_view name)
    -> const Body* {
    for (const auto& [method, body] : methods)
        if (method == name && body) return &body;
    return nullptr;
}

} // namespace

JavaClassDefinition& JavaClassDefinition::Constructor(JavaConstructor constructor) {
    _constructor = std::move(constructor);
    return *this;
}

JavaClassDefinition& JavaClassDefinition::Static(std::string method, JavaStaticMethod body) {
    // The old entry goes first, so a name appears once and the last definition wins. This must
    // come before the move below, which empties the string the lambda compares with.
    std::erase_if(_statics, [&method](const auto& m) { return m.first == method; });
    _statics.emplace_back(std::move(method), std::move(body));
    return *this;
}

// Instance methods have a list of their own, so a static and an instance method may share a name
// without replacing each other.
JavaClassDefinition& JavaClassDefinition::Method(std::string method, JavaInstanceMethod body) {
    std::erase_if(_methods, [&method](const auto& m) { return m.first == method; });
    _methods.emplace_back(std::move(method), std::move(body));
    return *this;
}

JavaClassDefinition& JavaClassDefinition::StaticField(std::string field, JavaValue value) {
    // The constant becomes a getter that returns a copy at each read, so both kinds of static
    // field share one list and one read path. Naming JavaStaticField selects the getter overload.
    return StaticField(std::move(field), JavaStaticField([value = std::move(value)] { return value; }));
}

JavaClassDefinition& JavaClassDefinition::StaticField(std::string field, JavaStaticField getter) {
    std::erase_if(_staticFields, [&field](const auto& f) { return f.first == field; });
    _staticFields.emplace_back(std::move(field), std::move(getter));
    return *this;
}

JavaClassDefinition& JavaClassDefinition::Field(std::string field, JavaInstanceField getter) {
    std::erase_if(_fields, [&field](const auto& f) { return f.first == field; });
    _fields.emplace_back(std::move(field), std::move(getter));
    return *this;
}

void JavaBridge::Register(JavaClassDefinition definition) {
    auto shared = std::make_shared<const JavaClassDefinition>(std::move(definition));
    std::shared_ptr<const JavaClassDefinition> replaced; // released after unlocking
    Registry& r = Shared();
    // Locals are destroyed in reverse order, so the lock, declared last, opens before the old
    // definition is let go. Keep this order of declarations here and in the functions below that
    // do the same.
    std::lock_guard lock(r.mutex);
    for (auto& c : r.classes)
        if (c->name() == shared->name()) {
            replaced = std::exchange(c, std::move(shared));
            return;
        }
    r.classes.push_back(std::move(shared));
}

void JavaBridge::Unregister(std::string_view className) {
    std::shared_ptr<const JavaClassDefinition> removed; // released after unlocking
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    for (auto it = r.classes.begin(); it != r.classes.end(); ++it)
        if ((*it)->name() == className) {
            // Moving the pointer out first leaves only an empty one for erase to destroy under the
            // lock.
            removed = std::move(*it);
            r.classes.erase(it);
            return;
        }
}

// The answer holds only for the moment of the check, as another thread may register or remove the
// class right after.
bool JavaBridge::IsRegistered(std::string_view className) {
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    return r.FindLocked(className) != nullptr;
}

JavaValue JavaBridge::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
    // These outlive the locked block: the definition keeps the body pointer valid after unlocking,
    // and the dropped call is destroyed with no lock held.
    std::shared_ptr<const JavaClassDefinition> definition;
    const JavaStaticMethod* body = nullptr;
    JavaCall dropped;
    {
        Registry& r = Shared();
        std::lock_guard lock(r.mutex);
        definition = r.FindLocked(className);
        if (definition) body = FindMethod(definition->_statics, method);
        // Recording comes before the body runs, so misses are kept too, a body that throws still
        // counts as handled, and calls made inside the body follow this one in the history.
        dropped = r.RecordLocked(JavaCallKind::Static, className, method, args, body != nullptr);
    }
    if (!definition) {
        Debug::LogError("Java class not found: " + std::string(className));
        return {};
    }
    if (!body) {
        Debug::LogError("Java static method not found: " + std::string(className) + "." +
                        std::string(method));
        return {};
    }
    // Nothing is caught here, so a JavaException from the body reaches the caller.
    return (*body)(args);
}

JavaObject JavaBridge::New(std::string_view className, const JavaArgs& args) {
    std::shared_ptr<const JavaClassDefinition> definition;
    JavaCall dropped;
    {
        Registry& r = Shared();
        std::lock_guard lock(r.mutex);
        definition = r.FindLocked(className);
        // Constructors are recorded under the JVM's name for them. A registered class without a
        // constructor counts as not handled, just like an unknown class.
        dropped = r.RecordLocked(JavaCallKind::Constructor, className, "<init>", args,
                                 definition && definition->_constructor);
    }
    if (!definition) {
        Debug::LogError("Java class not found: " + std::string(className));
        return {};
    }
    if (!definition->_constructor) {
        Debug::LogError("Java constructor not found: " + std::string(className));
        return {};
    }
    std::shared_ptr<JavaInstance> instance = definition->_constructor(args);
    // A constructor may refuse by returning null; the caller then gets a null handle, though the
    // history shows the call as handled.
    if (!instance) return {};
    return JavaObject::Wrap(std::string(className), std::move(instance));
}

JavaValue JavaBridge::Call(const JavaObject& object, std::string_view method, const JavaArgs& args) {
    // A null handle has no class to look up, so it returns before the lock and leaves no trace in
    // the history.
    if (object.isNull()) {
        Debug::LogError("Java method called on a null object: " + std::string(method));
        return {};
    }
    std::shared_ptr<const JavaClassDefinition> definition;
    const JavaInstanceMethod* body = nullptr;
    JavaCall dropped;
    {
        Registry& r = Shared();
        std::lock_guard lock(r.mutex);
        // The class is looked up by the handle's name at each call, so an existing object takes on
        // the methods of a definition registered later under that name.
        definition = r.FindLocked(object.className());
        if (definition) body = FindMethod(definition->_methods, method);
        dropped = r.RecordLocked(JavaCallKind::Instance, object.className(), method, args, body != nullptr);
    }
    if (!definition) {
        Debug::LogError("Java class not found: " + object.className());
        return {};
    }
    if (!body) {
        Debug::LogError("Java method not found: " + object.className() + "." + std::string(method));
        return {};
    }
    return (*body)(object, args);
}

JavaValue JavaBridge::GetStaticField(std::string_view className, std::string_view field) {
    std::shared_ptr<const JavaClassDefinition> definition;
    const JavaStaticField* getter = nullptr;
    JavaCall dropped;
    {
        Registry& r = Shared();
        std::lock_guard lock(r.mutex);
        definition = r.FindLocked(className);
        if (definition) getter = FindMethod(definition->_staticFields, field);
        // Field reads share the call record: the field's name goes in the method slot and the
        // arguments are empty.
        dropped = r.RecordLocked(JavaCallKind::StaticField, className, field, {}, getter != nullptr);
    }
    if (!definition) {
        Debug::LogError("Java class not found: " + std::string(className));
        return {};
    }
    if (!getter) {
        Debug::LogError("Java static field not found: " + std::string(className) + "." + std::string(field));
        return {};
    }
    return (*getter)();
}

JavaValue JavaBridge::GetField(const JavaObject& object, std::string_view field) {
    if (object.isNull()) {
        Debug::LogError("Java field read on a null object: " + std::string(field));
        return {};
    }
    std::shared_ptr<const JavaClassDefinition> definition;
    const JavaInstanceField* getter = nullptr;
    JavaCall dropped;
    {
        Registry& r = Shared();
        std::lock_guard lock(r.mutex);
        definition = r.FindLocked(object.className());
        if (definition) getter = FindMethod(definition->_fields, field);
        dropped = r.RecordLocked(JavaCallKind::Field, object.className(), field, {}, getter != nullptr);
    }
    if (!definition) {
        Debug::LogError("Java class not found: " + object.className());
        return {};
    }
    if (!getter) {
        Debug::LogError("Java field not found: " + object.className() + "." + std::string(field));
        return {};
    }
    return (*getter)(object);
}

// The queued task shares ownership of the listener, which keeps it alive until delivery. A null
// listener is logged at once on the calling thread, with nothing queued or recorded.
void JavaBridge::Callback(std::shared_ptr<JavaProxy> proxy, std::string method, JavaArgs args) {
    if (!proxy) {
        Debug::LogError("Java callback to no listener: " + method);
        return;
    }
    std::uint64_t generation = 0;
    {
        Registry& r = Shared();
        std::lock_guard lock(r.mutex);
        // The number is taken when posting and compared when running. A callback posted at
        // generation 0 and run after one Reset finds 1, and returns without being recorded or
        // invoked.
        generation = r.generation;
    }
    MainThreadQueue::Instance().Post([proxy = std::move(proxy), method = std::move(method),
                                      args = std::move(args), generation] {
        {
            // This inner block ends before Invoke, so the listener may call the bridge without
            // deadlocking.
            JavaCall dropped; // released after unlocking
            Registry& r = Shared();
            std::lock_guard lock(r.mutex);
            if (r.generation != generation) return;
            dropped = r.RecordLocked(JavaCallKind::Callback, proxy->javaInterface(), method, args, true);
        }
        // A listener's failure ends here instead of travelling into the queue; the second handler
        // covers thrown types not derived from std::exception.
        try {
            proxy->Invoke(method, args);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("Unknown exception in a Java listener: " + proxy->javaInterface() + "." + method);
        }
    });
}

// The copy is made under the lock, oldest call first, so the caller can walk it while other
// threads keep recording.
std::vector<JavaCall> JavaBridge::history() {
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    return {r.history.begin(), r.history.end()};
}

// The classes and the generation stay as they are, so callbacks already queued are still
// delivered, and recorded in the emptied history.
void JavaBridge::ClearHistory() {
    std::deque<JavaCall> dropped; // released after unlocking
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    dropped.swap(r.history);
}

void JavaBridge::Reset() {
    // Released after unlocking: listeners and stand-ins may call the bridge as they go.
    std::vector<std::shared_ptr<const JavaClassDefinition>> classes;
    std::deque<JavaCall> history;
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    // Raised under the same lock that queued callbacks take for their check, so they see either
    // the old state or the reset one.
    ++r.generation;
    classes.swap(r.classes);
    history.swap(r.history);
}

} // namespace Engine
