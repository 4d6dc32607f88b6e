#include "framework/kernel/logger/ConsoleOutput.h"

#include <cstdio>
#include <string>

namespace Vantrel::FilteredLogger {

void ConsoleOutput::Log(std::string_view message, std::uint32_t priority, Severity severity, LogContext) {
    Log(message, priority, severity);
}

void ConsoleOutput::Log(std::string_view message, std::uint32_t, Severity severity) {
    if (severity != Severity::Info && severity != Severity::Warning && severity != Severity::Error) return;
    // One write per line, so that lines from several threads do not interleave.
    std::string line;
    line.reserve(message.size() + 1);
    line.append(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace Vantrel::FilteredLogger
