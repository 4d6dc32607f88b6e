#pragma once

#include "engine/net/HttpRequest.h"

#include <memory>

namespace Vantrel::Web {

class WebRequest;

// Runs web requests on the thread pool: one work item per request waits for its response.
class RequestProcessor {
public:
    // Nothing to set up: the platform client checks every server certificate against the trusted
    // authorities and refuses any with errors.
    static void Init() {}
    // Queues the exchange of a request; a null request is logged and dropped.
    static void CreateRequest(std::shared_ptr<WebRequest> request, ::Engine::HttpRequest httpRequest);
};

} // namespace Vantrel::Web
