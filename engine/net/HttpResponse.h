#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpHeaders.h"

namespace Engine {

// Why an exchange produced no HTTP response. None means a response arrived, whatever its status.
enum class HttpError { None, Connect, Resolve, Tls, Timeout, Aborted, Other };

std::string_view HttpErrorName(HttpError error);

struct HttpResponse {
    long statusCode = 0;            // 0 when no response arrived
    HttpHeaders headers;            // of the final response
    std::vector<std::uint8_t> body; // empty when written to the request's downloadPath
    HttpError error = HttpError::None;
    std::string errorMessage;

    // The exchange failed before a complete response: connect, resolve, TLS, timeout, abort, other.
    bool IsNetworkError() const { return error != HttpError::None; }
    // A response arrived with a status of 400 or more.
    bool IsHttpError() const { return error == HttpError::None && statusCode >= 400; }

    std::string_view BodyText() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
};

} // namespace Engine
