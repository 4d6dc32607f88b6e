#pragma once

#include <cstdint>

namespace Servers {

class HttpServer;

// The byte at `index` of every body served by "/download": a fixed pattern a client can check.
inline std::uint8_t DownloadPatternByte(std::uint64_t index) {
    return static_cast<std::uint8_t>((index * 31 + 7) % 251);
}

// Routes the engine's network tests talk to:
//   /ok                   200 "hello" with "X-Test: yes"
//   /status/<code>        that status with the body "status <code>"
//   /redirect/<code>      that status (301, 302, 307, 308) with "Location: /ok"
//   /echo                 200; the request body back, the method in "X-Echo-Method" and every request
//                         header as "X-Echo-<name>"
//   /download?bytes=N     N bytes (3 MiB by default) of DownloadPatternByte, in 64 KiB writes
//   /endless              200 with an endless body of zeros; "?gzip=1" sends it as an endless gzip stream
//   /stall                headers and 100 of 1000 promised bytes, then nothing until the server stops
//   /hang                 reads the request and never answers
//   ws /ws/echo           every message back with its type
//   ws /ws/close?code=C&reason=R   closes with that status (1000 and "" by default)
//   ws /ws/drop           reads one message, then cuts the connection without a closing handshake
//   ws /ws/header?name=H  sends the value of handshake header H as a text message, then closes (1000)
void AddTestRoutes(HttpServer& server);

} // namespace Servers
