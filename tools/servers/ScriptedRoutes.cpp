/*
 * Plays back queued steps for each name under the prefix and records what was asked. A request is
 * stamped, recorded and matched to its step under one lock, and the step is then carried out with
 * the lock released. Handlers and callers share the same state, so scripts can be replaced and
 * requests read while a server is running.
 */
#include "tools/servers/ScriptedRoutes.h"

#include "tools/servers/HttpServer.h"

#include <deque>
#include <map>
#include <mutex>

namespace Servers {

struct ScriptedRoutes::State {
    std::mutex mutex;
    std::map<std::string, std::deque<Step>> scripts;
    std::vector<Request> requests;
    std::function<double()> clock;
    std::chrono::steady_clock::time_point made = std::chrono::steady_clock::now();

    // Runs with the mutex held, so a custom clock must not call back into this object: the mutex
    // is not recursive.
    double Now() const {
        if (clock) return clock();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count();
    }
};

ScriptedRoutes::ScriptedRoutes() : _state(std::make_shared<State>()) {}

void ScriptedRoutes::AddTo(HttpServer& server) const {
    server.Handle(Prefix, [state = _state](HttpExchange& exchange) {
        const HttpRequestMessage& message = exchange.Request();
        Request request;
        request.path = exchange.Path();
        // "/script/login" gives "login"; whatever follows the prefix is the key, further slashes
        // included.
        request.name = request.path.substr(std::string(Prefix).size());
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        request.body = message.body();
        std::optional<Step> step;
        {
            std::lock_guard lock(state->mutex);
            // Reading the clock and appending under the same lock keeps the list in the order the
            // times were taken.
            request.arrival = state->Now();
            state->requests.push_back(request);
            auto found = state->scripts.find(request.name);
            if (found != state->scripts.end() && !found->second.empty()) {
                // The step is copied out because a hanging step would otherwise hold the lock and
                // block every other request.
                step = found->second.front();
                // The last step stays in the queue: a script of 503 then 200 answers 503 once and
                // 200 from then on.
                if (found->second.size() > 1) found->second.pop_front();
            }
        }
        // Reached for an unknown name and for a script set with no steps; the request has been
        // recorded either way.
        if (!step) {
            exchange.Respond(404, "no script for " + request.name);
            return;
        }
        switch (step->kind) {
        case Step::Kind::Answer:
            // Each answer closes its connection, so a client never meets a dropped one it would retry on.
            exchange.WriteHead(step->status, step->body.size(), {{"Content-Type", "application/json"}});
            exchange.WriteBody(step->body);
            return;
        case Step::Kind::Refuse:
            exchange.Drop();
            return;
        case Step::Kind::Hang:
            exchange.WaitForStop(std::chrono::hours(1));
            exchange.Drop();
            return;
        }
    });
}

void ScriptedRoutes::Script(const std::string& name, std::vector<Step> steps) const {
    std::lock_guard lock(_state->mutex);
    _state->scripts[name] = std::deque<Step>(steps.begin(), steps.end());
}

void ScriptedRoutes::SetClock(std::function<double()> clock) const {
    std::lock_guard lock(_state->mutex);
    _state->clock = std::move(clock);
}

std::vector<ScriptedRoutes::Request> ScriptedRoutes::Requests(const std::string& name) const {
    std::lock_guard lock(_state->mutex);
    if (name.empty()) return _state->requests;
    std::vector<Request> found;
    for (const Request& request : _state->requests)
        if (request.name == name) found.push_back(request);
    return found;
}

// The clock and the default time origin are kept, so arrival times after a reset continue from
// before instead of restarting at zero.
void ScriptedRoutes::Reset() const {
    std::lock_guard lock(_state->mutex);
    _state->scripts.clear();
    _state->requests.clear();
}

} // namespace Servers
