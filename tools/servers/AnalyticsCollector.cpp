/*
 * Receives batches of analytics records over HTTP and keeps them in memory for a test or a
 * command-line run to inspect. The routes and the collector share one State, where a mutex guards
 * the batches and the callback, and an atomic counts requests. Records are derived from the
 * batches on demand.
 */
#include "tools/servers/AnalyticsCollector.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "tools/servers/HttpServer.h"

namespace Servers {

struct AnalyticsCollector::State {
    mutable std::mutex mutex;
    std::vector<nlohmann::ordered_json> batches;
    std::function<void(const nlohmann::ordered_json&)> onRecord;
    std::atomic<int> requests{0};

    void Accept(HttpExchange& exchange) {
        auto batch = nlohmann::ordered_json::parse(exchange.Request().body(), nullptr, false);
        // The order matters: contains comes before the subscript, which on a non-const object
        // would add a missing "data" as null.
        if (!batch.is_object() || !batch.contains("data") || !batch["data"].is_array()) {
            exchange.Respond(400, R"({"code":-1,"msg":"not a batch"})", {{"Content-Type", "application/json"}});
            return;
        }
        std::function<void(const nlohmann::ordered_json&)> printer;
        {
            std::lock_guard lock(mutex);
            batches.push_back(batch);
            // The callback is copied under the lock and called after it is released, so it may
            // call Batches itself without a deadlock, and slow printing does not hold up other
            // requests.
            printer = onRecord;
        }
        if (printer)
            for (const auto& record : batch["data"]) printer(record);
        exchange.Respond(200, R"({"code":0})", {{"Content-Type", "application/json"}});
    }
};

AnalyticsCollector::AnalyticsCollector() : _state(std::make_shared<State>()) {}

void AnalyticsCollector::AddTo(HttpServer& server) const {
    // The handlers hold their own reference to the state, so they keep working if the collector is
    // destroyed before the server.
    std::shared_ptr<State> state = _state;
    server.Handle("/collect", [state](HttpExchange& exchange) {
        ++state->requests;
        state->Accept(exchange);
    });
    server.Handle("/collect/fail", [state](HttpExchange& exchange) {
        ++state->requests;
        exchange.Respond(503, "unavailable");
    });
    server.Handle("/collect/slow", [state](HttpExchange& exchange) {
        ++state->requests;
        int delay = 1000;
        try {
            // Text that is no number, or is too large for an int, keeps the 1000 set above;
            // "250ms" is read as 250.
            delay = std::stoi(exchange.Query("delay", "1000"));
        } catch (const std::exception&) {
        }
        // When the server stops during the wait, the request ends without being recorded, though
        // it has been counted.
        if (exchange.WaitForStop(std::chrono::milliseconds(delay))) return;
        state->Accept(exchange);
    });
}

void AnalyticsCollector::SetOnRecord(std::function<void(const nlohmann::ordered_json&)> onRecord) {
    std::lock_guard lock(_state->mutex);
    _state->onRecord = std::move(onRecord);
}

std::vector<nlohmann::ordered_json> AnalyticsCollector::Batches() const {
    std::lock_guard lock(_state->mutex);
    return _state->batches;
}

// Works on a copy taken by Batches, so the lock is not held while the records are gathered. Accept
// stores no batch without a "data" array, which the subscript on a const object relies on.
std::vector<nlohmann::ordered_json> AnalyticsCollector::Records() const {
    std::vector<nlohmann::ordered_json> records;
    for (const auto& batch : Batches())
        for (const auto& record : batch["data"]) records.push_back(record);
    return records;
}

int AnalyticsCollector::RequestCount() const {
    return _state->requests.load();
}

// The request count and the callback stay; a test that compares counts has to take the difference.
void AnalyticsCollector::Clear() {
    std::lock_guard lock(_state->mutex);
    _state->batches.clear();
}

} // namespace Servers
