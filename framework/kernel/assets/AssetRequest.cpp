#include "framework/kernel/assets/AssetRequest.h"

#include "framework/kernel/assets/AssetFileDownloadRequest.h"
#include "framework/kernel/assets/AssetsRequestStatusCode.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Assets {

void AssetRequest::Finish(bool success) {
    if (success) {
        _isSuccessful = true;
        Log::Info("Asset request has been completed.");
    } else {
        _isSuccessful = false;
        if (_error.empty()) {
            _error = "Unknown texture request error.";
            _statusCode = AssetsRequestStatusCode::UnknownError;
            Log::Error("Asset request finished with an unknown error.");
        } else {
            Log::ErrorFormat("Asset request finished with an error: \"{0}\".", _error);
        }
    }
    SetProgress(1.0f);
    _state = AssetRequestState::Idle;
    _isDone = true;
    RaiseFinished();
}

void AssetRequest::CancelDownload() {
    if (_state != AssetRequestState::Downloading) {
        Log::Warning("Cannot cancel request which is currently not downloading file.");
        return;
    }
    if (_fileDownloadRequest) _fileDownloadRequest->CancelDownload();
    _isSuccessful = false;
    _error = "Client closed the request.";
    _statusCode = AssetsRequestStatusCode::ClientClosedRequest;
    SetProgress(1.0f);
    _state = AssetRequestState::Idle;
    _isDone = true;
    if (_statusCode == AssetsRequestStatusCode::ClientClosedRequest) RaiseFinished();
}

} // namespace Vantrel::Assets
