/*
 * Expands the stored format on demand, while the caller's arguments are still alive.
 */
#include "framework/kernel/logger/MessageArgs.h"

namespace Vantrel::FilteredLogger {

std::string MessageArgs::GetMessage() const {
    if (_argsCount == 0 || _formatter == nullptr) return std::string(_format);
    return _formatter(_format, _args);
}

} // namespace Vantrel::FilteredLogger
