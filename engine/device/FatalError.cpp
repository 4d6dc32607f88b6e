/*
 * Brings fatal messages and uncaught exceptions to one ending: print, run the handlers, flush,
 * abort. OnTerminate makes a message from the active exception and passes it to Raise, which works
 * on a copy of the handler list that AddHandler and RemoveHandler change under one mutex.
 */
#include "engine/device/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct Handlers {
    std::mutex mutex;
    // Ids start at 1 and only grow, so a removed handler's id is not handed out again and 0 names
    // no handler.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, FatalError::Handler>> handlers;
};

Handlers& Shared() {
    static Handlers handlers;
    return handlers;
}

[[noreturn]] void OnTerminate() {
    std::string message = "terminate called without an active exception";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            // An exception_ptr cannot be inspected directly; throwing it again lets the catch
            // clauses read its message.
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            message = std::string("uncaught exception: ") + e.what();
        } catch (...) {
            message = "uncaught exception of an unknown type";
        }
    }
    FatalError::Raise(message);
}

} // namespace

void FatalError::Raise(std::string_view message) {
    const std::string text(message);
    std::fprintf(stderr, "Fatal error: %s\n", text.c_str());
    std::fflush(stderr);
    std::vector<std::pair<std::uint64_t, Handler>> handlers;
    {
        Handlers& shared = Shared();
        // A handler that fails while the lock is held must not hang the crash: take a copy.
        std::unique_lock lock(shared.mutex, std::try_to_lock);
        if (lock.owns_lock()) handlers = shared.handlers;
    }
    for (const auto& [id, handler] : handlers) {
        try {
            // An empty handler is skipped, and one that throws does not keep the later ones from
            // running.
            if (handler) handler(text);
        } catch (...) {
            std::fputs("A crash handler failed\n", stderr);
        }
    }
    // Flushes every open output stream, because abort does not promise to.
    std::fflush(nullptr);
    std::abort();
}

std::uint64_t FatalError::AddHandler(Handler handler) {
    Handlers& shared = Shared();
    std::lock_guard lock(shared.mutex);
    const std::uint64_t id = shared.nextId++;
    shared.handlers.emplace_back(id, std::move(handler));
    return id;
}

void FatalError::RemoveHandler(std::uint64_t id) {
    // Declared before the lock and so destroyed after it: whatever the handler captured may call
    // back into this class while being destroyed.
    Handler removed; // released after unlocking
    Handlers& shared = Shared();
    std::lock_guard lock(shared.mutex);
    for (auto it = shared.handlers.begin(); it != shared.handlers.end(); ++it)
        if (it->first == id) {
            removed = std::move(it->second);
            shared.handlers.erase(it);
            return;
        }
}

void FatalError::InstallTerminateHandler() {
    std::set_terminate(&OnTerminate);
}

} // namespace Engine
