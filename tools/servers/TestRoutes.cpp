/*
 * Registers small HTTP and web-socket endpoints, each producing one situation a client has to cope
 * with, such as chosen statuses, large or endless bodies, stalls and cut connections. The handlers
 * keep no state between requests: what they do depends on the path, the query and the request
 * itself. Numbers taken from the client go through lenient parsers that fall back to a default
 * instead of failing.
 */
#include "tools/servers/TestRoutes.h"

#include <algorithm>
#include <chrono>
#include <string>

#include <boost/beast/http/field.hpp>

#include <zlib.h>

#include "tools/servers/HttpServer.h"

namespace Servers {
namespace {

constexpr std::uint64_t DefaultDownloadBytes = 3u * 1024 * 1024;
constexpr std::uint64_t MaxDownloadBytes = 64u * 1024 * 1024;
constexpr std::chrono::seconds LongestWait{60};

// "/status/404" with a prefix length of 8 gives 404. An empty or non-numeric rest makes stoul
// throw, and a number outside 100 to 999 such as 42 is refused; both give the fallback.
unsigned CodeAfterPrefix(const std::string& path, std::size_t prefixLength, unsigned fallback) {
    try {
        unsigned long code = std::stoul(path.substr(prefixLength));
        return code >= 100 && code <= 999 ? static_cast<unsigned>(code) : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

// Empty, non-numeric and overflowing text gives the fallback, but reading stops at the first
// non-digit, so "12abc" counts as 12.
std::uint64_t ParseCount(const std::string& text, std::uint64_t fallback) {
    try {
        return text.empty() ? fallback : std::stoull(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

void Download(HttpExchange& exchange) {
    // The cap bounds what one request can ask for: bytes=100000000 is served as 67108864.
    std::uint64_t total =
        std::min(ParseCount(exchange.Query("bytes"), DefaultDownloadBytes), MaxDownloadBytes);
    exchange.WriteHead(200, total, {{"Content-Type", "application/octet-stream"}});
    std::string chunk;
    for (std::uint64_t sent = 0; sent < total;) {
        // The last chunk takes the remainder: 100000 bytes go out as 65536 and then 34464.
        std::uint64_t size = std::min<std::uint64_t>(64 * 1024, total - sent);
        chunk.resize(size);
        for (std::uint64_t i = 0; i < size; ++i)
            chunk[i] = static_cast<char>(DownloadPatternByte(sent + i));
        exchange.WriteBody(chunk);
        sent += size;
    }
}

// Promises far more bytes than any client keeps and sends them until the client goes away or the
// server stops: zeros, or with "?gzip=1" a gzip stream of zeros (about a thousandfold when inflated).
void Endless(HttpExchange& exchange) {
    const bool gzip = exchange.Query("gzip") == "1";
    HeaderList headers{{"Content-Type", "application/octet-stream"}};
    if (gzip) headers.emplace_back("Content-Encoding", "gzip");
    exchange.WriteHead(200, std::uint64_t{1} << 50, headers);
    const std::string zeros(64 * 1024, '\0');
    z_stream stream{};
    // 15 selects the largest window and the added 16 asks zlib for a gzip header and trailer
    // instead of its own format.
    if (gzip && deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    std::string compressed(64 * 1024, '\0');
    // A write to a departed client ends the loop by throwing. Catching it here lets control reach
    // the deflateEnd that frees the zlib state.
    try {
        // A zero wait only polls for the stop, so it costs no delay between blocks.
        while (!exchange.WaitForStop(std::chrono::milliseconds(0))) {
            if (!gzip) {
                exchange.WriteBody(zeros);
                continue;
            }
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(zeros.size());
            // A completely filled output buffer means deflate may hold more, so it is called again
            // until space is left over. The sync flush pushes out each block's data, letting a
            // client inflate it as it arrives.
            do {
                stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
                stream.avail_out = static_cast<uInt>(compressed.size());
                deflate(&stream, Z_SYNC_FLUSH);
                const std::size_t produced = compressed.size() - stream.avail_out;
                if (produced > 0) exchange.WriteBody(std::string_view(compressed.data(), produced));
            } while (stream.avail_out == 0);
        }
    } catch (const std::exception&) {
        // The client has gone.
    }
    if (gzip) deflateEnd(&stream);
}

} // namespace

void AddTestRoutes(HttpServer& server) {
    server.Handle("/ok", [](HttpExchange& exchange) { exchange.Respond(200, "hello", {{"X-Test", "yes"}}); });

    server.Handle("/status/", [](HttpExchange& exchange) {
        // 8 is the length of "/status/", and the 10 used below is that of "/redirect/".
        unsigned code = CodeAfterPrefix(exchange.Path(), 8, 500);
        exchange.Respond(code, "status " + std::to_string(code));
    });

    server.Handle("/redirect/", [](HttpExchange& exchange) {
        unsigned code = CodeAfterPrefix(exchange.Path(), 10, 302);
        exchange.Respond(code, "moved", {{"Location", "/ok"}});
    });

    server.Handle("/echo", [](HttpExchange& exchange) {
        const HttpRequestMessage& request = exchange.Request();
        HeaderList headers;
        headers.emplace_back("X-Echo-Method", std::string(request.method_string()));
        // Headers are copied one by one, so a header sent twice is echoed twice.
        for (const auto& field : request) {
            headers.emplace_back("X-Echo-" + std::string(field.name_string()), std::string(field.value()));
        }
        // The body goes back under the type it came with, or as plain bytes when the request named
        // none.
        auto type = request.find(boost::beast::http::field::content_type);
        headers.emplace_back("Content-Type",
                             type == request.end() ? "application/octet-stream" : std::string(type->value()));
        exchange.Respond(200, request.body(), std::move(headers));
    });

    server.Handle("/download", Download);

    server.Handle("/endless", Endless);

    server.Handle("/stall", [](HttpExchange& exchange) {
        // The head promises 1000 bytes and only 100 follow, so the client is left waiting for 900
        // until the connection is dropped, at a stop or after sixty seconds.
        exchange.WriteHead(200, 1000, {{"Content-Type", "application/octet-stream"}});
        exchange.WriteBody(std::string(100, 'x'));
        exchange.WaitForStop(LongestWait);
        exchange.Drop();
    });

    server.Handle("/hang", [](HttpExchange& exchange) {
        exchange.WaitForStop(LongestWait);
        exchange.Drop();
    });

    server.HandleWebSocket("/ws/echo", [](WebSocketSession& session) {
        // Read yields nothing once no further message can be had, which ends the session.
        while (auto message = session.Read()) {
            if (!session.Write(message->data, message->text)) break;
        }
    });

    server.HandleWebSocket("/ws/close", [](WebSocketSession& session) {
        auto code = static_cast<std::uint16_t>(ParseCount(session.Query("code"), 1000));
        session.Close(code, session.Query("reason"));
    });

    server.HandleWebSocket("/ws/drop", [](WebSocketSession& session) {
        session.Read();
        session.Drop();
    });

    server.HandleWebSocket("/ws/header", [](WebSocketSession& session) {
        std::string name = session.Query("name");
        auto field = session.Request().find(name);
        // A missing header is sent as an empty text, so the client gets a message either way but
        // cannot tell missing from empty.
        session.Write(field == session.Request().end() ? std::string() : std::string(field->value()), true);
        session.Close(1000, "");
    });
}

} // namespace Servers
