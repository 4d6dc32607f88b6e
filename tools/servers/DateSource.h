#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Servers {

class HttpServer;

// The HTTPS date source: answers with the current UTC date and time as text, or a time fixed by the
// test or the player.
//   /date           200 "yyyy-MM-ddTHH:mm:ss.fffZ"
//   /date/garbage   200 with a body that is no date
//   /date/fail      503
class DateSource {
public:
    DateSource();

    void AddTo(HttpServer& server) const;

    // Answers with this time instead of the system clock; none returns to the clock.
    void SetFixedTime(std::optional<std::chrono::system_clock::time_point> time);
    // Answers "/date" with this text instead (dates a clock cannot hold, such as 0001-01-01); none
    // returns to the time.
    void SetFixedText(std::optional<std::string> text);
    int RequestCount() const;

    // The text served for a time.
    static std::string Format(std::chrono::system_clock::time_point time);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Servers
