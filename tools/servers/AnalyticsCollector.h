#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Servers {

class HttpServer;

// The product-analytics receiver: keeps every batch posted to it, in arrival order.
//   POST /collect              records the batch (a JSON object with a "data" array), 200 {"code":0};
//                              a body that is no such object gets 400
//   POST /collect/fail         503, nothing recorded
//   POST /collect/slow?delay=MS  waits MS milliseconds (1000 by default), then as /collect
class AnalyticsCollector {
public:
    AnalyticsCollector();

    void AddTo(HttpServer& server) const;

    // Called on the connection's thread for every record accepted (for printing when run by hand).
    void SetOnRecord(std::function<void(const nlohmann::ordered_json& record)> onRecord);

    // The accepted batches, and their records in order.
    std::vector<nlohmann::ordered_json> Batches() const;
    std::vector<nlohmann::ordered_json> Records() const;
    // Requests of any of the routes, answered or not.
    int RequestCount() const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Servers
