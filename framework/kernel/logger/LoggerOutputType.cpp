/*
 * Gives the output classes their reflected names and creates instances of them. A value made from
 * a C++ type carries a factory, one made from a registry entry carries that entry, and Create uses
 * whichever is present.
 */
#include "framework/kernel/logger/LoggerOutputType.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/ConsoleOutput.h"
#include "framework/kernel/logger/EngineConsoleOutput.h"

namespace Vantrel::FilteredLogger {

ENGINE_REFLECT_INTERFACE(ILoggerOutput, "Vantrel.FilteredLogger.ILoggerOutput");
// Configuration names the outputs by these names.
ENGINE_REFLECT_BASES(EngineConsoleOutput, "Vantrel.FilteredLogger.Output.EngineConsoleOutput",
                     BASES(ILoggerOutput));
ENGINE_REFLECT_BASES(ConsoleOutput, "Vantrel.FilteredLogger.Output.ConsoleOutput", BASES(ILoggerOutput));

std::unique_ptr<ILoggerOutput> LoggerOutputType::Create() const {
    if (_create != nullptr) return _create();
    if (_reflected != nullptr) return _reflected->CreateAs<ILoggerOutput>();
    // Reached by a default-constructed value, which has neither source.
    return nullptr;
}

} // namespace Vantrel::FilteredLogger
