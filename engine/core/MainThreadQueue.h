#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace Engine {

// Callbacks for the main thread, posted from any thread and run by the frame loop once a frame.
//
// Posting pushes onto a lock-free stack with one compare-and-swap; Drain takes the whole stack with one
// atomic exchange and runs it in posting order. A callback posted while a drain runs (by a callback or
// by another thread) runs on the next drain. An empty drain is one atomic load: no lock, no allocation.
//
// An exception thrown by a callback leaves Drain; the callbacks taken with it that had not run yet are
// kept and run first on the next drain.
class MainThreadQueue {
public:
    MainThreadQueue() noexcept = default;
    // Pending callbacks are dropped without running.
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // The process-wide queue the frame loop drains.
    static MainThreadQueue& Instance();

    // Any thread. An empty callback is ignored.
    void Post(std::function<void()> callback);

    // Main thread only. Runs what was posted before the call, oldest first; returns how many ran.
    std::size_t Drain();

    // The calling thread becomes the main thread (the frame loop calls this when it starts).
    static void SetMainThread() noexcept;
    // Whether the calling thread is the main thread; false everywhere before SetMainThread.
    static bool IsMainThread() noexcept;

private:
    struct Node;

    std::atomic<Node*> _posted{nullptr}; // newest first
    Node* _taken = nullptr;              // oldest first; main thread only
};

} // namespace Engine
