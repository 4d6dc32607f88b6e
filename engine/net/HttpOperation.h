#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/net/HttpResponse.h"

namespace Engine {

namespace Detail {
// Shared by an HttpOperation handle and the network thread that runs the exchange.
struct HttpOperationState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;     // guarded by mutex
    HttpResponse response; // written once, before done is set
    std::atomic<bool> doneFlag{false};
    std::atomic<bool> abortRequested{false};
    std::atomic<float> progress{0.0f};
    std::function<void()> wakeNetworkThread; // set before the exchange starts
};
} // namespace Detail

// A handle on one exchange started by HttpClient::Send. Copies share the exchange; dropping every
// handle does not stop it.
class HttpOperation {
public:
    HttpOperation() = default;
    explicit HttpOperation(std::shared_ptr<Detail::HttpOperationState> state) : _state(std::move(state)) {}

    bool valid() const { return _state != nullptr; }
    // The exchange has ended and response() holds its outcome.
    bool isDone() const;
    // Fraction of the body received, 0..1; it never goes down, and is 1 once done.
    float progress() const;
    // Stops the exchange; it ends with HttpError::Aborted unless it had already ended.
    void Abort();
    // The outcome; an empty response until isDone().
    const HttpResponse& response() const;
    // Blocks the calling thread until the exchange has ended and returns its outcome; for work off the
    // main thread. An invalid handle gives an empty response at once.
    const HttpResponse& Wait() const;
    // Blocks the calling thread until the exchange has ended or `seconds` have passed; whether it ended.
    bool WaitFor(double seconds) const;

private:
    std::shared_ptr<Detail::HttpOperationState> _state;
};

} // namespace Engine
