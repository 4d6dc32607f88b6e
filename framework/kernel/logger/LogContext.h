#pragma once

namespace Engine {
class Object;
}

namespace Vantrel::FilteredLogger {

// The engine object a console entry can point at; null for none.
using LogContext = const Engine::Object*;

} // namespace Vantrel::FilteredLogger
