#pragma once

#include <memory>

namespace Vantrel::Web {

class FileDownloadRequest;

// Runs file downloads on the thread pool: one work item per download watches it, gives it up as timed
// out when no data came for the client's timeout, and hands its outcome to the request.
class FileDownloadProcessor {
public:
    // Queues the work item; a null request is an ArgumentException.
    static void CreateRequest(std::shared_ptr<FileDownloadRequest> request);
};

} // namespace Vantrel::Web
