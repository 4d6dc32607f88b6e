/*
 * A handle onto state shared with the network thread: polling reads atomics, while the waits block
 * on a condition variable under the mutex. A handle without state is never done, yet its waits
 * return at once.
 */
#include "engine/net/HttpOperation.h"

#include <algorithm>

namespace Engine {

bool HttpOperation::isDone() const {
    return _state && _state->doneFlag.load(std::memory_order_acquire);
}

float HttpOperation::progress() const {
    return _state ? _state->progress.load(std::memory_order_relaxed) : 0.0f;
}

void HttpOperation::Abort() {
    if (!_state || isDone()) return;
    // Set before the wake-up, so the woken thread can see the request.
    _state->abortRequested = true;
    if (_state->wakeNetworkThread) _state->wakeNetworkThread();
}

const HttpResponse& HttpOperation::response() const {
    static const HttpResponse Empty;
    return isDone() ? _state->response : Empty;
}

const HttpResponse& HttpOperation::Wait() const {
    static const HttpResponse Empty;
    if (!_state) return Empty;
    std::unique_lock lock(_state->mutex);
    _state->finished.wait(lock, [this] { return _state->done; });
    return _state->response;
}

bool HttpOperation::WaitFor(double seconds) const {
    if (!_state) return true;
    std::unique_lock lock(_state->mutex);
    // Negative times become 0, which just tests the current state; false means the time ran out.
    return _state->finished.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)),
                                     [this] { return _state->done; });
}

} // namespace Engine
