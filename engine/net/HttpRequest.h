#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpHeaders.h"

namespace Engine {

enum class HttpMethod { Get, Post, Put, Delete, Head };

// "GET", "POST", "PUT", "DELETE", "HEAD".
std::string_view HttpMethodName(HttpMethod method);
// The method of an upper-case name as above; none for anything else.
std::optional<HttpMethod> ParseHttpMethod(std::string_view name);

// One HTTP(S) exchange to send with HttpClient. Defaults: GET, no limit on the whole exchange (10 s to
// connect), redirects followed, the body kept in memory.
struct HttpRequest {
    // The cap on a body held in memory unless the request sets another.
    static constexpr std::int64_t DefaultMaxMemoryBodyBytes = std::int64_t{64} << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url;     // http or https only
    HttpHeaders headers; // any field, including Accept, User-Agent, Range, Referer and the like
    std::vector<std::uint8_t> body;
    std::string
        contentType; // sent as Content-Type with a body ("application/json", "application/octet-stream")

    double timeoutSeconds = 0;           // the whole exchange, connecting included; 0: no limit
    double stallTimeoutSeconds = 0;      // no byte received for this long fails as a timeout; 0: no limit
    double connectTimeoutSeconds = 10;   // resolving the name and connecting (TLS included); 0: no limit
    bool followRedirects = true;         // false: a 3xx answer is the response, with its Location header
    bool automaticDecompression = false; // ask for gzip or deflate and hand back the decoded body

    // When set, a successful (2xx) body is written to this file: first to a temporary file beside it,
    // renamed over the target once complete, so a failure never leaves a partial file. Bodies of
    // other statuses stay in memory.
    std::string downloadPath;
    std::int64_t maxBodyBytes = 0; // a larger body fails the request, in memory or in a file; 0: no cap
    // A larger body held in memory fails the request (a body written to downloadPath streams to its file
    // and is not held to it). Decoded bytes count when automaticDecompression is set. 0 or less: the
    // default.
    std::int64_t maxMemoryBodyBytes = DefaultMaxMemoryBodyBytes;
    std::string extraCaFile; // a PEM file of certificates trusted besides the system's and HttpClient's

    // Called on the network thread whenever the download fraction (0..1) grows; keep it short.
    std::function<void(float)> onProgress;
};

} // namespace Engine
