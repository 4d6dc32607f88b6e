#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Callbacks handed to the main thread from any thread; the frame loop drains the queue once a frame.
class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    void Post(std::function<void()> callback);
    // Runs everything queued so far, on the calling (main) thread; callbacks posted meanwhile wait.
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

private:
    MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

    std::thread::id _mainThread;
    std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _running;
};

} // namespace Engine
