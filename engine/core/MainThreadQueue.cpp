#include "engine/core/MainThreadQueue.h"

namespace Engine {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> callback) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(_mutex);
        _running.swap(_pending);
    }
    for (auto& callback : _running) callback();
    _running.clear();
}

} // namespace Engine
