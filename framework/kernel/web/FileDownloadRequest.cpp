#include "framework/kernel/web/FileDownloadRequest.h"

#include "engine/core/StringFormat.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/web/FileDownloadProcessor.h"
#include "framework/kernel/web/FileDownloaderStatusCode.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Vantrel::Web {
namespace {

std::string FileNameOfUrl(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::string Message(int code) {
    return std::string(FileDownloaderStatusCode::GetMessage(code).value_or(""));
}

bool IsDiskFull(const std::error_code& error) {
    return error == std::errc::no_space_on_device || error.value() == EDQUOT;
}

} // namespace

FileDownloadRequest::FileDownloadRequest(std::string url, std::string destinationPath, int timeout)
    : _url(std::move(url)), _destinationPath(std::move(destinationPath)) {
    _client.SetTimeout(timeout);
    _client.DownloadProgressChanged.Add([this](int percentage) { OnProgress(percentage); });
    _client.DownloadFileCompleted = [this](const CoreWebClient::Completion& completion) {
        OnCompleted(completion);
    };
}

FileDownloadRequest::FileDownloadRequest(std::string url, std::string_view relativePath,
                                         Utility::TargetDirectory targetDirectory, int timeout)
    : FileDownloadRequest(
          std::move(url),
          Utility::FileUtility::GetGlobalPathToFile(relativePath, targetDirectory).value_or(""), timeout) {}

FileDownloadRequest::FileDownloadRequest(std::string url, Utility::TargetDirectory targetDirectory,
                                         int timeout)
    : FileDownloadRequest(url, std::string_view(FileNameOfUrl(url)), targetDirectory, timeout) {}

FileDownloadRequest::~FileDownloadRequest() = default;

void FileDownloadRequest::StartDownload() {
    namespace fs = std::filesystem;
    if (_destinationPath.empty()) {
        // A relative destination that would leave its directory was refused when it was resolved.
        FailRequest("Invalid destination path for " + _url + ".", FileDownloaderStatusCode::FileSaveFailed);
        return;
    }
    std::error_code error;
    if (!_overwriteIfExists && fs::exists(_destinationPath, error)) {
        FailRequest(::Engine::Format("Destination target file ({0}) exists. Set OverwriteIfExists to "
                                     "true, if you want to enable file overwrites.",
                                     _destinationPath),
                    FileDownloaderStatusCode::FileAlreadyExist);
        return;
    }
    const fs::path parent = fs::path(_destinationPath).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        fs::create_directories(parent, error);
        if (error) {
            const std::string message = error.message();
            if (IsDiskFull(error)) {
                Log::ErrorFormat("Can't start download, because disk is full. HResult: {0}, Message: {1} ",
                                 Utility::FileUtility::GetHResultFromErrorCode(error.value()), message);
                FailRequest("There is no space on the disk.", FileDownloaderStatusCode::NoSpaceOnDisk);
            } else if (error == std::errc::permission_denied || error == std::errc::read_only_file_system) {
                Log::ErrorFormat("Can't start download, because cannot create directory: Permission denied. "
                                 "Message: {0} ",
                                 message);
                FailRequest("Can't start download, because cannot create directory: Permission denied.",
                            FileDownloaderStatusCode::UnknownError);
            } else {
                FailRequest("IOException: " + message, FileDownloaderStatusCode::UnknownError);
            }
            return;
        }
    }
    FileDownloadProcessor::CreateRequest(shared_from_this());
}

void FileDownloadRequest::CancelDownload() {
    _client.CancelAsync();
}

void FileDownloadRequest::OnProgress(int percentage) {
    const float fraction = static_cast<float>(percentage) / 100.0f;
    _progress.store(fraction);
    Raise(DownloadProgressChanged);
    if (DownloadProgressChangedTo.IsEmpty()) return;
    if (_dispatchEventsInMainThread) {
        CoreSeam::ExecuteOnMainThread(
            [self = weak_from_this().lock(), fraction] { self->DownloadProgressChangedTo.Invoke(fraction); });
    } else {
        DownloadProgressChangedTo.Invoke(fraction);
    }
}

void FileDownloadRequest::OnCompleted(const CoreWebClient::Completion& completion) {
    const ::Engine::HttpResponse& response = *completion.response;
    if (completion.cancelled) {
        FailRequest("Request has been cancelled.", FileDownloaderStatusCode::WebRequestCanceled);
        return;
    }
    if (response.error == ::Engine::HttpError::Timeout) {
        FailRequest(Message(FileDownloaderStatusCode::Timeout), FileDownloaderStatusCode::Timeout);
        return;
    }
    if (response.IsNetworkError()) {
        if (response.errorMessage.find("No space left on device") != std::string::npos) {
            Log::Error("Can't start download, because disk is full");
            FailRequest("There is no space on the disk to download the file",
                        FileDownloaderStatusCode::NoSpaceOnDisk);
            return;
        }
        FailRequest(response.errorMessage,
                    FileDownloaderStatusCode::AnalyzeHttpStatusCode(_client.StatusCode()));
        return;
    }
    if (response.statusCode < 200 || response.statusCode >= 300) {
        FailRequest("The remote server returned an error: (" + std::to_string(response.statusCode) + ").",
                    FileDownloaderStatusCode::AnalyzeHttpStatusCode(response.statusCode));
        return;
    }
    _contentType = response.headers.Get("Content-Type");
    Succeed();
}

void FileDownloadRequest::Succeed() {
    _statusCode.store(FileDownloaderStatusCode::Success);
    _completed.store(true);
    Raise(Succeded);
    Raise(Executed);
}

void FileDownloadRequest::FailRequest(std::string text, int code) {
    _error = std::move(text);
    if (code == FileDownloaderStatusCode::Success) code = FileDownloaderStatusCode::UnknownError;
    _completed.store(true);
    _statusCode.store(code);
    Raise(Failed);
    Raise(Executed);
}

void FileDownloadRequest::Raise(::Engine::Event<>& event) {
    if (event.IsEmpty()) return;
    if (_dispatchEventsInMainThread) {
        // The request lives until its queued events have run.
        std::shared_ptr<FileDownloadRequest> self = weak_from_this().lock();
        CoreSeam::ExecuteOnMainThread([self, &event] { event.Invoke(); });
    } else {
        event.Invoke();
    }
}

} // namespace Vantrel::Web
