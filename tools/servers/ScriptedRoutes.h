#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Servers {

class HttpServer;

// Routes whose answers a test scripts: "/script/<name>" answers the next step of the queue set for
// <name> (a status and body, a dropped connection, or no answer until the server stops); the last step
// repeats once the queue has run out, and a name without a script is answered 404. Every request is
// recorded with its method, path, full target, body and arrival time.
class ScriptedRoutes {
public:
    struct Step {
        enum class Kind { Answer, Refuse, Hang };
        Kind kind = Kind::Answer;
        unsigned status = 200;
        std::string body;

        static Step Answer(unsigned status, std::string body = {}) { return {Kind::Answer, status, std::move(body)}; }
        // Drops the connection without a response.
        static Step Refuse() { return {Kind::Refuse, 0, {}}; }
        // Keeps the connection open without answering until the server stops.
        static Step Hang() { return {Kind::Hang, 0, {}}; }
    };

    struct Request {
        std::string name;
        std::string method;
        std::string path;
        std::string target; // path and query as sent
        std::string body;
        double arrival = 0; // on the clock given with SetClock; seconds since the routes were made by default
    };

    ScriptedRoutes();

    void AddTo(HttpServer& server) const;

    // Replaces the queue of <name>.
    void Script(const std::string& name, std::vector<Step> steps) const;
    // Reads the arrival times; called on the server's threads, so it must be safe from any thread.
    void SetClock(std::function<double()> clock) const;

    // The requests of one name in arrival order; every request when `name` is empty.
    std::vector<Request> Requests(const std::string& name = {}) const;
    // Forgets the scripts and the recorded requests.
    void Reset() const;

    static constexpr const char* Prefix = "/script/";

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Servers
