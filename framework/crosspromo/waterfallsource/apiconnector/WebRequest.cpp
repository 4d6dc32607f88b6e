#include "framework/crosspromo/waterfallsource/apiconnector/WebRequest.h"

#include "engine/net/HttpClient.h"

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking {

bool WebRequestAsyncOperation::isDone() const { return _request->IsDone(); }

float WebRequestAsyncOperation::progress() const { return _request->Progress(); }

void WebRequestAsyncOperation::OnCompleted(std::function<void()> continuation) {
    if (!continuation) return;
    if (_completed) {
        continuation();
        return;
    }
    _continuations.push_back(std::move(continuation));
}

void WebRequestAsyncOperation::Complete() {
    if (_completed) return;
    _completed = true;
    const std::vector<std::function<void()>> continuations = std::exchange(_continuations, {});
    for (const auto& continuation : continuations)
        continuation();
}

WebRequest::WebRequest(std::string url) {
    message.method = Engine::HttpMethod::Get;
    message.url = std::move(url);
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    message.headers.Set(name, value);
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (IsSent()) return _operation.lock();
    auto operation = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    _operation = operation;
    // The answer arrives on the main thread; the operation keeps the request alive until then.
    _handle = Engine::HttpClient::Send(message, [operation](const Engine::HttpResponse&) { operation->Complete(); });
    return operation;
}

const Engine::HttpResponse& WebRequest::Response() const { return IsDone() ? _handle.response() : _empty; }

WebRequestResult WebRequest::Result() const {
    if (!IsDone()) return WebRequestResult::InProgress;
    const Engine::HttpResponse& response = Response();
    switch (response.error) {
    case Engine::HttpError::None:
        return response.statusCode >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
    case Engine::HttpError::Other:
        return WebRequestResult::DataProcessingError;
    case Engine::HttpError::Connect:
    case Engine::HttpError::Resolve:
    case Engine::HttpError::Tls:
    case Engine::HttpError::Timeout:
    case Engine::HttpError::Aborted:
        break;
    }
    return WebRequestResult::ConnectionError;
}

std::string WebRequest::Error() const {
    if (!IsDone()) return {};
    const Engine::HttpResponse& response = Response();
    if (response.IsNetworkError())
        return response.errorMessage.empty() ? std::string(Engine::HttpErrorName(response.error))
                                             : response.errorMessage;
    if (response.statusCode >= 400) return "HTTP/1.1 " + std::to_string(response.statusCode);
    return {};
}

void WebRequest::WaitForEnd() const {
    if (_handle.valid()) _handle.Wait();
}

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking
