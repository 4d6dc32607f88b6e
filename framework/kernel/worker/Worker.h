#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/observable/Semaphore.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/worker/ManagedQueue.h"
#include "framework/kernel/worker/Task.h"
#include "framework/kernel/worker/WorkerConfig.h"

#include <concepts>
#include <functional>
#include <iterator>
#include <list>
#include <memory>

namespace Vantrel::Worker {

// Runs queued tasks one after another on the main thread, each for as many frames as it takes, in a
// routine on the engine host. Before it takes the next task it simplifies the queue: neighbours that
// cancel each other are both dropped, and a run A, B, A collapses to its last A. Locks nest and hold
// the queue (the running task continues); the last Unlock resumes it. A task that runs past its time
// limit (by default the configured one) is failed and the queue moves on.
template <class T>
requires std::derived_from<T, Task>
class Worker {
public:
    using TaskPointer = std::shared_ptr<T>;

    Worker() = default;
    ~Worker() { CoreSeam::StopRoutine(routineEnumerator); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    const std::list<TaskPointer>& Tasks() const { return tasks.List(); }
    std::int32_t LockDepth() const { return semaphore.Value(); }
    bool IsLocked() const { return semaphore.IsLocked(); }
    const TaskPointer& CurrentTask() const { return currentTask; }
    bool IsProcessing() const { return _isProcessing; }

    // Queues a task; false when the same operation is already running with nothing queued, or when
    // this very task is queued already (logged).
    bool RegisterTask(TaskPointer newTask) {
        if (!newTask) return false;
        if (currentTask && tasks.Count() == 0 && currentTask->IsTheSameAs(*newTask)) return false;
        if (tasks.Contains(newTask)) {
            Log::Error("Task already registered!");
            return false;
        }
        tasks.Enqueue(std::move(newTask));
        TryRunTasks();
        return true;
    }

    // Removes the queued tasks the predicate accepts; the running task is not touched.
    void RemoveTask(const std::function<bool(const TaskPointer&)>& predicate) {
        tasks.RemoveAllMatching(predicate);
    }
    void ClearTasks() { tasks.Clear(); }

    void Lock() { semaphore.Raise(); }
    void Unlock() {
        const bool wasLocked = semaphore.IsLocked();
        semaphore.Release();
        if (wasLocked && semaphore.IsUnlocked()) TryRunTasks();
    }

    void TryRunTasks() {
        if (semaphore.IsLocked() || _isProcessing) return;
        _isProcessing = true;
        routineEnumerator = CoreSeam::StartRoutine(Process());
        // Without an engine host nothing runs; a later registration tries again.
        if (!routineEnumerator.IsValid()) _isProcessing = false;
    }

private:
    ::Engine::Routine Process() {
        while (tasks.Count() > 0) {
            while (semaphore.IsLocked())
                co_yield ::Engine::Wait::NextFrame();

            currentTask = nullptr;
            if (tasks.Count() > 0) {
                DropCancellingPairs();
                CollapsePatterns();
                if (tasks.Count() > 0) currentTask = tasks.Dequeue();
            }
            if (!currentTask) break;

            TaskPointer task = currentTask;
            if (task->IsValidTask()) {
                const double limit = task->TimeLimit().value_or(WorkerConfig::DefaultTaskTimeLimit());
                task->Execute();
                const double started = ::Engine::Time::realtimeSinceStartupAsDouble();
                while (!task->IsFinished()) {
                    co_yield ::Engine::Wait::NextFrame();
                    if (!task->IsFinished() && limit > 0.0 &&
                        ::Engine::Time::realtimeSinceStartupAsDouble() - started >= limit) {
                        Log::WarningFormat("Task did not finish within its time limit of {0} s and failed.",
                                           limit);
                        task->Fail();
                    }
                }
            } else {
                task->Abort();
            }
            currentTask = nullptr;
        }
        _isProcessing = false;
    }

    void DropCancellingPairs() {
        auto& list = tasks.List();
        auto a = list.begin();
        while (a != list.end()) {
            auto b = std::next(a);
            if (b == list.end()) break;
            if ((*b)->WouldCancel(**a)) {
                list.erase(b);
                list.erase(a);
                a = list.begin();
            } else {
                a = b;
            }
        }
    }

    void CollapsePatterns() {
        auto& list = tasks.List();
        auto a = list.begin();
        while (a != list.end()) {
            auto b = std::next(a);
            if (b == list.end()) break;
            auto c = std::next(b);
            if (c == list.end()) break;
            if ((*c)->IsTheSameAs(**a)) {
                list.erase(b);
                list.erase(a);
                a = list.begin();
            } else {
                a = b;
            }
        }
    }

    Semaphore semaphore;
    ManagedQueue<TaskPointer> tasks;
    ::Engine::Routine routineEnumerator;
    TaskPointer currentTask;
    bool _isProcessing = false;
};

} // namespace Vantrel::Worker
