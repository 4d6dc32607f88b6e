#pragma once

#include <functional>
#include <string>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace Engine {

// HTTP(S) over libcurl. Every exchange of the process runs on one network thread (a curl multi
// handle); results come back to the main thread. Certificates are checked against the system's
// authorities, plus the extra CA files of the process and of the request.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Starts the exchange and returns at once. The callback, when given, runs on the main thread
    // through MainThreadQueue once the exchange ends, whatever its outcome (abort included).
    static HttpOperation Send(HttpRequest request, Callback callback = {});

    // Runs the exchange and blocks the calling thread until it ends. For work off the main thread
    // (thread-pool jobs); on the main thread it would stall the frame.
    static HttpResponse SendSync(HttpRequest request);

    // A PEM file of certificates trusted for every exchange and web socket, besides the system's
    // (the local test servers' certificate). Empty clears it.
    static void SetExtraCaFile(std::string path);
    static std::string ExtraCaFile();
};

} // namespace Engine
