#pragma once

#include "framework/crosspromo/waterfallsource/apiconnector/ApiGetRequest.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/collections/OrderedMap.h"
#include "framework/kernel/json/Json.h"

#include <functional>
#include <memory>
#include <string>

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking {

// A GET whose answer is JSON read as a T. Both forms send "accept: application/json"; the three-argument
// form adds its headers, replacing one of the same name.
template <class T> class JsonApiGetRequest : public ApiGetRequest {
public:
    JsonApiGetRequest(const std::string& url, const Route& route) : ApiGetRequest(url, route) {
        RequestHeaders.Add("accept", "application/json");
        ApplyHeaders();
    }
    JsonApiGetRequest(const std::string& url, const Route& route, const OrderedMap<std::string>& additionalRequestHeaders)
        : ApiGetRequest(url, route) {
        RequestHeaders.Add("accept", "application/json");
        for (const auto& [name, value] : additionalRequestHeaders) {
            if (std::string* existing = RequestHeaders.Find(name))
                *existing = value;
            else
                RequestHeaders.Add(name, value);
        }
        ApplyHeaders();
    }

    // The answer read as a T once the request has succeeded; null otherwise.
    std::shared_ptr<T> Data() const {
        if (!HasSucceeded) return nullptr;
        return Serialization::Json::Json::DeserializeFromString<T>(Request().Text());
    }

    Engine::Awaitable<std::shared_ptr<T>> SendAsync() {
        co_await ApiGetRequest::SendAsync();
        co_return Data();
    }

    // An empty callback throws ArgumentNullException.
    void Send(std::function<void(std::shared_ptr<T>)> callback) {
        if (!callback) throw ArgumentNullException("callback", "Cannot be null:callback");
        ApiGetRequest::Send([this, callback = std::move(callback)](const WebRequest&) { callback(Data()); });
    }

    OrderedMap<std::string> RequestHeaders;

private:
    void ApplyHeaders() {
        for (const auto& [name, value] : RequestHeaders)
            SetRequestHeader(name, value);
    }
};

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking
