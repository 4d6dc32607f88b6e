#include "framework/kernel/assets/AssetFileDownloadRequest.h"

#include "engine/core/Application.h"
#include "engine/crypto/Digest.h"
#include "engine/io/Files.h"
#include "framework/kernel/IOException.h"
#include "framework/kernel/assets/AssetsRequestStatusCode.h"
#include "framework/kernel/assets/AssetsUtility.h"
#include "framework/kernel/assets/Cache.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/web/FileDownloadRequest.h"

#include <exception>
#include <utility>

namespace Vantrel::Assets {
namespace {

using Utility::FileUtility;

bool IsDiskFull(const std::exception& error) {
    const auto* io = dynamic_cast<const IOException*>(&error);
    return io && io->Error() == Engine::IoError::DiskFull;
}

} // namespace

AssetFileDownloadRequest::AssetFileDownloadRequest(std::string url, std::string relativeSavePath,
                                                   std::uint32_t version, int timeout)
    : _request(std::make_shared<Web::FileDownloadRequest>(std::move(url), std::string_view(relativeSavePath),
                                                          Cache::CacheTargetDirectory, timeout)),
      _relativeSavePath(std::move(relativeSavePath)), _version(version),
      _downloadedFileLocation(_relativeSavePath) {
    _request->SetOverwriteIfExists(true);
    _request->SetDispatchEventsInMainThread(true);
}

AssetFileDownloadRequest::~AssetFileDownloadRequest() { UnsubscribeQuitting(); }

void AssetFileDownloadRequest::UnsubscribeQuitting() {
    if (!std::exchange(_quitSubscribed, false)) return;
    ::Engine::Application::quitting.Remove(::Engine::Event<>::Handler(this, &AssetFileDownloadRequest::OnQuitting));
}

void AssetFileDownloadRequest::OnQuitting() {
    if (_isDone) return;
    const std::shared_ptr<AssetFileDownloadRequest> keep = shared_from_this();
    _succeeded = nullptr;
    _failed = nullptr;
    for (Joined& other : std::exchange(_joined, {}))
        if (other.progress) _request->DownloadProgressChangedTo.Remove(other.progress);
    _request->CancelDownload();
    Finalize(false);
}

std::string AssetFileDownloadRequest::Error() const {
    if (!_ownError.empty()) return _ownError;
    return _request->Error().value_or("");
}

std::string AssetFileDownloadRequest::DestinationPath() const {
    return FileUtility::GetGlobalPathToFile(_relativeSavePath, Cache::CacheTargetDirectory).value_or("");
}

const std::string& AssetFileDownloadRequest::FileUrl() const {
    return _request->FileUrl();
}

void AssetFileDownloadRequest::SetMaxBytes(std::int64_t bytes) {
    _request->WebClient().SetMaxBytes(bytes);
}

void AssetFileDownloadRequest::StartDownload(AssetDownloadProgress progressChangedTo,
                                             AssetDownloadCallback downloadSucceeded,
                                             AssetDownloadCallback downloadFailed) {
    if (_isDone) {
        Log::Error("The download process has already been finalized.");
        return;
    }
    if (_started) {
        Log::Error("The download process has already been started");
        return;
    }
    _started = true;
    _progress = std::move(progressChangedTo);
    _succeeded = std::move(downloadSucceeded);
    _failed = std::move(downloadFailed);
    // The handlers keep this request alive until its outcome; they are removed then.
    std::shared_ptr<AssetFileDownloadRequest> self = shared_from_this();
    if (_progress) {
        _progressHandler = ::Engine::Event<float>::Handler([self](float value) {
            if (self->_progress) self->_progress(value);
        });
        _request->DownloadProgressChangedTo.Add(_progressHandler);
    }
    _succeededHandler = ::Engine::Event<>::Handler([self] { self->OnSucceeded(); });
    _failedHandler = ::Engine::Event<>::Handler([self] { self->OnFailed(); });
    _request->Succeded.Add(_succeededHandler);
    _request->Failed.Add(_failedHandler);
    ::Engine::Application::quitting.Add(::Engine::Event<>::Handler(this, &AssetFileDownloadRequest::OnQuitting));
    _quitSubscribed = true;
    _request->StartDownload();
}

void AssetFileDownloadRequest::CancelDownload() {
    _request->CancelDownload();
}

bool AssetFileDownloadRequest::Join(AssetDownloadProgress progressChangedTo,
                                    AssetDownloadCallback downloadSucceeded,
                                    AssetDownloadCallback downloadFailed) {
    if (!_started || _isDone) return false;
    Joined joined{std::move(downloadSucceeded), std::move(downloadFailed), nullptr};
    if (progressChangedTo) {
        joined.progress = ::Engine::Event<float>::Handler(std::move(progressChangedTo));
        _request->DownloadProgressChangedTo.Add(joined.progress);
    }
    _joined.push_back(std::move(joined));
    return true;
}

void AssetFileDownloadRequest::Report(bool success) {
    AssetDownloadCallback succeeded = std::exchange(_succeeded, nullptr);
    AssetDownloadCallback failed = std::exchange(_failed, nullptr);
    std::vector<Joined> joined = std::exchange(_joined, {});
    for (Joined& other : joined) {
        if (other.progress) _request->DownloadProgressChangedTo.Remove(other.progress);
    }
    const int statusCode = _statusCode;
    Finalize(success);
    if (!success && statusCode != 0) _statusCode = statusCode;
    if (success ? succeeded : failed) (success ? succeeded : failed)(*this);
    for (Joined& other : joined) {
        AssetDownloadCallback& callback = success ? other.succeeded : other.failed;
        if (callback) callback(*this);
    }
}

void AssetFileDownloadRequest::Finalize(bool success) {
    _isSuccessful = success;
    _isDone = true;
    _statusCode = AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(_request->StatusCode());
    // The callbacks and handlers often hold whoever holds this request: let go of them now.
    _progress = nullptr;
    if (_progressHandler)
        _request->DownloadProgressChangedTo.Remove(std::exchange(_progressHandler, nullptr));
    if (_succeededHandler) _request->Succeded.Remove(std::exchange(_succeededHandler, nullptr));
    if (_failedHandler) _request->Failed.Remove(std::exchange(_failedHandler, nullptr));
    UnsubscribeQuitting();
}

void AssetFileDownloadRequest::Fail(std::string error, int statusCode) {
    Cache::DeleteFile(_relativeSavePath, true);
    _ownError = std::move(error);
    _statusCode = statusCode;
    Report(false);
}

void AssetFileDownloadRequest::OnSucceeded() {
    std::shared_ptr<AssetFileDownloadRequest> keep = shared_from_this();
    if (!_expectedSha256.empty()) {
        const auto path = FileUtility::GetGlobalPathToFile(_relativeSavePath, Cache::CacheTargetDirectory);
        const auto bytes = path ? Engine::Files::ReadBytes(*path) : std::nullopt;
        if (!bytes || Engine::Digest::ToHex(Engine::Digest::Sha256(*bytes)) != _expectedSha256) {
            Log::ErrorFormat("Downloaded asset '{0}' does not match its configured digest.",
                             _relativeSavePath);
            Fail("Downloaded file does not match its configured digest.",
                 AssetsRequestStatusCode::ResourceSaveFailed);
            return;
        }
    }
    const std::string mimeType = _request->ResponseContentType().value_or("");
    const std::string extension = AssetsUtility::ExtensionForContentType(mimeType);
    try {
        Cache::CreateFileMeta(_relativeSavePath, _version, mimeType, extension);
        if (!extension.empty()) {
            const std::string target = _relativeSavePath + extension;
            // An older copy under the same name gives way to the new one.
            if (FileUtility::FileExists(target, Cache::CacheTargetDirectory))
                Cache::DeleteExistedFile(target);
            if (!FileUtility::MoveFile(_relativeSavePath, target, Cache::CacheTargetDirectory)) {
                throw IOException("Cannot move the download to " + target);
            }
            _relativeSavePath = target;
        }
        _downloadedFileLocation = _relativeSavePath;
    } catch (const std::exception& error) {
        if (IsDiskFull(error)) {
            Log::ErrorFormat(
                "Could not create meta file for asset '{0}' in version '{1}', because disk is full.",
                _relativeSavePath, _version);
        } else {
            Log::ErrorFormat(
                "Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
                _relativeSavePath, _version);
        }
        Fail(error.what(), AssetsRequestStatusCode::ResourceSaveFailed);
        return;
    }
    Report(true);
}

void AssetFileDownloadRequest::OnFailed() {
    std::shared_ptr<AssetFileDownloadRequest> keep = shared_from_this();
    Cache::DeleteFile(_relativeSavePath, true);
    _statusCode = 0;
    Report(false);
}

} // namespace Vantrel::Assets
