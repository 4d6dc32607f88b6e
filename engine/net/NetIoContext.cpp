/*
 * Runs one process-wide io_context on its own thread, started on the first call to Shared and
 * joined at exit.
 */
#include "engine/net/NetIoContext.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/NamedThread.h"

namespace Engine {
namespace {

struct IoThread {
    boost::asio::io_context io{1};
    // Keeps run() from returning while no socket has work pending.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    NamedThread thread;

    IoThread() {
        // Made first, so the queue outlives this thread at exit.
        MainThreadQueue::Instance();
        thread = NamedThread("Net.Io", [this] { io.run(); });
    }

    ~IoThread() {
        work.reset();
        // Ends run() even with handlers still queued, so Join does not wait for them.
        io.stop();
        thread.Join();
    }
};

} // namespace

boost::asio::io_context& NetIoContext::Shared() {
    static IoThread shared;
    return shared.io;
}

} // namespace Engine
