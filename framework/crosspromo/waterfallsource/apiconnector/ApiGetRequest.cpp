#include "framework/crosspromo/waterfallsource/apiconnector/ApiGetRequest.h"

#include "framework/crosspromo/waterfallsource/apiconnector/AsyncExtensionMethods.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking {

ApiGetRequest::ApiGetRequest(const std::string& url, const Route& route)
    : request(std::make_shared<WebRequest>(url + "/" + route.ToString())) {}

void ApiGetRequest::SetTimeout(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value", std::to_string(value));
    request->SetTimeout(value);
}

void ApiGetRequest::WarnAlreadySent() const {
    Log::WarningFormat("{0} Request has already been sent. To see if the request has been finished check {1} "
                       "property.",
                       std::string(LOGPrefix), std::string("IsDone"));
}

void ApiGetRequest::LogSuccess() const {
    Log::InfoFormat("{0} Api get request succeeded with code {1}. Full Url: {2}.", std::string(LOGPrefix),
                    ResponseCode(), Url());
}

Engine::Awaitable<void> ApiGetRequest::SendAsync() {
    if (IsSent()) {
        WarnAlreadySent();
        co_return;
    }
    asyncOperation = request->SendWebRequest();
    if (BlockThread)
        request->WaitForEnd();
    else
        co_await Async::AsyncExtensionMethods::GetAwaiter(asyncOperation);
    HasSucceeded = RequestSucceeded();
    if (HasSucceeded) LogSuccess();
}

void ApiGetRequest::Send(std::function<void(const WebRequest&)> requestCallback) {
    if (!requestCallback) throw ArgumentNullException("requestCallback", "Cannot be null:requestCallback");
    if (IsSent()) {
        WarnAlreadySent();
        if (IsDone()) requestCallback(*request);
        return;
    }
    asyncOperation = request->SendWebRequest();
    asyncOperation->OnCompleted([this, requestCallback = std::move(requestCallback)] {
        HasSucceeded = RequestSucceeded();
        requestCallback(*request);
    });
}

bool ApiGetRequest::RequestSucceeded() const {
    const std::string prefix = LOGPrefix;
    switch (request->Result()) {
    case WebRequestResult::InProgress:
        Log::ErrorFormat("{0} Request has not finished yet.", prefix);
        return false;
    case WebRequestResult::ConnectionError:
        Log::ErrorFormat("{0} A connection error occured during a network call. Error: {1}", prefix, Error());
        return false;
    case WebRequestResult::ProtocolError:
        Log::ErrorFormat("{0} The request succeeded in communicating with the server, but received an error "
                         "defined by connection protocol. Error: {1}.",
                         prefix, Error());
        return false;
    case WebRequestResult::DataProcessingError:
        Log::ErrorFormat("{0} The request succeeded in communicating with the server, but encountered an error "
                         "while processing the data. Error: {1}.",
                         prefix, Error());
        return false;
    case WebRequestResult::Success:
        break;
    }
    // The in-memory body is always there and reports no error of its own.
    return true;
}

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking
