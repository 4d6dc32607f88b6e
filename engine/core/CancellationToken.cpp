/*
 * Keeps a cancelled flag and a list of callbacks in one state shared by a source and its tokens,
 * both guarded by its mutex. Callbacks run outside the lock, so they may use the token again.
 */
#include "engine/core/CancellationToken.h"

#include <algorithm>

namespace Engine {

bool CancellationToken::IsCancellationRequested() const {
    if (!_state) return false;
    std::lock_guard lock(_state->mutex);
    return _state->cancelled;
}

std::uint64_t CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return 0;
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->cancelled) {
            // Ids start at 1, which leaves 0 free to mean that nothing was registered.
            std::uint64_t id = _state->nextId++;
            _state->callbacks.emplace_back(id, std::move(callback));
            return id;
        }
    }
    callback();
    return 0;
}

void CancellationToken::Unregister(std::uint64_t id) const {
    if (!_state || id == 0) return;
    std::lock_guard lock(_state->mutex);
    auto& callbacks = _state->callbacks;
    callbacks.erase(
        std::remove_if(callbacks.begin(), callbacks.end(), [id](const auto& c) { return c.first == id; }),
        callbacks.end());
}

void CancellationSource::Cancel() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->cancelled) return;
        _state->cancelled = true;
        // The flag is set and the list emptied under one lock, so a callback registered later runs
        // at once and none runs twice.
        callbacks.swap(_state->callbacks);
    }
    for (auto& [id, callback] : callbacks)
        callback();
}

} // namespace Engine
