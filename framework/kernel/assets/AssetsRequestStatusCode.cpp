/*
 * Maps the status codes of asset requests to fixed texts, and folds a file downloader's own codes
 * into the asset codes that requests report.
 */
#include "framework/kernel/assets/AssetsRequestStatusCode.h"

namespace Vantrel::Assets {

// The texts are literals, so a returned view stays valid for good. A code without a text, such as
// 404, gives nullopt.
std::optional<std::string_view> AssetsRequestStatusCode::GetMessage(int code) {
    switch (code) {
    case Success:
        return "Loading the resource has loaded successfully.";
    case UnknownError:
        return "Unknown assets request error.";
    case ResourceSaveFailed:
        return "Unknown error while saving the resource on disk.";
    case NoSpaceOnDisk:
        return "Not enough space on disk to save the resource.";
    case ResourceLoadFailed:
        return "Unknown error while loading the resource to memory.";
    case BadWebRequest:
        return "Invalid web request. Check settings of the resource variant in the config.";
    case WebRequestCanceled:
        return "Web request has been cancelled.";
    case AlreadyDownloading:
        return "Already downloading the assets resource by another request.";
    case ClientClosedRequest:
        return "Client closed the request.";
    case ServerError:
        return "Unknown server error.";
    default:
        return std::nullopt;
    }
}

// Codes 100 and 102 share one outcome, so 102 becomes 100. A code not listed here, such as 402,
// becomes UnknownError (1), never Success.
int AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(int code) {
    switch (code) {
    case 0:
        return Success;
    case 100:
    case 102:
        return ResourceSaveFailed;
    case 101:
        return NoSpaceOnDisk;
    case 400:
        return BadWebRequest;
    case 401:
        return WebRequestCanceled;
    case 500:
        return ServerError;
    default:
        return UnknownError;
    }
}

} // namespace Vantrel::Assets
