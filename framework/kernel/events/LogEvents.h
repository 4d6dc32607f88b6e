#pragma once

#include <string>

namespace Vantrel::Events {

// Ready-made event commands that write a designer's message to the framework log.
class LogEvents {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
};

} // namespace Vantrel::Events
