/*
 * Answers click addresses with redirects, chosen statuses or plain pages, and records each request
 * before answering it. The handlers share State with this object, so Hits can show how far a
 * client followed a chain while the server is running. Each redirect is a separate request and
 * thus a separate hit.
 */
#include "tools/servers/ClickRoutes.h"

#include "tools/servers/HttpServer.h"

#include <mutex>

namespace Servers {

struct ClickRoutes::State {
    std::mutex mutex;
    std::vector<Hit> hits;

    // Handlers run on the connections' threads, hence the lock; the order of the hits is the order
    // in which they obtain it.
    void Record(const HttpExchange& exchange) {
        std::lock_guard lock(mutex);
        hits.push_back({exchange.Path(), std::string(exchange.Request().target())});
    }
};

namespace {

// Builds the start of an absolute address from the Host header, so a redirect leads back to the
// name and port the client used. The loopback address stands in when the header is absent.
std::string Origin(const HttpExchange& exchange) {
    const auto host = exchange.Request().find(boost::beast::http::field::host);
    return "http://" + (host == exchange.Request().end() ? std::string("127.0.0.1") : std::string(host->value()));
}

void Redirect(HttpExchange& exchange, unsigned status, const std::string& location) {
    HeaderList headers;
    // An empty location leaves the header out altogether, which gives a redirect status without a
    // target.
    if (!location.empty()) headers.emplace_back("Location", location);
    exchange.Respond(status, "redirect", std::move(headers));
}

} // namespace

ClickRoutes::ClickRoutes() : _state(std::make_shared<State>()) {}

void ClickRoutes::AddTo(HttpServer& server) const {
    server.Handle("/click/store", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        Redirect(exchange, 302, Origin(exchange) + "/store/apps/details?id=" + exchange.Query("id"));
    });
    server.Handle("/click/hop", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        Redirect(exchange, 302, Origin(exchange) + "/click/store?id=" + exchange.Query("id"));
    });
    server.Handle("/click/loop/", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        // Any path below /click/loop/ other than "a" is sent to "a", so a client that enters
        // elsewhere also ends up in the loop.
        const bool atA = exchange.Path() == "/click/loop/a";
        Redirect(exchange, 302, Origin(exchange) + (atA ? "/click/loop/b" : "/click/loop/a"));
    });
    server.Handle("/click/chain", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        const std::string step = exchange.Query("n", "0");
        unsigned n = 0;
        // Reads the leading digits only: "12x" gives 12 and leads to n=13, while "x" gives 0 and
        // leads to n=1. The bound is checked before each digit, so n stays at or below 100000 * 10
        // + 9 and cannot overflow.
        for (char c : step) {
            if (c < '0' || c > '9' || n > 100000) break;
            n = n * 10 + static_cast<unsigned>(c - '0');
        }
        Redirect(exchange, 302, Origin(exchange) + "/click/chain?n=" + std::to_string(n + 1));
    });
    server.Handle("/click/to", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        Redirect(exchange, 302, exchange.Query("location"));
    });
    server.Handle("/click/moved", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        Redirect(exchange, 301, exchange.Query("location"));
    });
    server.Handle("/click/status/", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        const std::string code = exchange.Path().substr(std::string("/click/status/").size());
        unsigned status = 0;
        // A character that is no digit, or a further digit after the value has passed 999, resets
        // the status to 0. The range check below then turns it into 400, as it does for an empty
        // code, "99" or "1000".
        for (char c : code) {
            if (c < '0' || c > '9' || status > 999) {
                status = 0;
                break;
            }
            status = status * 10 + static_cast<unsigned>(c - '0');
        }
        if (status < 100 || status > 599) status = 400;
        exchange.Respond(status, "status " + std::to_string(status));
    });
    server.Handle("/store/", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        exchange.Respond(200, "store page");
    });
    server.Handle("/track/", [state = _state](HttpExchange& exchange) {
        state->Record(exchange);
        exchange.Respond(200, "tracked");
    });
}

// Compares the path without regard to the query; "/click/loop/" finds the hits on both ends of the
// loop.
std::vector<ClickRoutes::Hit> ClickRoutes::Hits(const std::string& prefix) const {
    std::lock_guard lock(_state->mutex);
    std::vector<Hit> found;
    for (const Hit& hit : _state->hits)
        if (hit.path.starts_with(prefix)) found.push_back(hit);
    return found;
}

void ClickRoutes::Reset() const {
    std::lock_guard lock(_state->mutex);
    _state->hits.clear();
}

} // namespace Servers
