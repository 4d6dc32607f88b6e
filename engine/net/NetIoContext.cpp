#include "engine/net/NetIoContext.h"

#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "engine/core/MainThreadQueue.h"

namespace Engine {
namespace {

struct IoThread {
    boost::asio::io_context io{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;

    IoThread() {
        // Made first, so the queue outlives this thread at exit.
        MainThreadQueue::Instance();
        thread = std::thread([this] { io.run(); });
    }

    ~IoThread() {
        work.reset();
        io.stop();
        thread.join();
    }
};

} // namespace

boost::asio::io_context& NetIoContext::Shared() {
    static IoThread shared;
    return shared.io;
}

} // namespace Engine
