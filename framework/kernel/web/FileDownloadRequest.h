#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/files/TargetDirectory.h"
#include "framework/kernel/web/CoreWebClient.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Vantrel::Web {

// Downloads one URL into one file off the main thread, reports progress as a fraction and ends with
// exactly one outcome (Succeded or Failed, each followed by Executed) and a FileDownloaderStatusCode.
// Subscribe to the events before StartDownload. A request is started once, and must be owned by a
// std::shared_ptr (the download's work item keeps it alive until it ends).
class FileDownloadRequest : public std::enable_shared_from_this<FileDownloadRequest> {
public:
    // Events go through the main-thread queue by default once this is set.
    static inline std::atomic<bool> DispatchEventsToMainThreadByDefault{false};

    FileDownloadRequest(std::string url, std::string destinationPath, int timeout = 0);
    FileDownloadRequest(std::string url, std::string_view relativePath,
                        Utility::TargetDirectory targetDirectory, int timeout = 0);
    // The destination is the URL's file name (the text after its last '/') in the directory.
    FileDownloadRequest(std::string url, Utility::TargetDirectory targetDirectory, int timeout = 0);
    ~FileDownloadRequest();
    FileDownloadRequest(const FileDownloadRequest&) = delete;
    FileDownloadRequest& operator=(const FileDownloadRequest&) = delete;

    ::Engine::Event<float> DownloadProgressChangedTo; // 0..1
    ::Engine::Event<> DownloadProgressChanged;
    ::Engine::Event<> Succeded;
    ::Engine::Event<> Failed;
    ::Engine::Event<> Executed;

    void StartDownload();
    // The download then fails with "Request has been cancelled." and 401.
    void CancelDownload();

    const std::string& FileUrl() const { return _url; }
    // Absolute; empty when a relative path was refused.
    const std::string& DestinationPath() const { return _destinationPath; }
    CoreWebClient& WebClient() { return _client; }

    float DownloadProgress() const { return _progress.load(); }
    bool OverwriteIfExists() const { return _overwriteIfExists; }
    void SetOverwriteIfExists(bool value) { _overwriteIfExists = value; }
    bool Completed() const { return _completed.load(); }
    // The failure text; none on success and before an outcome.
    const std::optional<std::string>& Error() const { return _error; }
    int StatusCode() const { return _statusCode.load(); }
    bool DispatchEventsInMainThread() const { return _dispatchEventsInMainThread; }
    void SetDispatchEventsInMainThread(bool value) { _dispatchEventsInMainThread = value; }
    // The response's Content-Type header; none when absent or before success.
    const std::optional<std::string>& ResponseContentType() const { return _contentType; }

    // Ends the request as failed (a code 0 becomes 1).
    void FailRequest(std::string text, int code);

private:
    friend class FileDownloadProcessor;

    void OnProgress(int percentage);
    void OnCompleted(const CoreWebClient::Completion& completion);
    void Succeed();
    void Raise(::Engine::Event<>& event);

    std::string _url;
    std::string _destinationPath;
    CoreWebClient _client;
    std::atomic<float> _progress{0.0f};
    bool _overwriteIfExists = false;
    std::atomic<bool> _completed{false};
    std::optional<std::string> _error;
    std::atomic<int> _statusCode{0};
    bool _dispatchEventsInMainThread = DispatchEventsToMainThreadByDefault.load();
    std::optional<std::string> _contentType;
};

} // namespace Vantrel::Web
