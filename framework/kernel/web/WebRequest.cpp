#include "framework/kernel/web/WebRequest.h"

#include "engine/net/HttpRequest.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/web/RequestProcessor.h"
#include "framework/kernel/web/UrlEncodedPayload.h"

namespace Vantrel::Web {

const std::array<std::string_view, 14> WebRequest::RestrictedHeaders = {
    "Accept", "Connection", "Content-Length",    "Content-Type", "Date",
    "Expect", "Host",       "If-Modified-Since", "Keep-Alive",   "Proxy-Connection",
    "Range",  "Referer",    "Transfer-Encoding", "User-Agent"};

WebRequest::WebRequest(std::string url)
    : WebRequest(std::move(url), UrlEncodedPayload::CreateFromDictionary(nullptr)) {}

WebRequest::WebRequest(std::string url, std::shared_ptr<IWebRequestPayload> payload)
    : _url(std::move(url)),
      _payload(payload ? std::move(payload) : UrlEncodedPayload::CreateFromDictionary(nullptr)) {
    _contentType = _payload->ContentType();
    _method = _payload->DefaultMethod();
}

std::string WebRequest::FullUrl() const {
    return _payload->AttachToUri() ? _url + _payload->Payload() : _url;
}

void WebRequest::SetRequestHeader(const std::string& name, std::string value) {
    for (auto it = _headers.begin(); it != _headers.end(); ++it) {
        if (::Engine::HttpHeaders::NameEquals(it->first, name)) {
            _headers.erase(it);
            break;
        }
    }
    _headers[name] = std::move(value);
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    std::lock_guard lock(_mutex);
    if (!_responseHeaders) return std::nullopt;
    return _responseHeaders->Get(name);
}

void WebRequest::Send(Callback callback) {
    _callback = std::move(callback);
    _sent = true;
    RequestProcessor::Init();

    ::Engine::HttpRequest request;
    request.url = FullUrl();
    const std::optional<::Engine::HttpMethod> method = ::Engine::ParseHttpMethod(_method);
    if (!method) {
        Finish(WebResponse{std::nullopt, "The method '" + _method + "' is not supported.", 0, false});
        return;
    }
    request.method = *method;
    request.contentType = _contentType;
    request.timeoutSeconds = _timeout > 0 ? _timeout / 1000.0 : 0.0;
    request.automaticDecompression = _automaticDecompression;
    request.maxMemoryBodyBytes = _maxResponseBytes;
    for (const auto& [name, value] : _headers) {
        if (::Engine::HttpHeaders::NameEquals(name, "Content-Type")) {
            request.contentType = value;
        } else if (::Engine::HttpHeaders::NameEquals(name, "Content-Length")) {
            continue; // always the length of the body sent
        } else if (!::Engine::HttpHeaders::IsValidName(name) || !::Engine::HttpHeaders::IsValidValue(value)) {
            Finish(WebResponse{std::nullopt, "The header '" + name + "' is not valid.", 0, false});
            return;
        } else {
            request.headers.Set(name, value);
        }
    }
    if (!_authorization.empty()) {
        if (!::Engine::HttpHeaders::IsValidValue(_authorization)) {
            Finish(WebResponse{std::nullopt, "The Authorization header is not valid.", 0, false});
            return;
        }
        request.headers.Set("Authorization", _authorization);
    }
    if (const auto& body = _payload->BinaryData()) request.body = *body;
    RequestProcessor::CreateRequest(shared_from_this(), std::move(request));
}

void WebRequest::Abort() {
    std::lock_guard lock(_mutex);
    if (_operation.valid()) _operation.Abort();
}

void WebRequest::Finish(WebResponse response) {
    auto finish = [self = weak_from_this().lock(), this, response = std::move(response)]() mutable {
        _response = std::move(response);
        (_response->success ? Succeeded : Failed).Invoke();
        Executed.Invoke();
        if (Callback callback = std::exchange(_callback, nullptr)) callback(*_response);
    };
    if (_dispatchEventsInMainThread) {
        CoreSeam::ExecuteOnMainThread(std::move(finish));
    } else {
        finish();
    }
}

} // namespace Vantrel::Web
