#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Servers {

class HttpServer;

// Click-tracking redirects and the pages they lead to, for the click targets. Addresses in Location
// headers are absolute, on the host the request was sent to:
//   /click/store?id=X       302 to /store/apps/details?id=X (the test store's details page)
//   /click/hop?id=X         302 to /click/store?id=X: a two-hop chain to the store
//   /click/loop/a, /click/loop/b   302 to each other, for ever
//   /click/chain?n=N        302 to /click/chain?n=N+1: a chain without end that never repeats
//   /click/to?location=L    302 with the Location L as given (none when L is empty)
//   /click/moved?location=L 301 the same way
//   /click/status/<code>    that status with no Location (200, 404, 303, ...)
//   /store/...              200 "store page"
//   /track/...              200 "tracked": where impression addresses point
// Every request is recorded with its path and target.
class ClickRoutes {
public:
    struct Hit {
        std::string path;
        std::string target; // path and query as sent
    };

    ClickRoutes();

    void AddTo(HttpServer& server) const;

    // The requests whose path starts with `prefix`, in arrival order; all with an empty prefix.
    std::vector<Hit> Hits(const std::string& prefix = {}) const;
    void Reset() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Servers
