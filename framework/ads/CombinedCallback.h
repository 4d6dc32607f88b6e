#pragma once

#include "engine/core/Delegate.h"

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Vantrel::Advertisements {

// A settable callback: a copyable value holding listeners in attachment order. A listener attaches
// by reading the current value, combining itself into it and writing the result back, and detaches
// the same way with Remove. An empty value stands for "no callback".
template <class... Args> class CombinedCallback {
public:
    using Handler = Engine::Delegate<void(Args...)>;

    // One attached listener; `keepAlive` (may be null) lives as long as the listener stays attached.
    struct Entry {
        Handler handler;
        std::shared_ptr<const void> keepAlive;
    };

    CombinedCallback() = default;
    CombinedCallback(std::nullptr_t) {}
    CombinedCallback(Handler handler) {
        if (handler) _entries.push_back({std::move(handler), nullptr});
    }
    // Any callable becomes a one-listener value.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, CombinedCallback> &&
             !std::is_same_v<std::remove_cvref_t<F>, Handler> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>) CombinedCallback(F&& callable)
        : CombinedCallback(Handler(std::forward<F>(callable))) {}

    // `current` followed by `handler`.
    static CombinedCallback Combine(const CombinedCallback& current, Handler handler,
                                    std::shared_ptr<const void> keepAlive = nullptr) {
        CombinedCallback combined = current;
        if (handler) combined._entries.push_back({std::move(handler), std::move(keepAlive)});
        return combined;
    }
    // `current` followed by every listener of `other`.
    static CombinedCallback Combine(const CombinedCallback& current, const CombinedCallback& other) {
        CombinedCallback combined = current;
        combined._entries.insert(combined._entries.end(), other._entries.begin(), other._entries.end());
        return combined;
    }
    // `current` without the last listener equal to `handler`; unchanged when none is.
    static CombinedCallback Remove(const CombinedCallback& current, const Handler& handler) {
        CombinedCallback removed = current;
        for (std::size_t i = removed._entries.size(); i-- > 0;) {
            if (removed._entries[i].handler == handler) {
                removed._entries.erase(removed._entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        return removed;
    }

    friend CombinedCallback operator+(const CombinedCallback& a, Handler b) { return Combine(a, std::move(b)); }
    friend CombinedCallback operator-(const CombinedCallback& a, const Handler& b) { return Remove(a, b); }

    explicit operator bool() const { return !_entries.empty(); }
    std::size_t Count() const { return _entries.size(); }
    std::span<const Entry> Entries() const { return _entries; }

    // Calls every listener in attachment order, on a copy of the list: a listener that changes the
    // value it was read from does not change this call. An exception leaves at the throwing listener.
    void Invoke(Args... args) const {
        if (_entries.empty()) return;
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot)
            entry.handler(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    std::vector<Entry> _entries;
};

} // namespace Vantrel::Advertisements
