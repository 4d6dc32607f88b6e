/*
 * Runs one file download over the engine's HTTP client and delivers its outcome when asked. A
 * mutex guards the operation handle, while two atomic flags record a cancellation and whether the
 * outcome was taken. The end of a transfer raises nothing by itself: the owner polls IsBusy and
 * then calls RaiseCompletion.
 */
#include "framework/kernel/web/CoreWebClient.h"

#include "engine/net/HttpClient.h"

#include <cmath>

namespace Vantrel::Web {

void CoreWebClient::DownloadFileAsync(const std::string& url, const std::string& destinationPath) {
    ::Engine::HttpRequest request;
    request.url = url;
    request.downloadPath = destinationPath;
    request.maxBodyBytes = _maxBytes;
    // The download's own watch fails a silent transfer after Timeout; the transfer's limit is the
    // backstop, a second later.
    request.stallTimeoutSeconds = _timeout / 1000.0 + 1.0;
    request.onProgress = [this](float fraction) {
        // The small offset lets a product such as 28.99999 count as 29; 99.9 still gives 99.
        DownloadProgressChanged.Invoke(static_cast<int>(std::floor(fraction * 100.0f + 0.0001f)));
    };
    // Clears what the previous download left behind before the new one can end.
    _cancelled.store(false);
    _completionTaken.store(false);
    std::lock_guard lock(_mutex);
    _operation = ::Engine::HttpClient::Send(std::move(request));
}

bool CoreWebClient::IsBusy() const {
    std::lock_guard lock(_mutex);
    return _operation.valid() && !_operation.isDone();
}

void CoreWebClient::CancelAsync() {
    _cancelled.store(true);
    std::lock_guard lock(_mutex);
    if (_operation.valid()) _operation.Abort();
}

bool CoreWebClient::RaiseCompletion() {
    ::Engine::HttpOperation operation;
    {
        std::lock_guard lock(_mutex);
        // Works on a copy of the handle, so the callback runs with the mutex free and may call
        // IsBusy or StatusCode.
        operation = _operation;
    }
    if (!operation.valid() || !operation.isDone()) return false;
    // The exchange lets one caller through, even when several arrive together.
    if (_completionTaken.exchange(true)) return false;
    Completion completion;
    completion.response = &operation.response();
    // Both must hold: a cancel that came after the transfer had ended does not relabel its result.
    completion.cancelled = _cancelled.load() && operation.response().error == ::Engine::HttpError::Aborted;
    if (DownloadFileCompleted) DownloadFileCompleted(completion);
    return true;
}

int CoreWebClient::StatusCode() const {
    std::lock_guard lock(_mutex);
    if (!_operation.valid() || !_operation.isDone()) return 400;
    const long status = _operation.response().statusCode;
    return status > 0 ? static_cast<int>(status) : 400;
}

} // namespace Vantrel::Web
