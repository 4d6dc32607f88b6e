#pragma once
// The engine's fatal-error path: what ends the process after an error nothing handled. It writes the
// message to the console, gives it to the crash handlers installed (a crash reporter keeps its report
// there), then aborts. std::terminate takes the same path once InstallTerminateHandler has run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class FatalError {
public:
    using Handler = std::function<void(const std::string& message)>;

    // Ends the process; the handlers run first, in the order they were added, on the calling thread.
    [[noreturn]] static void Raise(std::string_view message);
    // Returns the handler's id for RemoveHandler. Any thread.
    static std::uint64_t AddHandler(Handler handler);
    static void RemoveHandler(std::uint64_t id);
    // std::terminate (an exception nothing caught, among others) ends through Raise from now on.
    static void InstallTerminateHandler();
};

} // namespace Engine
