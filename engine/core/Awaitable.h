#pragma once
// Main-thread tasks: `Awaitable<T>` is a coroutine (or a handle to work a CompletionSource completes)
// whose waiters always resume on the main thread. Completing on the main thread resumes the waiters at
// once, in waiting order; completing elsewhere hands them to the main-thread queue, so they resume at
// the start of the next frame. The first outcome (result, exception or cancellation) counts.
//
//   Engine::Awaitable<int> Load() { co_await Engine::Delay(100, token); co_return 42; }
#include "engine/core/CancellationToken.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

enum class TaskStatus { Running, Completed, Cancelled, Faulted };

// What awaiting a cancelled task throws.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

namespace Detail {

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    virtual ~TaskStateBase() = default;

    TaskStatus status() const {
        std::lock_guard lock(_mutex);
        return _status;
    }
    std::exception_ptr exception() const {
        std::lock_guard lock(_mutex);
        return _exception;
    }
    // Adds a waiter; false when the task has already ended (the waiter is not kept).
    bool AddWaiter(std::coroutine_handle<> waiter);
    // Adds a callback run on the main thread when the task ends, or at once when it has.
    void OnEnd(std::function<void()> callback);

    bool TrySetCancelled();
    bool TrySetException(std::exception_ptr error);

protected:
    // Locks, runs `store` when still running, ends the task and resumes its waiters.
    template <class F> bool TryEnd(TaskStatus status, F&& store) {
        std::vector<Waiter> waiters;
        {
            std::lock_guard lock(_mutex);
            if (_status != TaskStatus::Running) return false;
            store();
            _status = status;
            waiters.swap(_waiters);
        }
        Resume(shared_from_this(), std::move(waiters));
        return true;
    }
    void RethrowIfFailed() const;

    mutable std::mutex _mutex;

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::function<void()> callback;
    };
    static void Resume(std::shared_ptr<TaskStateBase> self, std::vector<Waiter> waiters);

    TaskStatus _status = TaskStatus::Running;
    std::exception_ptr _exception;
    std::vector<Waiter> _waiters;
};

template <class T> class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return TryEnd(TaskStatus::Completed, [&] { _value.emplace(std::move(value)); });
    }
    // The result; throws the task's exception, or OperationCanceled.
    T Result() const {
        RethrowIfFailed();
        std::lock_guard lock(_mutex);
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <> class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryEnd(TaskStatus::Completed, [] {});
    }
    void Result() const { RethrowIfFailed(); }
};

} // namespace Detail

// A task handle of any result type: status and waiting, no result.
class AwaitableBase {
public:
    AwaitableBase() = default;

    bool IsValid() const { return _state != nullptr; }
    TaskStatus Status() const { return _state ? _state->status() : TaskStatus::Running; }
    // True once the task has ended in any way (cancelled and faulted count as completed).
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    std::exception_ptr Exception() const { return _state ? _state->exception() : nullptr; }

    // Runs `callback` on the main thread when the task ends (at once when it has ended).
    void OnEnd(std::function<void()> callback) const {
        if (_state) _state->OnEnd(std::move(callback));
    }

    friend bool operator==(const AwaitableBase& a, const AwaitableBase& b) { return a._state == b._state; }

    explicit AwaitableBase(std::shared_ptr<Detail::TaskStateBase> state) : _state(std::move(state)) {}
    const std::shared_ptr<Detail::TaskStateBase>& state() const { return _state; }

protected:
    std::shared_ptr<Detail::TaskStateBase> _state;
};

template <class T = void> class Awaitable;

namespace Detail {

template <class T> struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceled&) {
            state->TrySetCancelled();
        } catch (...) {
            state->TrySetException(std::current_exception());
        }
    }
};

template <class T> struct Promise : PromiseBase<T> {
    Awaitable<T> get_return_object();
    template <class U> requires std::is_convertible_v<U&&, T> void return_value(U&& value) {
        this->state->TrySetResult(T(std::forward<U>(value)));
    }
};

template <> struct Promise<void> : PromiseBase<void> {
    Awaitable<void> get_return_object();
    void return_void() { this->state->TrySetResult(); }
};

} // namespace Detail

template <class T> class Awaitable : public AwaitableBase {
public:
    using promise_type = Detail::Promise<T>;
    using value_type = T;

    Awaitable() = default;
    explicit Awaitable(std::shared_ptr<Detail::TaskState<T>> state) : AwaitableBase(state) {}

    // The result of an ended task; throws its exception, or OperationCanceled when cancelled.
    T Result() const { return typed()->Result(); }

    bool await_ready() const noexcept { return !_state || IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> waiter) const { return _state->AddWaiter(waiter); }
    T await_resume() const {
        if (!_state) throw std::logic_error("Awaiting an empty task.");
        return Result();
    }

private:
    Detail::TaskState<T>* typed() const { return static_cast<Detail::TaskState<T>*>(_state.get()); }
};

namespace Detail {
template <class T> Awaitable<T> Promise<T>::get_return_object() { return Awaitable<T>(this->state); }
inline Awaitable<void> Promise<void>::get_return_object() { return Awaitable<void>(state); }
} // namespace Detail

// Completes an Awaitable from outside a coroutine; any thread. The first outcome counts, later ones
// return false.
template <class T = void> class CompletionSource {
public:
    CompletionSource() : _state(std::make_shared<Detail::TaskState<T>>()) {}

    Awaitable<T> Task() const { return Awaitable<T>(_state); }

    template <class... A> bool TrySetResult(A&&... value) { return _state->TrySetResult(std::forward<A>(value)...); }
    bool TrySetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }
    bool TrySetCancelled() { return _state->TrySetCancelled(); }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

// An ended task of that result.
template <class T> Awaitable<T> FromResult(T value) {
    CompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.Task();
}
Awaitable<void> CompletedTask();

// Ends `milliseconds` later on the unscaled real-time clock of the world (main thread), or earlier as
// cancelled when the token is cancelled. A negative or zero delay ends at the next frame.
Awaitable<void> Delay(double milliseconds, CancellationToken token = {});

// Ends when the first of the tasks ends, with that task. Among tasks already ended, the earliest listed
// wins. An empty list never ends.
Awaitable<AwaitableBase> WhenAny(const AwaitableBase& first, const AwaitableBase& second);
Awaitable<AwaitableBase> WhenAny(const std::vector<AwaitableBase>& tasks);
template <class T> Awaitable<Awaitable<T>> WhenAny(const std::vector<Awaitable<T>>& tasks) {
    CompletionSource<Awaitable<T>> winner;
    for (const auto& task : tasks) {
        if (task.IsCompleted()) {
            winner.TrySetResult(task);
            return winner.Task();
        }
    }
    // Weak: a task that never ends must not keep itself alive through its own waiter.
    for (const auto& task : tasks) {
        std::weak_ptr<Detail::TaskStateBase> weak = task.state();
        task.OnEnd([winner, weak]() mutable {
            if (auto state = weak.lock())
                winner.TrySetResult(Awaitable<T>(std::static_pointer_cast<Detail::TaskState<T>>(state)));
        });
    }
    return winner.Task();
}

// `co_await NextFrame();` resumes at the start of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const noexcept {}
};

// Runs a task without waiting for it; a fault is logged through Debug (with `context` in front), never
// thrown into the frame loop. Cancellation is not a fault.
void Forget(const AwaitableBase& task, std::string context = {});

} // namespace Engine
