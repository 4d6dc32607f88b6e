#pragma once

#include "engine/core/NamedThread.h"

#include <functional>
#include <future>
#include <string>

namespace Vantrel::Utility {

// Hands work from other threads to the main thread. Callbacks queued from any thread wait until the
// engine-host component drains the queue once a frame (InvokeAwaitingCallbacks); on the main thread
// they run at once.
class ThreadUtility {
public:
    // Records the calling thread as the main thread; the engine's load hook calls it after the first
    // scene. Until then no thread counts as the main thread, so every callback is queued.
    static void SetMainThreadId();
    static bool IsMainThread();

    // Any thread. Nothing for an empty callback; runs it now on the main thread, otherwise queues it.
    static void ExecuteOnMainThread(std::function<void()> callback);

    // Main thread. Takes the whole queue in one step and runs it in the order of queuing. A callback
    // that throws is logged and the rest of the batch still runs; callbacks queued meanwhile wait for
    // the next drain. An empty queue costs one atomic load.
    static void InvokeAwaitingCallbacks();

    // Whether the queue has been drained at least once.
    static bool WasDispatched();

    // Runs `method` on a new thread named `name`, logs its start and result, then calls `finished` on
    // that worker thread (main-thread work inside it goes through ExecuteOnMainThread). Destroying the
    // returned thread waits for it.
    static Engine::NamedThread RunMethodInThread(std::string name, std::function<void()> method,
                                                 std::function<void()> finished = {});
    // The same for a method that starts an asynchronous task: the worker thread waits for the task. A
    // task that ends in an OperationCanceledException is reported as cancelled, not as an error.
    static Engine::NamedThread RunMethodInThreadAsync(std::string name,
                                                      std::function<std::future<void>()> method,
                                                      std::function<void()> finished = {});
};

} // namespace Vantrel::Utility
