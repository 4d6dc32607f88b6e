#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Web {
class FileDownloadRequest;
}

namespace Vantrel::Assets {

class IAssetFileDownloadRequest;
using AssetDownloadProgress = std::function<void(float)>;
using AssetDownloadCallback = std::function<void(IAssetFileDownloadRequest&)>;

// A download into the asset cache, as its caller sees it.
class IAssetFileDownloadRequest {
public:
    virtual ~IAssetFileDownloadRequest() = default;

    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    // An AssetsRequestStatusCode.
    virtual int StatusCode() const = 0;
    virtual void SetStatusCode(int value) = 0;
    virtual std::string Error() const = 0;
    // Absolute; after success the cached file with its content-type extension. Empty when unknown.
    virtual std::string DestinationPath() const = 0;
    // Relative to the persistent-data directory.
    virtual std::string DownloadedFileLocation() const = 0;
    virtual const std::string& FileUrl() const = 0;
    virtual void StartDownload(AssetDownloadProgress progressChangedTo,
                               AssetDownloadCallback downloadSucceeded,
                               AssetDownloadCallback downloadFailed) = 0;
    virtual void StartDownload() = 0;
    virtual void CancelDownload() = 0;
};

// A version-tagged download into the persistent-data directory: on success the file gets its sidecar
// and the extension of its content type; on failure whatever was left is deleted. Events arrive on
// the main thread. Owned by a std::shared_ptr.
class AssetFileDownloadRequest final : public IAssetFileDownloadRequest,
                                       public std::enable_shared_from_this<AssetFileDownloadRequest> {
public:
    AssetFileDownloadRequest(std::string url, std::string relativeSavePath, std::uint32_t version,
                             int timeout);
    ~AssetFileDownloadRequest() override;

    bool IsDone() const override { return _isDone; }
    bool IsSuccessful() const override { return _isSuccessful; }
    int StatusCode() const override { return _statusCode; }
    void SetStatusCode(int value) override { _statusCode = value; }
    std::string Error() const override;
    std::string DestinationPath() const override;
    std::string DownloadedFileLocation() const override { return _downloadedFileLocation; }
    const std::string& FileUrl() const override;
    void StartDownload(AssetDownloadProgress progressChangedTo, AssetDownloadCallback downloadSucceeded,
                       AssetDownloadCallback downloadFailed) override;
    void StartDownload() override { StartDownload(nullptr, nullptr, nullptr); }
    void CancelDownload() override;

    // The download underneath, for handlers that must run before this request's own.
    Web::FileDownloadRequest& FileRequest() { return *_request; }
    // A larger download fails; 0: no cap.
    void SetMaxBytes(std::int64_t bytes);
    // When set (lower-case hexadecimal SHA-256), a download that does not match fails and is deleted.
    void SetExpectedSha256(std::string digest) { _expectedSha256 = std::move(digest); }

    // Ends the request without a download (served from the cache, or refused before it started).
    void Finalize(bool success);
    // Adds another caller's callbacks to a download that has started and not ended: they run after
    // the first caller's, with this request. False when there is no running download to join.
    bool Join(AssetDownloadProgress progressChangedTo, AssetDownloadCallback downloadSucceeded,
              AssetDownloadCallback downloadFailed);

private:
    void OnSucceeded();
    void OnFailed();
    void Fail(std::string error, int statusCode);
    // Ends the request and tells the first caller, then those that joined.
    void Report(bool success);
    // The game quits without waiting for downloads: the transfer stops and the callbacks, which keep
    // this request (and often its owners) alive, are let go without being called.
    void OnQuitting();
    void UnsubscribeQuitting();

    struct Joined {
        AssetDownloadCallback succeeded;
        AssetDownloadCallback failed;
        ::Engine::Event<float>::Handler progress;
    };

    std::shared_ptr<Web::FileDownloadRequest> _request;
    std::string _relativeSavePath;
    std::uint32_t _version;
    std::string _downloadedFileLocation;
    std::string _expectedSha256;
    std::string _ownError;
    bool _isDone = false;
    bool _isSuccessful = false;
    int _statusCode = 0;
    bool _started = false;
    AssetDownloadProgress _progress;
    AssetDownloadCallback _succeeded;
    AssetDownloadCallback _failed;
    ::Engine::Event<float>::Handler _progressHandler;
    ::Engine::Event<>::Handler _succeededHandler;
    ::Engine::Event<>::Handler _failedHandler;
    std::vector<Joined> _joined;
    bool _quitSubscribed = false;
};

// A request that failed before it could start.
class FailedProcessingAssetFileDownloadRequest final : public IAssetFileDownloadRequest {
public:
    explicit FailedProcessingAssetFileDownloadRequest(std::string fileUrl) : _fileUrl(std::move(fileUrl)) {}

    bool IsDone() const override { return true; }
    bool IsSuccessful() const override { return false; }
    int StatusCode() const override { return _statusCode; }
    void SetStatusCode(int value) override { _statusCode = value; }
    std::string Error() const override { return "Request failed during processing."; }
    std::string DestinationPath() const override { return {}; }
    std::string DownloadedFileLocation() const override { return {}; }
    const std::string& FileUrl() const override { return _fileUrl; }
    void StartDownload(AssetDownloadProgress, AssetDownloadCallback, AssetDownloadCallback) override {}
    void StartDownload() override {}
    void CancelDownload() override {}

private:
    int _statusCode = 0;
    std::string _fileUrl;
};

} // namespace Vantrel::Assets
