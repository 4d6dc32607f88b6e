#pragma once

#include "engine/core/Event.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace Vantrel::Web {

// The platform download of one URL into one file, with a timeout, a size cap, percentage progress,
// cancellation and the HTTP status of the last response. One download at a time.
class CoreWebClient {
public:
    // How a download ended, handed to DownloadFileCompleted once.
    struct Completion {
        const ::Engine::HttpResponse* response = nullptr; // the last response, or why there is none
        bool cancelled = false;
    };

    static constexpr int DefaultTimeout = 60000;

    // Raised on the network thread with the percentage received (0..100).
    ::Engine::Event<int> DownloadProgressChanged;
    // Raised once per download by whoever calls RaiseCompletion after the download ended.
    std::function<void(const Completion&)> DownloadFileCompleted;

    // Milliseconds without data after which the download fails; values below 1 are ignored.
    int Timeout() const { return _timeout; }
    void SetTimeout(int milliseconds) {
        if (milliseconds >= 1) _timeout = milliseconds;
    }
    // A larger body fails the download; 0: no cap.
    std::int64_t MaxBytes() const { return _maxBytes; }
    void SetMaxBytes(std::int64_t bytes) { _maxBytes = bytes < 0 ? 0 : bytes; }

    // Starts the download and returns at once; the file appears only once it is complete.
    void DownloadFileAsync(const std::string& url, const std::string& destinationPath);
    bool IsBusy() const;
    // Stops the download; it then ends as cancelled.
    void CancelAsync();
    // Hands the outcome of an ended download to DownloadFileCompleted, once; false while it runs or
    // when it was handed already.
    bool RaiseCompletion();
    // The next RaiseCompletion does nothing (a download given up as timed out ends without an outcome).
    void DetachCompletion() { _completionTaken.store(true); }

    // The HTTP status of the last response; 400 when there was none.
    int StatusCode() const;

private:
    int _timeout = DefaultTimeout;
    std::int64_t _maxBytes = 0;
    mutable std::mutex _mutex;
    ::Engine::HttpOperation _operation; // guarded by _mutex
    std::atomic<bool> _cancelled{false};
    std::atomic<bool> _completionTaken{false};
};

} // namespace Vantrel::Web
