#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

namespace Detail {
struct CancellationState {
    std::mutex mutex;
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
} // namespace Detail

// Asks work started with it to stop. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;

    // Runs `callback` once when cancellation is requested: at once, on this thread, when it already was;
    // otherwise on the thread that cancels. Returns an id for Unregister (0 when it ran at once or the
    // token can never be cancelled).
    std::uint64_t Register(std::function<void()> callback) const;
    void Unregister(std::uint64_t id) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::CancellationState> _state;
};

// Owns a cancellation and hands out tokens for it.
class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<Detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    // Marks the tokens cancelled and runs their registered callbacks once.
    void Cancel();
    bool IsCancellationRequested() const { return Token().IsCancellationRequested(); }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Engine
