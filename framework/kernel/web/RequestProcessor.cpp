#include "framework/kernel/web/RequestProcessor.h"

#include "engine/core/ThreadPool.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/web/WebRequest.h"

#include <exception>

namespace Vantrel::Web {

void RequestProcessor::CreateRequest(std::shared_ptr<WebRequest> request, ::Engine::HttpRequest httpRequest) {
    if (!request) {
        Log::Error("The data used for starting a thread is not of type 'ResponseThreadData'.");
        return;
    }
    ::Engine::ThreadPool::Shared().Enqueue([request = std::move(request),
                                            httpRequest = std::move(httpRequest)]() mutable {
        WebResponse response;
        try {
            ::Engine::HttpOperation operation = ::Engine::HttpClient::Send(std::move(httpRequest));
            {
                std::lock_guard lock(request->_mutex);
                request->_operation = operation;
            }
            const ::Engine::HttpResponse result = operation.Wait();
            if (result.IsNetworkError()) {
                response.message = result.errorMessage;
            } else {
                response.success = result.statusCode >= 200 && result.statusCode < 300;
                if (!response.success) {
                    response.message =
                        "The remote server returned an error: (" + std::to_string(result.statusCode) + ").";
                }
                response.Text = std::string(result.BodyText());
                response.code = static_cast<int>(result.statusCode);
                std::lock_guard lock(request->_mutex);
                request->_responseHeaders = result.headers;
            }
        } catch (const std::exception& error) {
            Log::ErrorFormat("Unhandled exception with request ({0})\n{1}", "std::exception", error.what());
        }
        request->Finish(std::move(response));
    });
}

} // namespace Vantrel::Web
