#pragma once

#include <functional>
#include <string>

namespace Game {

// Why a request to the match service brought no answer: the message and the HTTP status (0 when no
// response arrived).
struct RequestError {
    std::string message;
    long code = 0;
};

// The game's client of the match service, as far as the game uses it yet: the server's time.
class MatchClient {
public:
    using Success = std::function<void(const std::string& answer)>;
    using Failure = std::function<void(const RequestError& error)>;

    // GET of the configured time address. Exactly one callback runs, on the main thread: success with
    // the answer's text, or failure. With no address configured the failure comes at once, and one
    // line says so in the first such call of the process.
    static void GetTime(Success onSuccess, Failure onError);
};

} // namespace Game
