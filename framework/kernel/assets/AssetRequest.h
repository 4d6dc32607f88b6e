#pragma once

#include <memory>
#include <string>

namespace Vantrel::Assets {

class IAssetFileDownloadRequest;

enum class AssetRequestState { Idle = 0, Downloading = 1, Loading = 2 };

// A download or load of one asset, observed by its caller.
class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;

    virtual AssetRequestState State() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual const std::string& Error() const = 0;
    virtual void SetError(std::string value) = 0;
    virtual int StatusCode() const = 0;
    virtual void SetStatusCode(int value) = 0;
    virtual float Progress() const = 0;
    virtual void CancelDownload() = 0;
};

class AssetRequest : public virtual IAssetRequest {
public:
    AssetRequestState State() const override { return _state; }
    void SetState(AssetRequestState value) { _state = value; }
    bool IsDone() const override { return _isDone; }
    bool IsSuccessful() const override { return _isSuccessful; }
    const std::string& Error() const override { return _error; }
    void SetError(std::string value) override { _error = std::move(value); }
    int StatusCode() const override { return _statusCode; }
    void SetStatusCode(int value) override { _statusCode = value; }
    float Progress() const override { return _progress; }
    virtual void SetProgress(float value) { _progress = value; }

    const std::shared_ptr<IAssetFileDownloadRequest>& FileDownloadRequest() const {
        return _fileDownloadRequest;
    }
    void SetFileDownloadRequest(std::shared_ptr<IAssetFileDownloadRequest> value) {
        _fileDownloadRequest = std::move(value);
    }

    virtual void Finish(bool success);
    void CancelDownload() override;

protected:
    // Texture and bundle requests tell their listeners here.
    virtual void RaiseFinished() {}

private:
    AssetRequestState _state = AssetRequestState::Idle;
    bool _isDone = false;
    bool _isSuccessful = false;
    std::string _error;
    int _statusCode = 0;
    float _progress = 0.0f;
    std::shared_ptr<IAssetFileDownloadRequest> _fileDownloadRequest;
};

} // namespace Vantrel::Assets
