/*
 * Serves the current or a fixed UTC time as text, next to a garbage and a failing variant. The
 * setters and the handlers work on one shared State, so a change applies from the next "/date"
 * request on, even while the server runs. Requests to all three routes are counted.
 */
#include "tools/servers/DateSource.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "tools/servers/HttpServer.h"

namespace Servers {

struct DateSource::State {
    std::mutex mutex;
    std::optional<std::chrono::system_clock::time_point> fixedTime;
    std::optional<std::string> fixedText;
    std::atomic<int> requests{0};

    // A fixed text wins over a fixed time, and that over the clock. Clearing the text therefore
    // returns to a fixed time that is still set.
    std::string Text() {
        std::lock_guard lock(mutex);
        if (fixedText) return *fixedText;
        return Format(fixedTime.value_or(std::chrono::system_clock::now()));
    }
};

DateSource::DateSource() : _state(std::make_shared<State>()) {}

void DateSource::SetFixedTime(std::optional<std::chrono::system_clock::time_point> time) {
    std::lock_guard lock(_state->mutex);
    _state->fixedTime = time;
}

void DateSource::SetFixedText(std::optional<std::string> text) {
    std::lock_guard lock(_state->mutex);
    _state->fixedText = std::move(text);
}

int DateSource::RequestCount() const {
    return _state->requests.load();
}

// Splits the time into whole seconds and a rest in milliseconds: 1234 ms after the epoch gives
// "1970-01-01T00:00:01.234Z".
std::string DateSource::Format(std::chrono::system_clock::time_point time) {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    // The reentrant variant matters because several connection threads may format at once.
    gmtime_r(&seconds, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis % 1000));
    return text;
}

void DateSource::AddTo(HttpServer& server) const {
    std::shared_ptr<State> state = _state;
    server.Handle("/date", [state](HttpExchange& exchange) {
        ++state->requests;
        exchange.Respond(200, state->Text());
    });
    server.Handle("/date/garbage", [state](HttpExchange& exchange) {
        ++state->requests;
        exchange.Respond(200, "not a date at all");
    });
    server.Handle("/date/fail", [state](HttpExchange& exchange) {
        ++state->requests;
        exchange.Respond(503, "unavailable");
    });
}

} // namespace Servers
