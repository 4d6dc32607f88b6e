#pragma once

#include <optional>
#include <string_view>

namespace Vantrel::Assets {

// Outcomes of asset requests, each with a fixed text.
class AssetsRequestStatusCode {
public:
    static constexpr int Success = 0;
    static constexpr int UnknownError = 1;
    static constexpr int ResourceSaveFailed = 100;
    static constexpr int NoSpaceOnDisk = 101;
    static constexpr int ResourceLoadFailed = 200;
    static constexpr int BadWebRequest = 400;
    static constexpr int WebRequestCanceled = 401;
    static constexpr int AlreadyDownloading = 402;
    static constexpr int ClientClosedRequest = 499;
    static constexpr int ServerError = 500;

    static std::optional<std::string_view> GetMessage(int code);
    // The asset outcome of a file-download outcome.
    static int AnalyzeFileDownloaderStatusCode(int code);
};

} // namespace Vantrel::Assets
