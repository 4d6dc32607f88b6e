/*
 * Serves one shared map of text values over HTTP and pushes each update to the connected web
 * sockets. The handlers capture the shared state instead of the object, and one mutex guards both
 * the map and the client list. An update request edits the map and queues its message for each
 * client under a single lock, then wakes the socket threads. Those threads take messages from
 * their own queues and send them with the lock released.
 */
#include "tools/servers/RemoteConfigRoutes.h"

#include "tools/servers/HttpServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Servers {

namespace {

using Values = RemoteConfigRoutes::Values;

// Strings are kept as they are and other values become their JSON text: 5 turns into "5", true
// into "true" and null into "null". Anything but an object gives nullopt, which callers must tell
// apart from an empty set.
std::optional<Values> ReadValues(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : object.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

HeaderList JsonHeaders() {
    return {{"Content-Type", "application/json"}};
}

} // namespace

RemoteConfigRoutes::RemoteConfigRoutes(Values values) : _state(std::make_shared<State>()) {
    _state->values = std::move(values);
}

RemoteConfigRoutes RemoteConfigRoutes::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON parses to a discarded value. That is not an object, so
    // it ends in the throw below, as an empty file does.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    // A top-level "values" key is taken as the wrapper whatever it holds, so {"values": 3} throws
    // instead of being read as a plain set.
    auto values = document.is_object() && document.contains("values") ? ReadValues(document["values"]) : ReadValues(document);
    if (!values) throw std::runtime_error(file.string() + " holds no remote-configuration values");
    return RemoteConfigRoutes(std::move(*values));
}

RemoteConfigRoutes::Values RemoteConfigRoutes::CurrentValues() const {
    std::lock_guard lock(_state->mutex);
    return _state->values;
}

std::size_t RemoteConfigRoutes::UpdateClients() const {
    std::lock_guard lock(_state->mutex);
    return _state->clients.size();
}

void RemoteConfigRoutes::AddTo(HttpServer& server) const {
    std::shared_ptr<State> state = _state;
    server.Handle("/remote-config", [state](HttpExchange& exchange) {
        if (exchange.Request().method() == boost::beast::http::verb::post) {
            const nlohmann::json body = nlohmann::json::parse(exchange.Request().body(), nullptr, false);
            // Parsing happens before the lock is taken, and a rejected body leaves the current set
            // untouched.
            auto values = body.is_object() && body.contains("values") ? ReadValues(body["values"]) : std::nullopt;
            if (!values) {
                exchange.Respond(400, "expected {\"values\": {...}}");
                return;
            }
            std::lock_guard lock(state->mutex);
            // Keys absent from the new body disappear. Nothing is queued for the web sockets here,
            // so their clients learn of a replacement only by asking again.
            state->values = std::move(*values);
            exchange.Respond(200, "{}", JsonHeaders());
            return;
        }
        std::string body;
        {
            // The text is built under the lock and sent after it is released, so a slow reader
            // does not hold up other requests.
            std::lock_guard lock(state->mutex);
            body = nlohmann::json{{"values", state->values}}.dump();
        }
        exchange.Respond(200, body, JsonHeaders());
    });
    server.Handle("/remote-config/update", [state](HttpExchange& exchange) {
        const nlohmann::json body = nlohmann::json::parse(exchange.Request().body(), nullptr, false);
        if (exchange.Request().method() != boost::beast::http::verb::post || !body.is_object()) {
            exchange.Respond(400, "expected a POST of {\"changed\": {...}, \"removed\": [...]}");
            return;
        }
        // A missing or non-object "changed" counts as no changes, so a request may carry removals
        // alone.
        const Values changed = ReadValues(body.value("changed", nlohmann::json::object())).value_or(Values());
        std::vector<std::string> removed;
        for (const auto& key : body.value("removed", nlohmann::json::array()))
            if (key.is_string()) removed.push_back(key.get<std::string>());
        const std::string message = nlohmann::json{{"changed", changed}, {"removed", removed}}.dump();
        {
            std::lock_guard lock(state->mutex);
            // Removals run last: with "a" in both lists the set ends up without "a", while the
            // pushed message still names it in both.
            for (const auto& [key, value] : changed) state->values[key] = value;
            for (const std::string& key : removed) state->values.erase(key);
            // Queueing under the lock that covers the edit gives each client the messages in the
            // order the updates were applied.
            for (const auto& client : state->clients) client->messages.push_back(message);
        }
        // All clients share one condition variable, so every waiting thread must wake and look at
        // its own queue.
        state->wake.notify_all();
        exchange.Respond(200, "{}", JsonHeaders());
    });
    server.Handle("/remote-config/fail", [](HttpExchange& exchange) { exchange.Respond(503, "unavailable"); });
    server.Handle("/remote-config/hang", [](HttpExchange& exchange) {
        while (!exchange.WaitForStop(std::chrono::hours(1))) {
        }
        exchange.Drop();
    });
    HttpServer* host = &server;
    server.HandleWebSocket("/ws/remote-config", [state, host](WebSocketSession& session) {
        auto client = std::make_shared<Client>();
        {
            std::lock_guard lock(state->mutex);
            state->clients.push_back(client);
        }
        // Only this thread writes to the session: it waits for messages and sends them in order.
        for (;;) {
            std::unique_lock lock(state->mutex);
            // The 50 ms limit lets the loop notice a server stop, because stopping does not signal
            // this condition variable here.
            state->wake.wait_for(lock, std::chrono::milliseconds(50), [&] { return !client->messages.empty(); });
            // The stop is checked before the queue, so messages still waiting at shutdown are not
            // sent.
            if (host->Stopping()) break;
            if (client->messages.empty()) continue;
            std::string message = std::move(client->messages.front());
            client->messages.pop_front();
            lock.unlock();
            if (!session.Write(message, true)) break;
        }
        // Both ways out of the loop leave the mutex released, one by the end of the lock's scope
        // and one by the unlock before the write, so it can be taken again here.
        std::lock_guard lock(state->mutex);
        state->clients.remove(client);
    });
}

} // namespace Servers
