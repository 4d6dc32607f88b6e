/*
 * Passes callbacks to the main thread through a lock-free linked list, and runs methods on named
 * threads with logging around them. Other threads push nodes at the head; the drain detaches the
 * whole list in one exchange, reverses it and runs it. The main thread is recognised by a stored
 * id, so SetMainThreadId has to come before anything that relies on running at once. Both thread
 * runners share one wrapper, which turns whatever the method throws into log lines.
 */
#include "framework/kernel/utility/ThreadUtility.h"

#include "framework/kernel/OperationCanceledException.h"

#include "framework/kernel/logger/Log.h"

#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

namespace Vantrel::Utility {
namespace {

// The list owns a node from the push until the drain or QueueOwner detaches it; a unique_ptr then
// frees it.
struct Node {
    std::function<void()> callback;
    Node* next = nullptr;
};

// A default id equals that of no running thread, which keeps IsMainThread false until the id is
// stored.
std::atomic<std::thread::id> mainThreadId{};
std::atomic<bool> wasDispatched{false};
std::atomic<Node*> awaitingCallbacks{nullptr}; // newest first

// Frees what is still queued when the process ends.
struct QueueOwner {
    // Leftover callbacks are destroyed without being run.
    ~QueueOwner() {
        Node* node = awaitingCallbacks.exchange(nullptr);
        while (node != nullptr) {
            std::unique_ptr<Node> owned(node);
            node = owned->next;
        }
    }
} queueOwner;

// Keeps exceptions away from the drain loop, which would otherwise lose the rest of its detached
// batch.
void RunLogged(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Log::ErrorFormat("Exception in a callback run on the main thread:\n{0}", error.what());
    } catch (...) {
        Log::Error("Exception in a callback run on the main thread:\nunknown exception");
    }
}

} // namespace

void ThreadUtility::SetMainThreadId() {
    mainThreadId.store(std::this_thread::get_id(), std::memory_order_release);
}

bool ThreadUtility::IsMainThread() {
    return mainThreadId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

bool ThreadUtility::WasDispatched() {
    return wasDispatched.load(std::memory_order_acquire);
}

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback) {
    if (!callback) return;
    const bool onMainThread = IsMainThread();
    if (onMainThread && !WasDispatched()) {
        Log::Warning(
            "The main-thread dispatcher was never called: call ThreadUtility.InvokeAwaitingCallbacks "
            "each frame or install the engine-host service.");
    }
    if (onMainThread) {
        // Runs in the caller's own stack, so an exception reaches the caller instead of the log.
        callback();
        return;
    }
    auto owned = std::make_unique<Node>();
    owned->callback = std::move(callback);
    Node* node = owned.release();
    node->next = awaitingCallbacks.load(std::memory_order_relaxed);
    // A failed exchange writes the current head into node->next, so the loop needs no body. The
    // release order makes the callback and the link visible to the drain's acquire.
    while (!awaitingCallbacks.compare_exchange_weak(node->next, node, std::memory_order_release,
                                                    std::memory_order_relaxed)) {
    }
}

void ThreadUtility::InvokeAwaitingCallbacks() {
    // Set ahead of the empty check, so even a drain with nothing to do stops the warning in
    // ExecuteOnMainThread.
    wasDispatched.store(true, std::memory_order_release);
    if (awaitingCallbacks.load(std::memory_order_relaxed) == nullptr) return;
    Node* batch = awaitingCallbacks.exchange(nullptr, std::memory_order_acquire);
    Node* ordered = nullptr; // oldest first
    // Pushing A, B, C leaves the list as C, B, A; relinking each node in front of `ordered`
    // restores A, B, C.
    while (batch != nullptr) {
        Node* next = batch->next;
        batch->next = ordered;
        ordered = batch;
        batch = next;
    }
    while (ordered != nullptr) {
        std::unique_ptr<Node> node(ordered);
        // The link is read before the callback runs, because the node is freed at the end of this
        // pass.
        ordered = node->next;
        RunLogged(node->callback);
    }
}

namespace {

// Runs `method` on a named thread between its "Started" and "Result" log lines, then `finished`. When
// `cancelledIsAResult`, a cancellation ends the run as "Async task cancelled." instead of as an error.
Engine::NamedThread RunLoggedInThread(std::string name, bool hasMethod, std::function<void()> method,
                                      bool cancelledIsAResult, std::function<void()> finished) {
    // A separate copy, because `name` is moved into the lambda within the same call and the order
    // of evaluating arguments is not fixed.
    std::string threadName = name;
    return Engine::NamedThread(std::move(threadName), [name = std::move(name), hasMethod, method = std::move(method),
                                                       cancelledIsAResult, finished = std::move(finished)] {
        // Without a method there are no start and result lines, and `finished` is not called
        // either.
        if (!hasMethod) {
            Log::Error("Target method passed to the thread is null");
            return;
        }
        Log::InfoFormat("[Thread / {0}] Started", name);
        std::string result = "Success";
        try {
            method();
        } catch (const OperationCanceledException& error) {
            if (cancelledIsAResult) {
                result = "Async task cancelled.";
            } else {
                Log::ErrorFormat("Exception while executing thread:\n{0}", error.what());
                result = "Unexpected error";
            }
        } catch (const std::exception& error) {
            Log::ErrorFormat("Exception while executing thread:\n{0}", error.what());
            result = "Unexpected error";
        } catch (...) {
            Log::Error("Exception while executing thread:\nunknown exception");
            result = "Unexpected error";
        }
        Log::InfoFormat("[Thread / {0}] Result: {1}", name, result);
        // Also called after an error or a cancellation.
        if (finished) finished();
    });
}

} // namespace

Engine::NamedThread ThreadUtility::RunMethodInThread(std::string name, std::function<void()> method,
                                                     std::function<void()> finished) {
    const bool hasMethod = static_cast<bool>(method);
    return RunLoggedInThread(std::move(name), hasMethod, std::move(method), false, std::move(finished));
}

Engine::NamedThread ThreadUtility::RunMethodInThreadAsync(std::string name,
                                                          std::function<std::future<void>()> method,
                                                          std::function<void()> finished) {
    // Must be read from the original function: the `wait` lambda below is always callable and
    // would hide an empty method.
    const bool hasMethod = static_cast<bool>(method);
    auto wait = [method = std::move(method)] {
        std::future<void> task = method();
        // get() blocks until the task ends and rethrows its exception into the wrapper's handlers.
        // A future without a task counts as success.
        if (task.valid()) task.get();
    };
    return RunLoggedInThread(std::move(name), hasMethod, std::move(wait), true, std::move(finished));
}

} // namespace Vantrel::Utility
