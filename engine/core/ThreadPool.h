#pragma once

#include "engine/core/NamedThread.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Engine {

// A fixed set of worker threads taking work from one queue, first in first out.
//
// Shutdown drains: work queued before it still runs, then the workers end and are joined. Work queued
// after it is dropped with an error logged; a future from Submit then reports std::future_error
// (broken_promise) instead of leaving its caller waiting.
//
// No exception escapes a worker: one thrown by Enqueue'd work is logged through Debug::LogException;
// one thrown by Submit'ted work is stored in its future.
class ThreadPool {
public:
    // hardware_concurrency - 1, at least 2.
    static std::size_t DefaultWorkerCount() noexcept;

    explicit ThreadPool(std::size_t workerCount = DefaultWorkerCount());
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool; drained and joined at exit.
    static ThreadPool& Shared();

    void Enqueue(std::function<void()> work);

    template <class F> auto Submit(F&& function) -> std::future<std::invoke_result_t<std::decay_t<F>&>> {
        using Result = std::invoke_result_t<std::decay_t<F>&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(function));
        std::future<Result> future = task->get_future();
        Enqueue([task] { (*task)(); });
        return future;
    }

    void Shutdown();

    std::size_t WorkerCount() const noexcept { return _workerCount; }

private:
    void RunWorker();

    const std::size_t _workerCount;
    std::mutex _mutex;
    std::mutex _joinMutex; // one Shutdown joins at a time
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::vector<NamedThread> _workers;
};

} // namespace Engine
