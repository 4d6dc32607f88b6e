#include "engine/core/ThreadPool.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <exception>
#include <string>
#include <thread>

namespace Engine {

std::size_t ThreadPool::DefaultWorkerCount() noexcept {
    unsigned hardware = std::thread::hardware_concurrency();
    return std::max<std::size_t>(2, hardware > 0 ? hardware - 1 : 0);
}

ThreadPool::ThreadPool(std::size_t workerCount) : _workerCount(std::max<std::size_t>(1, workerCount)) {
    _workers.reserve(_workerCount);
    for (std::size_t i = 0; i < _workerCount; ++i) {
        _workers.emplace_back("Worker " + std::to_string(i + 1), [this] { RunWorker(); });
    }
}

ThreadPool::~ThreadPool() {
    Shutdown();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::Enqueue(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(_mutex);
        if (!_stopping) {
            _queue.push_back(std::move(work));
            _wake.notify_one();
            return;
        }
    }
    Debug::LogError("Thread pool work queued after shutdown was dropped");
}

void ThreadPool::Shutdown() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    std::lock_guard joining(_joinMutex);
    for (NamedThread& worker : _workers) {
        if (worker.Joinable() && worker.Id() != std::this_thread::get_id()) worker.Join();
    }
}

void ThreadPool::RunWorker() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        try {
            work();
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
        } catch (...) {
            Debug::LogError("Unknown exception in thread pool work");
        }
    }
}

} // namespace Engine
