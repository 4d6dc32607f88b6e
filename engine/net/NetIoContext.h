#pragma once

namespace boost::asio {
class io_context;
} // namespace boost::asio

namespace Engine {

// The io_context on which web sockets run, served by one thread of its own for the whole process.
class NetIoContext {
public:
    static boost::asio::io_context& Shared();
};

} // namespace Engine
