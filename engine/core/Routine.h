#pragma once
// Routines: C++20 coroutines that resume across frames. A routine `co_yield`s a wait; the world's
// scheduler resumes it when the wait is over. Routines are started on a component, run only while its
// game object is active and die with it. A `Routine` value is a shared handle to the coroutine frame:
// a stopped routine that is started again continues from where it stood.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Component;
class Routine;
struct RoutineCore;

// Memory for routines' frames and scheduler state: blocks of a routine that ended are kept for the
// next routines, so starting one once a scene runs allocates nothing.
class RoutineMemory {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

    // For std::allocate_shared.
    template <class T> struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U> Allocator(const Allocator<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(RoutineMemory::Allocate(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { RoutineMemory::Free(p, n * sizeof(T)); }
        template <class U> bool operator==(const Allocator<U>&) const { return true; }
    };
};

// A wait object polled once a frame after Update until keepWaiting() turns false.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool keepWaiting() = 0;
};

// Work that completes later (scene loads, resource loads): polled once a frame.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0;
};

struct Wait {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, FixedUpdate, Custom, Async };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<CustomWait> custom;
    std::shared_ptr<AsyncOperation> operation;

    static Wait NextFrame() { return {}; }
    static Wait Seconds(double s) { return {Kind::Seconds, s, {}, {}, {}}; }
    static Wait SecondsRealtime(double s) { return {Kind::SecondsRealtime, s, {}, {}, {}}; }
    static Wait Until(std::function<bool()> condition) { return {Kind::Until, 0, std::move(condition), {}, {}}; }
    static Wait While(std::function<bool()> condition) { return {Kind::While, 0, std::move(condition), {}, {}}; }
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0, {}, {}, {}}; }
    static Wait FixedUpdate() { return {Kind::FixedUpdate, 0, {}, {}, {}}; }
    static Wait For(std::shared_ptr<CustomWait> wait) { return {Kind::Custom, 0, {}, std::move(wait), {}}; }
    static Wait For(std::shared_ptr<AsyncOperation> op) { return {Kind::Async, 0, {}, {}, std::move(op)}; }
};

class Routine {
public:
    struct promise_type {
        RoutineCore* core = nullptr;
        Wait wait;
        std::shared_ptr<RoutineCore> nested; // set when the routine yields another routine
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RoutineMemory::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineMemory::Free(frame, size); }

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always yield_value(Wait w) {
            wait = std::move(w);
            nested.reset();
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) { return yield_value(Wait::NextFrame()); }
        std::suspend_always yield_value(Routine routine);
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineCore> core) : _core(std::move(core)) {}

    bool IsValid() const { return _core != nullptr; }
    bool IsRunning() const;
    bool IsDone() const;
    explicit operator bool() const { return IsValid(); }
    const std::shared_ptr<RoutineCore>& core() const { return _core; }
    friend bool operator==(const Routine& a, const Routine& b) { return a._core == b._core; }

private:
    std::shared_ptr<RoutineCore> _core;
};

// Scheduler-side state of one coroutine frame; owns the frame.
struct RoutineCore {
    using Handle = std::coroutine_handle<Routine::promise_type>;
    Handle handle;
    Component* owner = nullptr;
    std::string name;
    std::weak_ptr<RoutineCore> parent; // a routine waiting for this one to finish
    bool waitingForChild = false;
    unsigned generation = 0;        // bumped on every start and stop; stale schedule entries are skipped
    bool running = false;
    bool done = false;
    long long yieldFrame = 0;       // frame in which the current wait began
    double waitUntil = 0.0;         // target time of a timed wait

    explicit RoutineCore(Handle h) : handle(h) {}
    RoutineCore(const RoutineCore&) = delete;
    RoutineCore& operator=(const RoutineCore&) = delete;
    ~RoutineCore() {
        if (handle) handle.destroy();
    }
};

inline Routine Routine::promise_type::get_return_object() {
    auto core = std::allocate_shared<RoutineCore>(RoutineMemory::Allocator<RoutineCore>{},
                                                  RoutineCore::Handle::from_promise(*this));
    this->core = core.get();
    return Routine(std::move(core));
}

inline std::suspend_always Routine::promise_type::yield_value(Routine routine) {
    nested = routine.core();
    wait = Wait::NextFrame();
    return {};
}

inline bool Routine::IsRunning() const { return _core && _core->running; }
inline bool Routine::IsDone() const { return _core && _core->done; }

} // namespace Engine
