#pragma once

#include "engine/core/Delegate.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast event: an ordered list of handlers, raised in the order they were added.
//
// The handler list is immutable and shared: adding or removing a handler publishes a new list with one
// atomic compare-and-swap (retried when another thread changed it meanwhile), and raising takes the list
// current at that moment and walks it. So:
// - handlers may add or remove handlers (themselves or others) while the event is raised; the running
//   raise still calls every handler of its snapshot, including one removed before its turn, and none
//   added during it;
// - raising allocates nothing, with or without handlers; only Add and Remove allocate;
// - subscribing and raising may happen on different threads; the handlers themselves run on the thread
//   that raises.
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
    Event(const Event& other) noexcept : _handlers(other._handlers.load(std::memory_order_acquire)) {}
    Event& operator=(const Event& other) noexcept {
        if (this != &other)
            _handlers.store(other._handlers.load(std::memory_order_acquire), std::memory_order_release);
        return *this;
    }

    void Add(const Handler& handler) {
        if (!handler) return;
        Update([&](const List* current) -> std::optional<std::shared_ptr<List>> {
            auto next = std::make_shared<List>();
            if (current != nullptr) {
                next->reserve(current->size() + 1);
                next->insert(next->end(), current->begin(), current->end());
            }
            next->push_back(handler);
            return next;
        });
    }

    // Removes one subscription equal to `handler`: the one added last. Does nothing when none matches.
    void Remove(const Handler& handler) {
        if (!handler) return;
        Update([&](const List* current) -> std::optional<std::shared_ptr<List>> {
            if (current == nullptr) return std::nullopt;
            for (std::size_t i = current->size(); i-- > 0;) {
                if ((*current)[i] == handler) {
                    if (current->size() == 1) return std::shared_ptr<List>();
                    auto next = std::make_shared<List>();
                    next->reserve(current->size() - 1);
                    next->insert(next->end(), current->begin(),
                                 current->begin() + static_cast<std::ptrdiff_t>(i));
                    next->insert(next->end(), current->begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 current->end());
                    return next;
                }
            }
            return std::nullopt;
        });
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
        std::shared_ptr<const List> snapshot = _handlers.load(std::memory_order_acquire);
        if (!snapshot) return;
        for (const Handler& handler : *snapshot)
            handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() noexcept { _handlers.store(nullptr, std::memory_order_release); }

    std::size_t Count() const noexcept {
        std::shared_ptr<const List> snapshot = _handlers.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }
    bool IsEmpty() const noexcept { return Count() == 0; }

private:
    using List = std::vector<Handler>;

    // Publishes the list `build` makes from the current one (nullopt: leave it), retrying on contention.
    template <class Build> void Update(Build&& build) {
        std::shared_ptr<const List> current = _handlers.load(std::memory_order_acquire);
        for (;;) {
            std::optional<std::shared_ptr<List>> next = build(current.get());
            if (!next) return;
            if (_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(*next)),
                                                std::memory_order_acq_rel, std::memory_order_acquire)) {
                return;
            }
        }
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
};

} // namespace Engine
