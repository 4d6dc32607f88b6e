#pragma once

#include <optional>
#include <string_view>

namespace Vantrel::Web {

// Outcomes of a file download, each with a fixed text.
class FileDownloaderStatusCode {
public:
    static constexpr int Success = 0;
    static constexpr int UnknownError = 1;
    static constexpr int Timeout = 2;
    static constexpr int FileSaveFailed = 100;
    static constexpr int NoSpaceOnDisk = 101;
    static constexpr int FileAlreadyExist = 102;
    static constexpr int BadWebRequest = 400;
    static constexpr int WebRequestCanceled = 401;
    static constexpr int ServerError = 500;

    // The text of a code; none for any other code.
    static std::optional<std::string_view> GetMessage(int code);
    // The outcome an HTTP status stands for: 2xx succeed, 5xx are server errors, everything else is a
    // bad request.
    static int AnalyzeHttpStatusCode(long httpStatusCode);
};

} // namespace Vantrel::Web
