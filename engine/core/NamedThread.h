#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

namespace Engine {

// A dedicated thread with a name the system shows (debuggers, profilers, crash reports), running one
// function. The function may take a std::stop_token; destroying the thread requests stop and joins.
// An exception escaping the function is logged through Debug::LogException and ends the thread.
class NamedThread {
public:
    // The system keeps the first 15 bytes of the name (cut at a UTF-8 boundary); Name() keeps all of it.
    static constexpr std::size_t kMaxSystemNameLength = 15;

    NamedThread() noexcept = default;

    template <class F>
    requires std::is_invocable_v < std::decay_t<F>
    &, std::stop_token > || std::is_invocable_v<std::decay_t<F>&> NamedThread(std::string name, F&& body)
        : _name(std::move(name)) {
        std::function<void(std::stop_token)> run;
        if constexpr (std::is_invocable_v<std::decay_t<F>&, std::stop_token>) {
            run = std::forward<F>(body);
        } else {
            run = [body = std::forward<F>(body)](std::stop_token) mutable { body(); };
        }
        Launch(std::move(run));
    }

    NamedThread(NamedThread&&) noexcept = default;
    NamedThread& operator=(NamedThread&&) noexcept = default;
    ~NamedThread() = default;

    const std::string& Name() const noexcept { return _name; }
    std::thread::id Id() const noexcept { return _thread.get_id(); }
    bool Joinable() const noexcept { return _thread.joinable(); }
    void Join() { _thread.join(); }
    bool RequestStop() noexcept { return _thread.request_stop(); }
    std::stop_token StopToken() const noexcept { return _thread.get_stop_token(); }

    // The name as the system stores it for a thread named `name`.
    static std::string SystemName(std::string_view name);

private:
    void Launch(std::function<void(std::stop_token)> body);

    std::string _name;
    std::jthread _thread;
};

} // namespace Engine
