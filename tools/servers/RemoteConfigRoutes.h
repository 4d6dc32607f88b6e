#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Servers {

class HttpServer;

// A remote-configuration server:
//   GET  /remote-config          200 {"values": {key: text}}
//   POST /remote-config          replaces the set with the body's {"values": {...}}; 400 for another body
//   POST /remote-config/update   applies {"changed": {key: text}, "removed": [key]} to the set and pushes
//                                the same message to every client of ws /ws/remote-config
//   /remote-config/fail          503
//   /remote-config/hang          reads the request and never answers
//   ws /ws/remote-config         receives the update messages as text
class RemoteConfigRoutes {
public:
    using Values = std::map<std::string, std::string>;

    explicit RemoteConfigRoutes(Values values = {});
    // The set of a JSON file {"values": {...}} (or a plain object of values); throws when unreadable.
    static RemoteConfigRoutes FromFile(const std::filesystem::path& file);

    // Registers the routes; the routes share this object's set and may outlive it.
    void AddTo(HttpServer& server) const;

    Values CurrentValues() const;
    // How many web-socket clients are connected.
    std::size_t UpdateClients() const;

private:
    struct Client {
        std::deque<std::string> messages;
    };
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake;
        Values values;
        std::list<std::shared_ptr<Client>> clients;
    };
    std::shared_ptr<State> _state;
};

} // namespace Servers
