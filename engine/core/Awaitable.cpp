/*
 * Delivers the end of a task to whatever waits on it, and builds delays, first-of-several waits
 * and fault logging on that. Waiters collect in a list under the task's mutex; the outcome that
 * ends the task takes the whole list, and Resume runs it at once on the main thread or posts it to
 * the queue. Delays share one list without a lock, which a pump on the same queue walks, so they
 * belong to the main thread.
 */
#include "engine/core/Awaitable.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

namespace Detail {

// The status check and the push share one lock, so a task ending on another thread either finds
// this waiter in its list or makes this return false. False goes back through await_suspend, and
// the coroutine then carries on without suspending.
bool TaskStateBase::AddWaiter(std::coroutine_handle<> waiter) {
    std::lock_guard lock(_mutex);
    if (_status != TaskStatus::Running) return false;
    _waiters.push_back({waiter, {}});
    return true;
}

void TaskStateBase::OnEnd(std::function<void()> callback) {
    if (!callback) return;
    {
        std::lock_guard lock(_mutex);
        if (_status == TaskStatus::Running) {
            _waiters.push_back({{}, std::move(callback)});
            return;
        }
    }
    // The lock is released by now: the callback may ask this same task for its status, and the
    // mutex is not recursive.
    std::vector<Waiter> now;
    now.push_back({{}, std::move(callback)});
    Resume(shared_from_this(), std::move(now));
}

bool TaskStateBase::TrySetCancelled() {
    return TryEnd(TaskStatus::Cancelled, [] {});
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    return TryEnd(TaskStatus::Faulted, [&] { _exception = std::move(error); });
}

void TaskStateBase::RethrowIfFailed() const {
    std::lock_guard lock(_mutex);
    if (_status == TaskStatus::Faulted && _exception) std::rethrow_exception(_exception);
    if (_status == TaskStatus::Cancelled) throw OperationCanceled();
    if (_status == TaskStatus::Running) throw std::logic_error("The task has not ended yet.");
}

void TaskStateBase::Resume(std::shared_ptr<TaskStateBase> self, std::vector<Waiter> waiters) {
    if (waiters.empty()) return;
    // Each waiter holds either a coroutine handle or a callback, and the handle decides which one
    // runs.
    auto run = [](std::vector<Waiter>& list) {
        for (auto& waiter : list) {
            if (waiter.handle)
                waiter.handle.resume();
            else
                waiter.callback();
        }
    };
    if (MainThreadQueue::IsMainThread()) {
        run(waiters);
        return;
    }
    // The state stays alive until its waiters have run, so they can still read it.
    MainThreadQueue::Instance().Post([self = std::move(self), list = std::move(waiters), run]() mutable { run(list); });
}

} // namespace Detail

Awaitable<void> CompletedTask() {
    CompletionSource<void> source;
    source.TrySetResult();
    return source.Task();
}

namespace {

// Pending delays, checked once a frame by a callback on the main-thread queue that reposts itself
// only while some delay waits.
struct DelayTimer {
    double due = 0.0;
    CompletionSource<void> source;
    CancellationToken token;
    std::uint64_t registration = 0;
};

struct DelayTimers {
    std::vector<DelayTimer> pending;
    bool pumpPosted = false;
};

DelayTimers& Timers() {
    static DelayTimers timers;
    return timers;
}

double Now() { return World::HasCurrent() ? Time::realtimeSinceStartupAsDouble() : 0.0; }

void PostPump();

void Pump() {
    DelayTimers& timers = Timers();
    // Cleared before anything else, or PostPump below would see a pump still posted and the
    // remaining delays would never be checked again.
    timers.pumpPosted = false;
    const double now = Now();
    std::vector<DelayTimer> due;
    for (size_t i = 0; i < timers.pending.size();) {
        DelayTimer& timer = timers.pending[i];
        // A delay cancelled through its token has already ended, so it leaves the list here
        // without waiting for its due time.
        if (timer.source.Task().IsCompleted() || timer.due <= now) {
            due.push_back(std::move(timer));
            // The last entry fills the gap and i stays put, because the entry moved in has not
            // been checked yet.
            timer = std::move(timers.pending.back());
            timers.pending.pop_back();
        } else {
            ++i;
        }
    }
    if (!timers.pending.empty()) PostPump();
    // Ending a delay resumes its waiters right here, and they may call Delay and grow the pending
    // list; the due timers were moved out first so that this loop is not disturbed.
    for (auto& timer : due) {
        if (timer.registration) timer.token.Unregister(timer.registration);
        // For a delay that was cancelled this returns false and changes nothing.
        timer.source.TrySetResult();
    }
}

void PostPump() {
    DelayTimers& timers = Timers();
    if (timers.pumpPosted) return;
    timers.pumpPosted = true;
    MainThreadQueue::Instance().Post(Pump);
}

} // namespace

Awaitable<void> Delay(double milliseconds, CancellationToken token) {
    DelayTimer timer;
    // The clock counts seconds, so 250 milliseconds is due at Now() + 0.25.
    timer.due = Now() + milliseconds / 1000.0;
    timer.token = token;
    auto task = timer.source.Task();
    timer.registration = token.Register([source = timer.source]() mutable { source.TrySetCancelled(); });
    // A token that was already cancelled ran the callback inside Register, so there is nothing to
    // put on the list.
    if (task.IsCompleted()) return task;
    Timers().pending.push_back(std::move(timer));
    PostPump();
    return task;
}

Awaitable<AwaitableBase> WhenAny(const AwaitableBase& first, const AwaitableBase& second) {
    return WhenAny(std::vector<AwaitableBase>{first, second});
}

Awaitable<AwaitableBase> WhenAny(const std::vector<AwaitableBase>& tasks) {
    CompletionSource<AwaitableBase> winner;
    for (const auto& task : tasks) {
        if (task.IsCompleted()) {
            winner.TrySetResult(task);
            return winner.Task();
        }
    }
    for (const auto& task : tasks) {
        // The callback is stored in the task's own state, so a strong pointer here would form a
        // cycle. An empty handle counts as running and drops the callback, so it never wins.
        std::weak_ptr<Detail::TaskStateBase> weak = task.state();
        task.OnEnd([winner, weak]() mutable {
            if (auto state = weak.lock()) winner.TrySetResult(AwaitableBase(state));
        });
    }
    return winner.Task();
}

void NextFrame::await_suspend(std::coroutine_handle<> waiter) const {
    MainThreadQueue::Instance().Post([waiter] { waiter.resume(); });
}

void Forget(const AwaitableBase& task, std::string context) {
    std::weak_ptr<Detail::TaskStateBase> weak = task.state();
    task.OnEnd([weak, context = std::move(context)] {
        // The lock succeeds while the task is ending, since Resume holds the state until its
        // waiters have run.
        auto state = weak.lock();
        if (!state || state->status() != TaskStatus::Faulted) return;
        AwaitableBase ended(state);
        std::string text = "unknown error";
        try {
            std::rethrow_exception(ended.Exception());
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
        }
        Debug::LogError(context.empty() ? text : context + ": " + text);
    });
}

} // namespace Engine
