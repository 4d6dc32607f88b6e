/*
 * Hands callbacks from posting threads to the draining thread through an atomic stack. Post pushes
 * onto `_posted`; Drain detaches that whole list, reverses it onto the private list `_taken` and
 * runs it from there. Because only the draining side touches `_taken`, it needs no
 * synchronisation.
 */
#include "engine/core/MainThreadQueue.h"

#include <memory>
#include <thread>
#include <utility>

namespace Engine {

struct MainThreadQueue::Node {
    std::function<void()> callback;
    Node* next = nullptr;
};

namespace {

std::atomic<std::thread::id> mainThread{};

// Frees a chain of nodes without running them.
template <class Node> void Free(Node* node) {
    // A loop rather than recursive destruction, so a long chain cannot exhaust the stack. `next`
    // is read before `owned` frees the node.
    while (node != nullptr) {
        std::unique_ptr<Node> owned(node);
        node = owned->next;
    }
}

} // namespace

MainThreadQueue::~MainThreadQueue() {
    Free(_taken);
    Free(_posted.exchange(nullptr, std::memory_order_acquire));
}

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> callback) {
    if (!callback) return;
    auto owned = std::make_unique<Node>();
    owned->callback = std::move(callback);
    Node* node = owned.release();
    node->next = _posted.load(std::memory_order_relaxed);
    // A failed exchange writes the current head into node->next, so the empty body simply retries.
    // Release order pairs with the acquire in Drain, making the callback visible to the thread
    // that runs it.
    while (!_posted.compare_exchange_weak(node->next, node, std::memory_order_release,
                                          std::memory_order_relaxed)) {
    }
}

std::size_t MainThreadQueue::Drain() {
    // Relaxed is enough here: a post missed by this check stays queued for the next drain.
    if (_taken == nullptr && _posted.load(std::memory_order_relaxed) == nullptr) return 0;

    // Reverse the newest-first batch into posting order and queue it behind what an interrupted drain left.
    Node* batch = _posted.exchange(nullptr, std::memory_order_acquire);
    // Posts A, B, C arrive linked as C, B, A; moving each to the front of `ordered` gives A, B, C.
    Node* ordered = nullptr;
    while (batch != nullptr) {
        Node* next = batch->next;
        batch->next = ordered;
        ordered = batch;
        batch = next;
    }
    if (_taken == nullptr) {
        _taken = ordered;
    } else {
        Node* tail = _taken;
        while (tail->next != nullptr)
            tail = tail->next;
        tail->next = ordered;
    }

    std::size_t ran = 0;
    while (_taken != nullptr) {
        // Unlinked before the call: if the callback throws, `_taken` already starts at the
        // following node, and the one that threw is freed and not run again.
        std::unique_ptr<Node> node(_taken);
        _taken = node->next;
        ++ran;
        node->callback();
    }
    return ran;
}

void MainThreadQueue::SetMainThread() noexcept {
    mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

bool MainThreadQueue::IsMainThread() noexcept {
    return mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

} // namespace Engine
