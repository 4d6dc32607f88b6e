#pragma once

#include "engine/core/Delegate.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

// A multicast event: an ordered list of handlers, raised in the order they were added.
//
// The handler list is immutable and shared: adding or removing a handler publishes a new list, and
// raising takes the list current at that moment (under a short lock that only copies a pointer) and
// walks it outside the lock. So:
// - handlers may add or remove handlers (themselves or others) while the event is raised; the running
//   raise still calls every handler of its snapshot, including one removed before its turn, and none
//   added during it;
// - raising allocates nothing, with or without handlers; only Add and Remove allocate;
// - subscribing and raising may happen on different threads; the handlers run on the thread that
//   raises, and no lock is held while they run.
// An exception thrown by a handler leaves the raise at that handler and reaches the raiser; the event
// keeps its handlers.
//
// Constant-initialized, so a static event of a game system (`static inline Event<int> OnX;`) is usable
// from any static initializer.
template <class... Args> class Event {
public:
    using Handler = Delegate<void(Args...)>;

    constexpr Event() noexcept = default;
    ~Event() = default;

    // A copy shares the handlers subscribed at that moment; later changes to either are not shared.
    Event(const Event& other) : _handlers(other.Snapshot()) {}
    Event& operator=(const Event& other) {
        if (this != &other) Publish(other.Snapshot());
        return *this;
    }

    void Add(const Handler& handler) {
        if (!handler) return;
        std::unique_lock lock(_mutex);
        auto next = std::make_shared<List>();
        if (_handlers) {
            next->reserve(_handlers->size() + 1);
            next->insert(next->end(), _handlers->begin(), _handlers->end());
        }
        next->push_back(handler);
        std::shared_ptr<const List> previous = std::exchange(_handlers, std::move(next));
        lock.unlock(); // the previous list (and closures it may hold last) dies outside the lock
    }

    // Removes one subscription equal to `handler`: the one added last. Does nothing when none matches.
    void Remove(const Handler& handler) {
        if (!handler) return;
        std::unique_lock lock(_mutex);
        if (!_handlers) return;
        const List& current = *_handlers;
        for (std::size_t i = current.size(); i-- > 0;) {
            if (current[i] == handler) {
                std::shared_ptr<List> next;
                if (current.size() > 1) {
                    next = std::make_shared<List>();
                    next->reserve(current.size() - 1);
                    auto at = current.begin() + static_cast<std::ptrdiff_t>(i);
                    next->insert(next->end(), current.begin(), at);
                    next->insert(next->end(), at + 1, current.end());
                }
                std::shared_ptr<const List> previous = std::exchange(_handlers, std::move(next));
                lock.unlock();
                return;
            }
        }
    }

    // Adds a delegate or any callable; returns the delegate that was added, which is what removes it
    // again (a lambda has no other identity).
    Handler operator+=(Handler handler) {
        Add(handler);
        return handler;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = Snapshot();
        if (!snapshot) return;
        for (const Handler& handler : *snapshot)
            handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { Publish(nullptr); }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _handlers ? _handlers->size() : 0;
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    using List = std::vector<Handler>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(_mutex);
        return _handlers;
    }

    void Publish(std::shared_ptr<const List> next) {
        std::unique_lock lock(_mutex);
        std::swap(_handlers, next);
        lock.unlock(); // `next` now holds the previous list, released outside the lock
    }

    mutable std::mutex _mutex;
    std::shared_ptr<const List> _handlers; // null when there are no handlers
};

} // namespace Engine
