#pragma once

#include <optional>
#include <string>

namespace Vantrel::Web {

// What a web request got back.
struct WebResponse {
    std::optional<std::string> Text; // the body; none when there was no response body
    std::string message;             // the error's text when the exchange failed
    int code = 0;                    // the HTTP status; 0 without a response
    bool success = false;
};

} // namespace Vantrel::Web
