/*
 * Serves files from a root folder over HTTP, both normally and in ways that exercise a client's
 * error handling: slowly, cut off halfway, or with a chosen error status. The file routes follow
 * one path: resolve the rest of the URL below the root, read the whole file, answer 404 if either
 * step gives nothing, then send. The handlers share a State with the root and an atomic request
 * count, and hold it by shared pointer, so they can outlive the AssetRoutes object.
 */
#include "tools/servers/AssetRoutes.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>

#include "tools/servers/HttpServer.h"
#include "tools/servers/ServedFiles.h"

namespace Servers {
namespace {

// The upper bound on how long a stalled request holds its connection when the server is not
// stopped.
constexpr std::chrono::seconds LongestWait{60};

// Empty text, text that does not start with a number, and numbers beyond int give the fallback.
// Trailing characters are ignored, so "12ab" is 12.
int ParseInt(const std::string& text, int fallback) {
    try {
        return text.empty() ? fallback : std::stoi(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

struct AssetRoutes::State {
    std::filesystem::path root;
    std::atomic<int> requests{0};
};

AssetRoutes::AssetRoutes(std::filesystem::path root) : _state(std::make_shared<State>()) {
    _state->root = std::move(root);
}

const std::filesystem::path& AssetRoutes::Root() const {
    return _state->root;
}

int AssetRoutes::RequestCount() const {
    return _state->requests.load();
}

std::string AssetRoutes::ContentTypeFor(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".gif") return "image/gif";
    if (extension == ".mp4") return "video/mp4";
    if (extension == ".html" || extension == ".htm") return "text/html";
    if (extension == ".json") return "application/json";
    if (extension == ".txt") return "text/plain";
    if (extension == ".vbdl") return std::string(BundleContentType);
    return "application/octet-stream";
}

void AssetRoutes::AddTo(HttpServer& server) const {
    std::shared_ptr<State> state = _state;

    server.Handle("/assets/", [state](HttpExchange& exchange) {
        ++state->requests;
        // 8 is the length of "/assets/"; the other routes cut their own prefix lengths the same
        // way.
        auto file = ResolveBelow(state->root, std::string_view(exchange.Path()).substr(8));
        auto body = file ? ReadWholeFile(*file) : std::nullopt;
        if (!body) {
            exchange.Respond(404, "not found");
            return;
        }
        // A `type` in the query overrides the type derived from the extension, so a client can be
        // given a mismatched one.
        std::string type = exchange.Query("type", ContentTypeFor(*file));
        exchange.Respond(200, std::move(*body), {{"Content-Type", type}});
    });

    server.Handle("/bundles/", [state](HttpExchange& exchange) {
        ++state->requests;
        // A bare bundle name: the latest packed file of that name under bundles/.
        const std::string path = exchange.Path();
        const std::string_view name = std::string_view(path).substr(9);
        // A single path segment is required: "UI" becomes bundles/UI.vbdl, while "a/b", "." and an
        // empty name get 404.
        const bool plain = !name.empty() && name.find('/') == std::string_view::npos && name != "." &&
                           name != "..";
        auto file = plain ? ResolveBelow(state->root, "bundles/" + std::string(name) + ".vbdl") : std::nullopt;
        auto body = file ? ReadWholeFile(*file) : std::nullopt;
        if (!body) {
            exchange.Respond(404, "not found");
            return;
        }
        exchange.Respond(200, std::move(*body), {{"Content-Type", std::string(BundleContentType)}});
    });

    server.Handle("/slow/", [state](HttpExchange& exchange) {
        ++state->requests;
        auto file = ResolveBelow(state->root, std::string_view(exchange.Path()).substr(6));
        auto body = file ? ReadWholeFile(*file) : std::nullopt;
        if (!body) {
            exchange.Respond(404, "not found");
            return;
        }
        // The pause between chunks in milliseconds, 50 if absent or unreadable; a negative value
        // becomes 0.
        const auto delay = std::chrono::milliseconds(std::max(0, ParseInt(exchange.Query("delay"), 50)));
        exchange.WriteHead(200, body->size(), {{"Content-Type", ContentTypeFor(*file)}});
        // The first chunk goes out at once and each later one after a pause: 2500 bytes are sent
        // as 1024, 1024 and 452, with two pauses. A stop during a pause drops the connection with
        // the body incomplete.
        for (std::size_t sent = 0; sent < body->size(); sent += 1024) {
            if (sent > 0 && exchange.WaitForStop(delay)) {
                exchange.Drop();
                return;
            }
            exchange.WriteBody(std::string_view(*body).substr(sent, 1024));
        }
    });

    server.Handle("/stalled/", [state](HttpExchange& exchange) {
        ++state->requests;
        auto file = ResolveBelow(state->root, std::string_view(exchange.Path()).substr(9));
        auto body = file ? ReadWholeFile(*file) : std::nullopt;
        if (!body) {
            exchange.Respond(404, "not found");
            return;
        }
        exchange.WriteHead(200, body->size(), {{"Content-Type", ContentTypeFor(*file)}});
        // The head has announced the full size, so the client goes on waiting for the rest: of
        // 1001 bytes it gets 500.
        exchange.WriteBody(std::string_view(*body).substr(0, body->size() / 2));
        // The result is not needed, since the connection is dropped whether the server stopped or
        // the time ran out.
        exchange.WaitForStop(LongestWait);
        exchange.Drop();
    });

    server.Handle("/failing/", [state](HttpExchange& exchange) {
        ++state->requests;
        const std::string rest = exchange.Path().substr(9);
        // Takes the part up to the next slash, or everything if there is none:
        // "/failing/404/a.png" answers 404.
        const int code = ParseInt(rest.substr(0, rest.find('/')), 500);
        // A code that is not three digits, such as 42 or 1000, is answered as 500.
        const unsigned status = code >= 100 && code <= 999 ? static_cast<unsigned>(code) : 500;
        exchange.Respond(status, "failing with " + std::to_string(status));
    });
}

} // namespace Servers
